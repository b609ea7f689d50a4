/*
 * Checks that JSON input scripts are parsed or refused with a message naming the problem, and that
 * a driver turns the parsed steps into pointer input one frame at a time. Run plays the frames and
 * records the pointer after the driver has acted in each, while the tests call OnRaise by hand
 * between runs to stand for game events. World positions, tap targets and solutions reach the
 * driver through hooks, which a test sets before it constructs the driver.
 */
#include "automation/script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/script_driver.h"
#include "platform/input.h"

namespace {

using testing::HasSubstr;

// The names an until step may wait for. ParseScript checks against this list, so the misspelt
// OnLevelWonn below is refused at parsing instead of waiting for an event that cannot come.
const std::vector<const char*> kEvents = {"LevelEvents.OnLevelWon", "LevelEvents.OnLevelStarted"};

// For scripts meant to be valid. A parse failure is reported but does not end the test, which goes
// on with whatever the script then holds.
Script Parse(const std::string& text) {
    Script s;
    std::string error;
    EXPECT_TRUE(ParseScript(text, "s.json", kEvents, s, error)) << error;
    return s;
}

TEST(ScriptFormat, MalformedScriptsAreRejectedNamingTheStepAndTheProblem) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is only a part of the full error. Steps are counted from 1, so the unknown jump
    // after a wait is step 2. The number 1e999 is well-formed JSON but beyond the range of a
    // double, hence an error of its own.
    const std::vector<Case> cases = {
        {"[1]", "expected an object {\"steps\": [...]}"},
        {"{\"steps\": [], \"extra\": 1}", "only \"steps\""},
        {"{\"steps\": [{\"wait\": 1}, {\"jump\": 2}]}", "step 2 has no known step kind"},
        {"{\"steps\": [{\"press\": [1]}]}", "step 1 \"press\" needs a position"},
        {"{\"steps\": [{\"move\": [1, 2], \"frames\": 0}]}",
         "\"frames\" must be a whole number of at least 1"},
        {"{\"steps\": [{\"until\": \"LevelEvents.OnLevelWonn\", \"max_frames\": 5}]}",
         "is not an event of the hub"},
        {"{\"steps\": [{\"until\": \"LevelEvents.OnLevelWon\"}]}", "needs \"max_frames\""},
        {"{\"steps\": [{\"wait\": 2, \"frames\": 3}]}", "unknown field \"frames\""},
        {"{\"steps\": [{\"press\": [0, 0], \"release\": true}]}", "a step does one thing"},
        {"{\"steps\": [{\"release\": false}]}", "takes the value true"},
        {"{\"steps\": [{\"tap\": \"\"}]}", "needs the name of a UI element"},
        {"{\"steps\": [{\"slide\": \"DebugSlider\"}]}", "\"slide\" needs \"value\", a number"},
        {"{\"steps\": [{\"slide\": \"DebugSlider\", \"value\": \"12\"}]}", "needs \"value\", a number"},
        {"{\"steps\": [{\"slide\": 3, \"value\": 12}]}", "needs the name of a slider"},
        {"{\"steps\": [", "not valid JSON"},
        {"{\"steps\": [{\"wait\": 1e999}]}", "holds a number out of range"},
        {"{\"steps\": [{\"press\": [1e999, 0]}]}", "holds a number out of range"},
    };
    for (const Case& c : cases) {
        Script s;
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, "s.json", kEvents, s, error)) << c.text;
        EXPECT_THAT(error, HasSubstr(c.message)) << c.text;
        EXPECT_THAT(error, HasSubstr("s.json")) << c.text;
    }
}

