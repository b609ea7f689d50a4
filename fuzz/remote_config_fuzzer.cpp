// libFuzzer target: any bytes as the remote configuration, from the reader to the level sequence the game
// chooses with it. The first byte picks the player's store (fresh, a finished lap, a saved sequence that
// disagrees with its length...); the rest is the configuration's text.
//
// The reader gives one line and the defaults, or no line; start-up then always leaves a sequence of
// LevelsCount levels of the built-in sequence, and a saved sequence that gives SavedLength levels while a
// remote one is in use; a lap's shuffle keeps it so.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "core/data_manager.h"
#include "core/event_manager.h"
#include "engine/sdk/remote_config_file.h"
#include "engine/sdk/sdk_standin.h"
#include "engine/system/host_system_services.h"
#include "engine/system/seeded_random.h"
#include "fuzz_support.h"
#include "levels/config_manager.h"
#include "levels/tools.h"

namespace {

/// A store in memory: enough for start-up, and fast.
class MapPreferences final : public engine::Preferences {
public:
    int32_t GetInt(std::string_view key, int32_t d) const override {
        const auto it = values_.find(key);
        return it != values_.end() && std::holds_alternative<int32_t>(it->second)
                   ? std::get<int32_t>(it->second)
                   : d;
    }
    void SetInt(std::string_view key, int32_t v) override { values_[std::string(key)] = v; }
    std::string GetString(std::string_view key, std::string_view d) const override {
        const auto it = values_.find(key);
        return it != values_.end() && std::holds_alternative<std::string>(it->second)
                   ? std::get<std::string>(it->second)
                   : std::string(d);
    }
    void SetString(std::string_view key, std::string_view v) override {
        values_[std::string(key)] = std::string(v);
    }
    bool HasKey(std::string_view key) const override { return values_.contains(key); }

private:
    std::map<std::string, std::variant<int32_t, std::string>, std::less<>> values_;
};

struct StoreState {
    int32_t level, show, lap, savedLength;
    const char* savedSequence;
};

// The stores a player may bring: fresh, in a first lap, after laps, with a saved sequence of every sort.
constexpr StoreState kStores[] = {
    {0, 1, 0, 0, ""},
    {57, 58, 0, 0, ""},
    {120, 400, 3, 5, "3 1 2 2 3"},
    {4, 300, 1, 200, "5 6 7"},
    {2147483647, 2147483647, 2147483647, 3, "1 2 3"},
    {-5, -1, -7, -3, "x y"},
    {19, 21, 0, 2, "-2147483648 2147483647"},
    {0, 1, 0, 1, " \t1\t "},
};

constexpr int kBuiltInLevels = 30;

/// The parts start-up runs, wired as the composition root wires them (the configuration and the player
/// data refer to each other; neither uses the other while it is built).
struct StartUp {
    engine::FrameTime time;
    engine::SdkStandIn sdk;
    LineLog log;
    engine::SeededRandom random;
    engine::HostSystemServices system{engine::SystemLanguage::English, "fuzz", engine::UrlOpening::LogOnly,
                                      log};
    LevelSequence builtIn;
    std::vector<PencilConfig> pencils;
    LocalizationStyles styles;
    MapPreferences prefs;
    EventManager events;
    ConfigManager config;
    DataManager data;

    StartUp(const engine::OrvikGameConfig& remote, uint64_t seed)
        : sdk(time, SdkConfig(remote)),
          random(seed),
          builtIn(BuiltIn()),
          config({.sdk = sdk,
                  .dataManager = data,
                  .system = system,
                  .errorLog = log,
                  .random = random,
                  .builtInLevelSequence = builtIn,
                  .pencilConfigs = pencils,
                  .localizationStyles = styles}),
          data({.preferences = prefs,
                .eventManager = events,
                .pencilConfigsCount = 0,
                .defaultLocalizationStyleConfig = config.defaultLocalizationStyleConfig}) {
        sdk.Initialize({});
    }

