// DataManager on a real preferences store: defaults, reduction of positions, settings and their events,
// run flags, and what start-up leaves in the store.
#include "core/data_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/temp_store.h"
#include "core/event_manager.h"
#include "core/localization_style_config.h"

namespace {

// Checks DataManager against a real preferences store, looking both at what its getters return and
// at what the store then holds. The fixture owns the store, the hub and the default style, and
// builds the DataManager on top of them. Tests write through the setters or straight into the
// store, then read back from the other side. Init is tested apart from construction, because it is
// the step that fills in absent keys, clears the run flags and starts following the level events.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct DataManagerTest : testing::Test {
    TempStore store;
    EventManager hub;
    LocalizationStyleConfig defaultStyle;
    // Declared last, so it is destroyed before the store, hub and style it was wired to.
    std::optional<DataManager> built;

    DataManagerTest() {
        hub.Init();
        UsePencils(0);
    }
    DataManager& data() { return *built; }
    /// A player data over the same store, for `count` pencil skins.
    void UsePencils(size_t count) {
        // The pencil count is given at construction, so another count needs a new DataManager.
        // emplace destroys the old one, which leaves earlier references from data() dangling,
        // while the stored values carry over.
        built.emplace(DataManager::Wiring{.preferences = store.prefs,
                                          .eventManager = hub,
                                          .pencilConfigsCount = static_cast<int32_t>(count),
                                          .defaultLocalizationStyleConfig = defaultStyle});
    }
};

TEST_F(DataManagerTest, AFreshInstallationReadsTheDefaults) {
    EXPECT_EQ(data().LevelShowNumber(), 1);
    EXPECT_EQ(data().LevelIndex(), 0);
    EXPECT_EQ(data().Lap(), 0);
    EXPECT_EQ(data().CurrentPencilConfigIndex(), 0);
    EXPECT_EQ(data().SavedLevelSequenceLength(), 0);
    EXPECT_EQ(data().SavedLevelSequence(), "");
    EXPECT_EQ(data().SavedFreePencils(), "0 1");
    EXPECT_TRUE(data().IsVibroOn());
    EXPECT_TRUE(data().IsSoundOn());
    EXPECT_TRUE(data().IsMusicOn());
    EXPECT_TRUE(store.prefs.Entries().empty()) << "reading writes nothing";
}

// A negative position becomes 0 and any other is taken modulo the count: 250 of 200 gives 50, and
// kMax of 200 gives 47. For -250 the remainder is -50, so a plain modulo would yield a negative
// index. A count of 0 gives 0 without dividing.
TEST_F(DataManagerTest, PositionsAreReducedIntoTheSequenceAndThePencilListButStoredAsSet) {
    struct Case {
        const char* key;
        int32_t stored;
        size_t count;
        int32_t expected;
    };
    const std::vector<Case> cases = {
        {DataManager::LevelKey, 250, 200, 50},
        {DataManager::LevelKey, 199, 200, 199},
        {DataManager::LevelKey, 200, 200, 0},
        {DataManager::LevelKey, -3, 200, 0},
        {DataManager::LevelKey, -250, 200, 0},  // the remainder keeps the dividend's sign
        {DataManager::LevelKey, kMax, 200, kMax % 200},
        {DataManager::LevelKey, kMin, 1, 0},
        {DataManager::LevelKey, 57, 0, 0},  // no levels: nothing to divide by
        {DataManager::PencilKey, 7, 5, 2},
        {DataManager::PencilKey, 4, 5, 4},
        {DataManager::PencilKey, -1, 5, 0},
        {DataManager::PencilKey, 3, 0, 0},  // no pencil skins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored) + " / " + std::to_string(c.count));
        // Compared as strings, since comparing the two character pointers would test addresses and
        // not text.
        const bool level = std::string(c.key) == DataManager::LevelKey;
        if (level) {
            // The level count is a plain field and can change on the live object, unlike the
            // pencil count.
            data().LevelsCount = static_cast<int32_t>(c.count);
            data().SetLevelIndex(c.stored);
        } else {
            UsePencils(c.count);
            data().SetCurrentPencilConfigIndex(c.stored);
        }
        EXPECT_EQ(level ? data().LevelIndex() : data().CurrentPencilConfigIndex(), c.expected);
        // No row stores -12345, so a key that was never written cannot pass by chance.
        EXPECT_EQ(store.prefs.GetInt(c.key, -12345), c.stored) << "the store keeps the value as set";
    }
}

