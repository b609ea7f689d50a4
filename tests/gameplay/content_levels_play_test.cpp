// Every built-in level, played through the running game's stroke judge: its solution, drawn at a player's
// pace through screen pixels and the drawing area, wins; a tap does not.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/level_sequence_file.h"
#include "judging_fixture.h"
#include "levels/level_test_support.h"

namespace {

/// Per-frame world positions along `path`, `step` apart, ending exactly on its last point.
std::vector<engine::Vec2> Walk(const std::vector<engine::Vec2>& path, float step) {
    std::vector<engine::Vec2> out{path.front()};
    for (size_t i = 1; i < path.size(); ++i) {
        const int n = static_cast<int>(engine::Distance(path[i - 1], path[i]) / step) + 1;
        for (int k = 1; k <= n; ++k)
            out.push_back(path[i - 1] +
                          (path[i] - path[i - 1]) * (static_cast<float>(k) / static_cast<float>(n)));
    }
    return out;
}

TEST(ContentLevelsPlay, EachSolutionDrawnThroughTheDrawingAreaWinsItsLevel) {
    std::vector<std::string> keys;
    std::string error;
    ASSERT_TRUE(engine::ReadLevelSequenceFile(ContentRoot(), keys, error)) << error;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        std::string problems;
        const auto level = ParseLevel(ReadContentJson(key), &problems);
        ASSERT_TRUE(level) << problems;
        JudgingFixture f;
        // The fixture's stand-in HUD button sits mid-screen, where the real HUD has nothing.
        engine::SceneObject* button = f.t.scene().Find("LevelHud/HudButton");
        ASSERT_NE(button, nullptr);
        button->SetActive(false);
        const LevelData& data = f.StartLevel(*level);
        const std::vector<engine::Vec2> walk = Walk(data.solution, 0.25f);

        // A tap where the stroke starts reaches at most one target: never a win.
        f.Press(walk.front());
        f.Release();
        f.t.RunFrames(1);
        EXPECT_EQ(f.recorder.Count("LevelEvents.OnLevelWon"), 0);

        f.Press(walk.front());
        for (size_t i = 1; i < walk.size(); ++i) f.MoveTo(walk[i]);
        f.Release();
        f.t.RunFrames(1);
        EXPECT_EQ(f.recorder.Count("LevelEvents.OnLevelWon"), 1);
    }
}

}  // namespace