    static engine::SdkStandInConfig SdkConfig(const engine::OrvikGameConfig& remote) {
        engine::SdkStandInConfig c;
        c.initFrames = 0;
        c.remoteConfig = remote;
        return c;
    }
    static LevelSequence BuiltIn() {
        LevelSequence s;
        for (int i = 0; i < kBuiltInLevels; ++i) s.listOfLevels.push_back({"levels/L" + std::to_string(i)});
        return s;
    }
};

/// The levels the active sequence holds are the built-in sequence's, LevelsCount of them, at least one.
void ExpectPlayable(const StartUp& s) {
    const auto& levels = s.config.levelSequence.listOfLevels;
    Expect(s.data.LevelsCount > 0, "no level to play");
    Expect(static_cast<size_t>(s.data.LevelsCount) == levels.size(),
           "LevelsCount is not the sequence's length");
    for (const engine::AssetReference& level : levels) {
        bool found = false;
        for (const engine::AssetReference& b : s.builtIn.listOfLevels) found = found || b.key == level.key;
        Expect(found, "a level that is not one of the built-in sequence");
    }
    Expect(s.data.LevelIndex() >= 0 && s.data.LevelIndex() < s.data.LevelsCount,
           "a position outside the sequence");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const StoreState& store = kStores[data[0] % std::size(kStores)];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    LineLog readerLog;
    const engine::OrvikGameConfig config = engine::ParseRemoteConfig(text, "remote.json", readerLog);
    Expect(readerLog.lines.size() <= 1, "more than one line for one remote configuration");
    if (!readerLog.lines.empty()) {
        const engine::OrvikGameConfig defaults;
        Expect(config.pencil_state == defaults.pencil_state && config.music_track == defaults.music_track &&
                   config.shop_mode == defaults.shop_mode && !config.gameplay_sequence,
               "a refused configuration did not keep its defaults");
        Expect(readerLog.lines[0].ends_with("; the remote configuration keeps its defaults"),
               "the line does not say the defaults stand");
    }

    StartUp s(config, size);
    s.data.SetLevelIndex(store.level);
    s.data.SetLevelShowNumber(store.show);
    s.data.SetLap(store.lap);
    s.data.SetSavedLevelSequenceLength(store.savedLength);
    s.data.SetSavedLevelSequence(store.savedSequence);
    s.config.Init();
    ExpectPlayable(s);

    LineLog quiet;
    const bool remoteGiven = config.gameplay_sequence && Tools::HasNonBlank(*config.gameplay_sequence);
    // Every number picks a level of a non-empty built-in sequence: an entry that parses is a level.
    const bool remoteInUse =
        remoteGiven && !Tools::ConvertNumberStringToIntList(*config.gameplay_sequence, quiet).empty();
    const auto savedLevels = [&] {
        return static_cast<int32_t>(
            Tools::ConvertNumberStringToIntList(s.data.SavedLevelSequence(), quiet).size());
    };
    if (remoteInUse) {
        Expect(savedLevels() == s.data.SavedLevelSequenceLength(),
               "the saved sequence disagrees with its length");
        Expect(s.data.SavedLevelSequenceLength() == s.data.LevelsCount,
               "the saved length is not the sequence's");
        // The lap after: the saved order is reshuffled and still gives every level.
        s.config.ShuffleLevelSequence();
        ExpectPlayable(s);
        Expect(savedLevels() == s.data.SavedLevelSequenceLength(),
               "a shuffle changed the saved sequence's length");
    } else if (!remoteGiven) {
        Expect(s.data.SavedLevelSequence().empty() && s.data.SavedLevelSequenceLength() == 0,
               "the built-in sequence in use beside a saved one");
    } else {
        // No entry of the remote sequence parses: the store keeps what it held.
        Expect(s.data.SavedLevelSequence() == store.savedSequence &&
                   s.data.SavedLevelSequenceLength() == store.savedLength && s.data.Lap() == store.lap,
               "a broken remote sequence changed the store");
    }
    return 0;
}