TEST_F(DataManagerTest, SettingsStoreOneOrZeroReadAnyNonZeroAsOnAndRaiseTheirEventOnEverySet) {
    struct Case {
        const char* key;
        std::function<bool()> get;
        std::function<void(bool)> set;
        Event<>& event;
    };
    const std::vector<Case> cases = {
        {DataManager::SoundKey, [&] { return data().IsSoundOn(); }, [&](bool v) { data().SetIsSoundOn(v); },
         hub.settingsEvents->SoundStateChanged},
        {DataManager::MusicKey, [&] { return data().IsMusicOn(); }, [&](bool v) { data().SetIsMusicOn(v); },
         hub.settingsEvents->MusicStateChanged},
        {DataManager::VibrationKey, [&] { return data().IsVibroOn(); },
         [&](bool v) { data().SetIsVibroOn(v); }, hub.settingsEvents->VibroStateChanged},
    };
    // Sized up front and kept outside the loop: each handler holds a reference to its element and
    // stays subscribed after its pass ends, so the outer vector must not grow or go away early.
    std::vector<std::vector<bool>> seenBy(cases.size());  // what a handler reads: the store is written first
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.key);
        std::vector<bool>& seen = seenBy[i];
        c.event.Subscribe([&c, &seen] { seen.push_back(c.get()); });

        // Written past the setter, so no event is raised and seen stays empty until the first set
        // call.
        store.prefs.SetInt(c.key, 5);
        EXPECT_TRUE(c.get());
        store.prefs.SetInt(c.key, 0);
        EXPECT_FALSE(c.get());

        c.set(true);
        EXPECT_EQ(store.prefs.GetInt(c.key, -1), 1);
        c.set(true);  // unchanged: raised all the same
        c.set(false);
        EXPECT_EQ(store.prefs.GetInt(c.key, -1), 0);
        // Three sets give three events, and each handler read the value just set. Storing after
        // the raise would shift these readings by one.
        EXPECT_THAT(seen, testing::ElementsAre(true, true, false));
    }
}

// The keys are spelled out here because values saved by players are found under these exact names;
// a renamed key would make them read as absent.
TEST_F(DataManagerTest, PlainPropertiesStoreTheirValueUnderTheirKey) {
    data().SetLevelShowNumber(361);
    data().SetLap(2);
    data().SetSavedLevelSequenceLength(210);
    data().SetSavedLevelSequence("3 1 2 10");
    data().SetSavedFreePencils("0 1 4");
    EXPECT_EQ(store.prefs.GetInt("LevelShow", 0), 361);
    EXPECT_EQ(store.prefs.GetInt("Lap", 0), 2);
    EXPECT_EQ(store.prefs.GetInt("SavedLength", 0), 210);
    EXPECT_EQ(store.prefs.GetString("SavedSequence", ""), "3 1 2 10");
    EXPECT_EQ(store.prefs.GetString("SavedFreePencils", ""), "0 1 4");
}

// The default list "0 1" is the starting point even though nothing is stored yet, and each call
// appends its index without looking for duplicates.
TEST_F(DataManagerTest, AddFreePencilAppendsEvenAnIndexAlreadyInTheList) {
    data().AddFreePencil(3);
    data().AddFreePencil(3);
    EXPECT_EQ(data().SavedFreePencils(), "0 1 3 3");
}

