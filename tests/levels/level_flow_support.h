// The level-progression parts wired as the composition root wires them, on a headless world, with an
// asset loader whose loads the test controls.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/hub_journal.h"
#include "common/temp_store.h"
#include "common/test_world.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "engine/assets/load_state.h"
#include "engine/sdk/sdk_standin.h"
#include "engine/system/host_system_services.h"
#include "engine/system/seeded_random.h"
#include "levels/config_manager.h"
#include "levels/level_data.h"
#include "levels/level_manager.h"
#include "levels/tools.h"

/// Level keys "levels/L0.json" ... of a built-in sequence of `count` levels.
inline std::string LevelKey(int i) {
    return "levels/L" + std::to_string(i) + ".json";
}

inline LevelSequence BuiltIn(int count) {
    LevelSequence s;
    for (int i = 0; i < count; ++i) s.listOfLevels.push_back({LevelKey(i)});
    return s;
}

/// "1 2 ... n".
inline std::string CountingString(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) {
        if (i > 1) text += ' ';
        text += std::to_string(i);
    }
    return text;
}

/// Completes loads in the main-thread step of the frame after they started (as headless runs do), unless
/// held; keys in `failing` complete without a result. Every key builds a level whose root, named for the
/// key, carries LevelData.
class ScriptedAssetLoader final : public engine::AssetLoader {
public:
    explicit ScriptedAssetLoader(engine::World& world) : world_(world) {
        world.AddMainThreadPump([this] { Pump(); });
    }

    /// Nothing completes while `hold` is set; loads of `heldKeys`, and loads started in or after frame
    /// `heldFromFrame`, do not complete while so marked.
    bool hold = false;
    std::set<std::string> heldKeys;
    int64_t heldFromFrame = INT64_MAX;
    std::set<std::string> failing;
    /// Keys in the order their loads started, and how many loads were released.
    std::vector<std::string> started;
    int releases = 0;

    engine::AsyncOp Initialize() override { return engine::AsyncOp::Completed(); }
    engine::LoadHandle Load(const engine::AssetReference& reference) override { return Load(reference.key); }
    engine::LoadHandle Load(const std::string& key) override {
        auto state = std::make_shared<engine::LoadState>();
        state->key = key;
        state->startFrame = world_.Time().FrameCount();
        pending_.push_back(state);
        started.push_back(key);
        return engine::LoadHandle(state);
    }
    void Release(const engine::LoadHandle& handle) override {
        const auto& state = StateOf(handle);
        if (!state || state->released) return;
        state->released = true;
        state->result.reset();
        ++releases;
    }
    size_t PendingCount() const { return pending_.size(); }

private:
    void Pump() {
        if (hold) return;
        const int64_t frame = world_.Time().FrameCount();
        std::erase_if(pending_, [&](const std::shared_ptr<engine::LoadState>& s) {
            if (s->startFrame >= frame || heldKeys.contains(s->key) || s->startFrame >= heldFromFrame)
                return false;
            if (!failing.contains(s->key) && !s->released) s->result = TemplateFor(s->key);
            s->completion.MarkDone();
            return true;
        });
    }
    std::shared_ptr<const engine::Template> TemplateFor(const std::string& key) {
        auto& t = templates_[key];
        if (!t) {
            t = std::make_shared<engine::FunctionTemplate>(
                [key](engine::Scene& scene, engine::SceneObject*) -> engine::SceneObject& {
                    engine::SceneObject& root = scene.CreateObject(key);
                    root.AddComponent<LevelData>();
                    return root;
                });
        }
        return t;
    }

    engine::World& world_;
    std::vector<std::shared_ptr<engine::LoadState>> pending_;
    std::map<std::string, std::shared_ptr<const engine::Template>> templates_;
};

/// ConfigManager, EventManager, DataManager and LevelManager built and initialised as start-up does, on an
/// initialised SDK that delivers `remote` as its remote sequence: the level parts alone, without the rest
/// of the game (tests of the whole game use GameUnderTest).
struct LevelFlow {
    TestWorld t;
    TempStore store;
    engine::SdkStandIn sdk;
    engine::SeededRandom random;
    engine::HostSystemServices system;
    ScriptedAssetLoader assets{t.world};
    LevelSequence builtIn;
    EventManager events;
    ConfigManager config;
    DataManager data;
    LevelManager levels;
    HubJournal journal{t.world.Time()};

    LevelFlow(int builtInCount, std::optional<std::string> remote, uint64_t seed = 7,
              engine::SystemLanguage language = engine::SystemLanguage::English)
        : sdk(t.world.Time(), Config(remote)),
          random(seed),
          system(language, "test.app", engine::UrlOpening::LogOnly, t.log),
          builtIn(BuiltIn(builtInCount)),
          config({.sdk = sdk,
                  .dataManager = data,
                  .system = system,
                  .errorLog = t.log,
                  .random = random,
                  .builtInLevelSequence = builtIn,
                  .pencilConfigs = {}}),
          data({.preferences = store.prefs,
                .eventManager = events,
                .pencilConfigsCount = 0,
                .defaultLocalizationStyleConfig = config.defaultLocalizationStyleConfig}),
          levels({.eventManager = events,
                  .dataManager = data,
                  .configManager = config,
                  .assets = assets,
                  .world = t.world,
                  .system = system}) {
        sdk.Initialize({});
        events.SetObserver(&journal);
        t.world.RegisterScene("Game", [](engine::Scene&) {});
        t.world.LoadScene("Game");
    }

    /// Start-up: the managers' Init in the binding order (the UI and the rest are not part of this).
    void Start() {
        config.Init();
        events.Init();
        data.Init(config.IsPencilEnabledRemoteConfig());
        levels.Init();
    }
    /// Start-up, then the first level at the saved position, loaded and created.
    void StartAndPlay() {
        Start();
        events.levelEvents->LoadLevelNow.Raise();
        t.RunFrames(2);
    }
    /// A win, then the frames the preload takes.
    void Win() {
        events.levelEvents->OnLevelWon.Raise();
        t.RunFrames(2);
    }
    size_t Count(const std::string& name) const { return static_cast<size_t>(journal.Count(name)); }
    /// The root objects of the scene that are levels.
    int LevelsInScene() {
        int n = 0;
        for (const auto& root : t.world.ActiveScene().Roots()) n += root->GetComponent<LevelData>() ? 1 : 0;
        return n;
    }

private:
    static engine::SdkStandInConfig Config(const std::optional<std::string>& remote) {
        engine::SdkStandInConfig c;
        c.initFrames = 0;
        c.remoteConfig.gameplay_sequence = remote;
        return c;
    }
};