struct DriverTest : testing::Test {
    engine::Input input;
    // World units map to pixels by x100 with no offset: easy to read.
    ScriptDriver::Hooks hooks{
        [](engine::Vec2 w) { return w * 100.f; }, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

    struct Frame {
        bool down, held, up;
        engine::Vec2 pos;
    };
    std::vector<Frame> Run(ScriptDriver& d, int frames) {
        std::vector<Frame> out;
        for (int i = 0; i < frames; ++i) {
            // Feeding the pointer back unchanged ends the press or release of the frame before, so
            // down and up show only in the frame where the driver causes them. It must come before
            // OnFrameBegin, or that edge would be gone before it is recorded.
            input.Feed(input.GetPointer(), input.PointerPosition());  // the headless backend's part
            d.OnFrameBegin();
            out.push_back(
                {input.GetPointerDown(), input.GetPointer(), input.GetPointerUp(), input.PointerPosition()});
        }
        return out;
    }
};

TEST_F(DriverTest, PressMoveAndReleaseDriveThePointerFrameByFrame) {
    ScriptDriver d(
        Parse(R"({"steps":[{"press":[1,1]},{"move":[3,1],"frames":2},{"wait":1},{"release":true}]})"), input,
        hooks);
    // One frame each for press, wait and release and two for the move make five; the sixth shows
    // the state after the end. The move covers 100 to 300 in two equal parts, so it passes 200.
    const auto f = Run(d, 6);
    EXPECT_TRUE(f[0].down && f[0].held);
    EXPECT_EQ(f[0].pos, engine::Vec2(100, 100));
    EXPECT_FALSE(f[1].down);
    EXPECT_EQ(f[1].pos, engine::Vec2(200, 100));
    EXPECT_EQ(f[2].pos, engine::Vec2(300, 100));  // the last move frame is exactly the target
    EXPECT_TRUE(f[3].held && !f[3].up);           // wait keeps the pointer as it is
    EXPECT_TRUE(f[4].up && !f[4].held);
    EXPECT_EQ(f[4].pos, engine::Vec2(300, 100));
    EXPECT_FALSE(f[5].up);  // a release lasts one frame
    EXPECT_TRUE(d.Finished());
}

TEST_F(DriverTest, UntilWaitsForARaiseAfterItBeganAndFailsAfterMaxFrames) {
    ScriptDriver d(
        Parse(R"({"steps":[{"until":"LevelEvents.OnLevelWon","max_frames":3},{"press_px":[5,6]}]})"), input,
        hooks);
    d.OnRaise("LevelEvents.OnLevelWon", {});  // before the step began: does not count
    Run(d, 2);
    EXPECT_FALSE(input.GetPointer());
    d.OnRaise("LevelEvents.OnLevelStarted", {});
    d.OnRaise("LevelEvents.OnLevelWon", {});
    // The third and last frame allowed: the two above found no raise that counts. press_px is
    // already in pixels, so 5, 6 is not multiplied by 100.
    const auto f = Run(d, 1);  // the next step runs in the frame the wait ends
    EXPECT_TRUE(f[0].down);
    EXPECT_EQ(f[0].pos, engine::Vec2(5, 6));

    // After a step that drives the pointer, the raises of the rest of its last frame count: the win a release
    // leads to comes after the input phase of that frame.
    ScriptDriver afterRelease(
        Parse(
            R"({"steps":[{"press_px":[1,1]},{"release":true},{"until":"LevelEvents.OnLevelWon","max_frames":1}]})"),
        input, hooks);
    // These two frames hold the press and the release. The until step is handled only in the
    // third, yet the raise made in between must satisfy it.
    Run(afterRelease, 2);
    afterRelease.OnRaise("LevelEvents.OnLevelWon", {});
    Run(afterRelease, 1);
    EXPECT_TRUE(afterRelease.Finished());

    ScriptDriver late(Parse(R"({"steps":[{"until":"LevelEvents.OnLevelWon","max_frames":3}]})"), input,
                      hooks);
    // With a limit of 3, three frames without the event are still within bounds; the failure comes
    // in the fourth.
    Run(late, 3);
    EXPECT_FALSE(late.Failed());
    Run(late, 1);
    ASSERT_TRUE(late.Failed());
    EXPECT_THAT(late.Failure(),
                HasSubstr("step 1 (until LevelEvents.OnLevelWon): not raised within 3 frames"));
}

TEST_F(DriverTest, SolveDrawsTheSolutionAtAnEvenPaceAndReleasesAfterItsEnd) {
    hooks.currentSolution = [](std::vector<engine::Vec2>& path, std::string&) {
        path = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 0.6f}};
        return true;
    };
    ScriptDriver d(Parse(R"({"steps":[{"solve":true}]})"), input, hooks);
    // Each frame advances 0.25 world units, 25 pixels. The second leg of 0.6 takes two full steps
    // and a last one of 0.1, so the path fills eight frames and the release is the ninth.
    const auto f = Run(d, 9);
    // 0, 0.25, 0.5, 0.75, 1 along x, then 0.25 and 0.5 up, then the end (0.6), then the release.
    const std::vector<engine::Vec2> expected = {{0, 0},   {25, 0},   {50, 0},   {75, 0},
                                                {100, 0}, {100, 25}, {100, 50}, {100, 60}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(f[i].held) << i;
        EXPECT_NEAR(f[i].pos.x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(f[i].pos.y, expected[i].y, 1e-3f) << i;
    }
    EXPECT_TRUE(f[0].down);
    EXPECT_TRUE(f[8].up);
    EXPECT_TRUE(d.Finished());
}

TEST_F(DriverTest, TapPressesAndReleasesAtTheElementAndFailsClearlyWithoutOne) {
    hooks.findTapTarget = [](std::string_view name, engine::Vec2& c, std::string& why) {
        if (name != "NextButton") {
            why = "no UI element called '" + std::string(name) + "'";
            return false;
        }
        c = {360.f, 200.f};
        return true;
    };
    ScriptDriver d(Parse(R"({"steps":[{"tap":"NextButton"},{"tap":"Missing"}]})"), input, hooks);
    // The first tap takes two frames, press and release, so the missing element is looked up in
    // the third. The hook's reason then follows the step's number and name in the failure.
    const auto f = Run(d, 3);
    EXPECT_TRUE(f[0].down);
    EXPECT_EQ(f[0].pos, engine::Vec2(360, 200));
    EXPECT_TRUE(f[1].up);
    ASSERT_TRUE(d.Failed());
    EXPECT_THAT(d.Failure(), HasSubstr("step 2 (tap Missing): no UI element called 'Missing'"));
}

}  // namespace
