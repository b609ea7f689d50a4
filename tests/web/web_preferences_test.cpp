// The browser's preferences store on a stand-in for the page's local storage: every set writes the whole
// object in one write (so keys set together land together), a reload reads it back, and damaged,
// cleared or refusing storage behaves as the store promises.
#include "engine/backends/web/web_preferences.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/backends/web/js_imports.h"

namespace {

// The page's storage: one item, and whether it refuses writes (full, or disabled by the player).
std::optional<std::string> g_stored;
bool g_refuse = false;
int g_writes = 0;

class Lines final : public engine::ErrorLog {
public:
    void Error(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

class WebPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_stored.reset();
        g_refuse = false;
        g_writes = 0;
    }
};

TEST_F(WebPreferencesTest, EverySetWritesTheWholeStoreOnceAndAReloadReadsItBack) {
    Lines log;
    {
        engine::WebPreferences prefs(log);
        prefs.SetInt("Level", 3);
        prefs.SetInt("LevelShow", 4);
        // What the page holds after each write is the whole store: a tab closed between the two sets
        // above keeps Level 3 with the older LevelShow, never a part of one write.
        const nlohmann::json afterTwo = nlohmann::json::parse(*g_stored);
        EXPECT_EQ(afterTwo, nlohmann::json({{"Level", 3}, {"LevelShow", 4}}));
        prefs.SetString("SavedFreePencils", "0 1 \"\xc3\xa9\"");
        prefs.SetInt("Level", -2147483647 - 1);
        EXPECT_EQ(g_writes, 4);
    }
    engine::WebPreferences reloaded(log);
    EXPECT_EQ(reloaded.GetInt("Level", 9), -2147483647 - 1);
    EXPECT_EQ(reloaded.GetInt("LevelShow", 9), 4);
    EXPECT_EQ(reloaded.GetString("SavedFreePencils", ""), "0 1 \"\xc3\xa9\"");
    EXPECT_TRUE(reloaded.HasKey("LevelShow"));
    EXPECT_FALSE(reloaded.HasKey("Lap"));
    // A value of the other type reads as the default, as on the desktop.
    EXPECT_EQ(reloaded.GetString("Level", "none"), "none");
    EXPECT_EQ(reloaded.GetInt("SavedFreePencils", 7), 7);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(WebPreferencesTest, ClearedStorageStartsFreshWithoutAWord) {
    Lines log;
    engine::WebPreferences prefs(log);
    EXPECT_FALSE(prefs.HasKey("Level"));
    EXPECT_EQ(g_writes, 0);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(WebPreferencesTest, DamagedStorageStartsFreshWithOneLineAndIsReplacedByTheNextSet) {
    const std::string damaged[] = {"{\"Level\": 4, \"LevelShow\": ",
                                   "",
                                   "[1, 2]",
                                   "\"text\"",
                                   "{\"Level\": 1.5}",
                                   "{\"Level\": true}",
                                   "{\"Level\": 2147483648}",
                                   "{\"Level\": {\"a\": 1}}",
                                   "\xff\xfe"};
    for (const std::string& text : damaged) {
        g_stored = text;
        Lines log;
        engine::WebPreferences prefs(log);
        EXPECT_FALSE(prefs.HasKey("Level")) << text;
        ASSERT_EQ(log.lines.size(), 1u) << text;
        EXPECT_EQ(log.lines[0], "the stored progress cannot be read; starting fresh");
        prefs.SetInt("Level", 1);
        EXPECT_EQ(*g_stored, "{\"Level\":1}") << text;
    }
}

TEST_F(WebPreferencesTest, ARefusedWriteIsOneLineAndTheValuesHoldForTheRun) {
    Lines log;
    engine::WebPreferences prefs(log);
    g_refuse = true;
    prefs.SetInt("Level", 5);
    prefs.SetInt("Lap", 1);
    EXPECT_EQ(prefs.GetInt("Level", 0), 5);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(g_stored.has_value());
    // Once the browser takes writes again, the next set stores everything, the refused values too.
    g_refuse = false;
    prefs.SetInt("Music", 0);
    EXPECT_EQ(nlohmann::json::parse(*g_stored), nlohmann::json({{"Lap", 1}, {"Level", 5}, {"Music", 0}}));
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace

namespace engine::js {

extern "C" {
int32_t PrefsSave(const char* json, int32_t length) {
    if (g_refuse) return 0;
    g_stored = std::string(json, static_cast<size_t>(length));
    ++g_writes;
    return 1;
}
int32_t PrefsLength() {
    return g_stored ? static_cast<int32_t>(g_stored->size()) : -1;
}
void PrefsRead(char* out, int32_t length) {
    g_stored->copy(out, static_cast<size_t>(length));
}
}

}  // namespace engine::js
