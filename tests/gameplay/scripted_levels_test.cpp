// The content's levels judged as QA plays them: a script draws on the running game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "automation/observer_fan_out.h"
#include "automation/script.h"
#include "automation/script_driver.h"
#include "judging_fixture.h"
#include "levels/level_test_support.h"
#include "platform/ui.h"

namespace {

using engine::Vec2;

// Parses a level from the content and starts it at construction; Play then runs a script against
// it. The driver's hooks and the frame feed capture `this`, so the object must stay where it is
// while the game runs.
struct ScriptedLevel : JudgingFixture {
    std::shared_ptr<const engine::LevelTemplate> tmpl;
    LevelData* level = nullptr;
    std::unique_ptr<ScriptDriver> driver;
    ObserverFanOut observers;

    explicit ScriptedLevel(const std::string& key) {
        std::string problems;
        tmpl = ParseLevel(ReadContentJson(key), &problems);
        if (!tmpl) ADD_FAILURE() << key << ": " << problems;
        level = &StartLevel(*tmpl);
    }

    /// Plays `steps` (the JSON text of a step list) to the end; false with the failure otherwise.
    bool Play(const std::string& steps, std::string& failure) {
        Script script;
        // Callers pass only the list; the parser expects an object, so [{"wait": 2}] becomes
        // {"steps": [{"wait": 2}]}.
        const std::string text = R"({"steps": )" + steps + "}";
        if (!ParseScript(text, "test", game.Events().EventNames(), script, failure)) {
            return false;
        }
        ScriptDriver::Hooks hooks;
        hooks.worldToScreen = [this](Vec2 p) { return Px(p); };
        hooks.currentSolution = [this](std::vector<Vec2>& path, std::string&) {
            path = game.Data().currentLevelData->solution;
            return true;
        };
        driver = std::make_unique<ScriptDriver>(std::move(script), t.input(), std::move(hooks));
        // The driver has to exist before this is set, as each frame's feed calls it through the
        // pointer; this is how the script gets its turn at the start of a frame.
        t.feed = [this] { driver->OnFrameBegin(); };
        // The hub is given a single observer, so the fan-out stands in for two. Without the
        // recorder in it, the driver would take its place and the counts read after Play would
        // stay at zero.
        observers.Add(recorder);
        observers.Add(*driver);
        game.Events().SetObserver(&observers);
        // Failure ends the wait as well as success. A script still unfinished when the limit of
        // 5000 is reached also makes Play return false.
        t.RunUntil([this] { return driver->Finished() || driver->Failed(); }, 5000);
        failure = driver->Failure();
        return driver->Finished();
    }
};

/// A step moving to `p` over 10 frames.
void MoveStep(std::ostringstream& out, Vec2 p) {
    // Starts with a comma, so a step must already have been written. For (1, 2) it adds , {"move":
    // [1, 2], "frames": 10}.
    out << R"(, {"move": [)" << p.x << ", " << p.y << R"(], "frames": 10})";
}

TEST(ScriptedLevels, DrawingEachSolutionWinsOnceAndReveals) {
    for (const char* key : {"levels/cup.json", "levels/house.json", "levels/kite.json"}) {
        ScriptedLevel s(key);
        std::string failure;
        ASSERT_TRUE(s.Play(R"([{"wait": 2}, {"solve": true}, {"wait": 2}])", failure))
            << key << ": " << failure;
        EXPECT_EQ(s.recorder.Count("LevelEvents.OnLevelWon"), 1) << key;
        // Several position changes show that the win came from a stroke being drawn and not from a
        // shortcut to the event.
        EXPECT_GT(s.recorder.Count("LevelEvents.OnPointerPosChanged"), 4) << key;
        EXPECT_TRUE(s.level->partToDraw->ActiveSelf()) << key;
    }
}

TEST(ScriptedLevels, AStrokeThroughABlockWinsNothing) {
    for (const char* key : {"levels/house.json", "levels/kite.json"}) {
        ScriptedLevel s(key);
        const std::vector<Vec2>& path = s.level->solution;
        // The middle of the first block's bounds is the detour; at() throws if the level has no
        // block to cross.
        const engine::Rect block = s.level->areasHolder->blockAreasHolder->blockAreas.at(0)->WorldBounds();
        std::ostringstream steps;
        steps << R"([{"wait": 2}, {"press": [)" << path.front().x << ", " << path.front().y << "]}";
        MoveStep(steps, block.Center());
        // After the detour the stroke still follows the whole solution, from its first point on.
        // The pass through the block is thus the only difference from a winning stroke.
        for (const Vec2 p : path) MoveStep(steps, p);
        steps << R"(, {"release": true}, {"wait": 2}])";
        std::string failure;
        ASSERT_TRUE(s.Play(steps.str(), failure)) << key << ": " << failure;
        EXPECT_EQ(s.recorder.Count("LevelEvents.OnLevelWon"), 0) << key;
        EXPECT_FALSE(s.level->partToDraw->ActiveSelf()) << key;
        EXPECT_TRUE(s.game.Data().IsActivePlaying) << key << ": the player may draw again";
    }
}

}  // namespace