TEST_F(DataManagerTest, InitTakesThePencilSwitchClearsTheRunFlagsAndFollowsTheLevel) {
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        // A new hub for each pass, so its events hold no handler of the previous pass's
        // DataManager, which is already destroyed.
        EventManager levelHub;
        levelHub.Init();
        DataManager d({.preferences = store.prefs,
                       .eventManager = levelHub,
                       .pencilConfigsCount = 0,
                       .defaultLocalizationStyleConfig = defaultStyle});
        // Starts at the opposite of the argument, so the check below passes only if Init really
        // assigns the switch.
        d.IsPencilEnabled = !enabled;
        d.IsActivePlaying = d.IsHintActive = d.IsAdsInLoading = d.pointerInInteractableArea =
            d.HasLevelToInstantiate = true;
        d.LevelsCount = 200;

        d.Init(enabled);
        EXPECT_EQ(d.IsPencilEnabled, enabled);
        EXPECT_FALSE(d.IsActivePlaying || d.IsHintActive || d.IsAdsInLoading || d.pointerInInteractableArea ||
                     d.HasLevelToInstantiate);
        EXPECT_EQ(d.LevelsCount, 200) << "set by the configuration before Init; Init leaves it";

        // Subscribed first, so every later handler already sees the new value.
        std::vector<bool> seen;
        const auto record = [&] { seen.push_back(d.IsActivePlaying); };
        levelHub.levelEvents->OnLevelStarted.Subscribe(record);
        levelHub.levelEvents->OnLevelWon.Subscribe(record);
        levelHub.levelEvents->OnLevelFinished.Subscribe(record);
        LevelEvents& level = *levelHub.levelEvents;
        level.OnLevelStarted.Raise();
        level.OnLevelWon.Raise();
        // Started again so that the flag is true before OnLevelFinished; otherwise the false left
        // by OnLevelWon would hide a missing reset.
        level.OnLevelStarted.Raise();
        level.OnLevelFinished.Raise();
        EXPECT_THAT(seen, testing::ElementsAre(true, false, true, false));
    }
}

// Init must tell an absent key from one holding an odd value: 0, -7 and a number under a text key
// all count as present and stay as they are.
TEST_F(DataManagerTest, InitStoresTheDefaultOfEveryAbsentKeyAndKeepsEveryStoredValue) {
    store.prefs.SetInt("Level", 42);
    store.prefs.SetInt("Sound", 0);
    store.prefs.SetInt("LevelShow", -7);
    store.prefs.SetInt("SavedFreePencils", 5);  // the wrong type: still the player's, left alone
    data().Init(false);
    using engine::PreferenceEntry;
    // ElementsAre is strict about order and count, so this also fails when Init writes a key not
    // listed here. The entries are expected sorted by key.
    EXPECT_THAT(store.prefs.Entries(),
                testing::ElementsAre(PreferenceEntry{"Lap", 0}, PreferenceEntry{"Level", 42},
                                     PreferenceEntry{"LevelShow", -7}, PreferenceEntry{"Music", 1},
                                     PreferenceEntry{"Pencil", 0}, PreferenceEntry{"SavedFreePencils", 5},
                                     PreferenceEntry{"SavedLength", 0},
                                     PreferenceEntry{"SavedSequence", std::string()},
                                     PreferenceEntry{"Sound", 0}, PreferenceEntry{"Vibration", 1}));
    // The stored 5 is not text, so the getter falls back to the default list without replacing it.
    EXPECT_EQ(data().SavedFreePencils(), "0 1");
}

TEST_F(DataManagerTest, TheLocalizationStyleIsTheChosenOneOrElseTheDefault) {
    // Changed after the DataManager was built, yet visible through it: the default style is
    // referred to, not copied.
    defaultStyle.fontAsset.name = "default";
    EXPECT_EQ(data().LocalizationConfig().fontAsset.name, "default");
    LocalizationStyleConfig korean;
    korean.fontAsset.name = "korean";
    data().SetLocalizationConfig(korean);
    // Compares addresses: the chosen style is not copied either, so it must outlive its use by the
    // DataManager.
    EXPECT_EQ(&data().LocalizationConfig(), &korean);
}

}  // namespace
