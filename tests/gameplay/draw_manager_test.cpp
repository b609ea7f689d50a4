// The stroke judge on the running game: where an attempt starts, how it is judged, and the win reveal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/test_world.h"
#include "gameplay/animation_switcher.h"
#include "gameplay/area_checker.h"
#include "gameplay/position_transformer.h"
#include "judging_fixture.h"
#include "platform/animation.h"
#include "platform/colliders.h"

namespace {

using engine::Vec2;

// Fills in only a name, a length and a wrap mode. That is enough here, because the tests ask which
// clip is set or playing, and when a clip ends.
engine::AnimationClipPtr Clip(std::string name, float length, engine::WrapMode wrap) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->wrapMode = wrap;
    return clip;
}

/// A level drawn in code: a true space of 8 x 14 around the origin, unit boxes for targets and blocks, a
/// missing part, a tutorial hidden on win, sparkles shown on win, and steam whose idle clip gives way to a
/// win clip.
struct CodeLevel {
    CodeLevel(std::vector<Vec2> targets_, std::vector<Vec2> blocks_)
        : targets(std::move(targets_)), blocks(std::move(blocks_)) {}
    // Box centres in level coordinates. A unit box at (-2, 0) covers x from -2.5 to -1.5, and the
    // block at (0, 3) covers y from 2.5 to 3.5, so a stroke along y = 0 stays clear of it.
    std::vector<Vec2> targets;
    std::vector<Vec2> blocks;
    // Short and played once, so it can end before a stroke wins; the win clip loops, so its name
    // can still be read several frames after it starts.
    engine::AnimationClipPtr idle = Clip("Idle", 0.1f, engine::WrapMode::Once);
    engine::AnimationClipPtr win = Clip("Win", 1.f, engine::WrapMode::Loop);

    // The lambda captures `this`, so the CodeLevel must outlive the template and stay at the same
    // address. Each build creates new scene objects but shares the two clips.
    engine::FunctionTemplate Template() const {
        return engine::FunctionTemplate(
            [this](engine::Scene& s, engine::SceneObject* parent) -> engine::SceneObject& {
                engine::SceneObject& root = parent ? parent->CreateChild("Level") : s.CreateObject("Level");
                LevelData& data = root.AddComponent<LevelData>();
                engine::SceneObject& areas = root.CreateChild("Areas");
                AreasHolder& holder = areas.AddComponent<AreasHolder>();
                engine::SceneObject& space = areas.CreateChild("TrueSpace");
                auto& spaceBox = space.AddComponent<engine::BoxCollider2D>();
                // Reaches 4 units to each side and 7 up and down, so strokes between x = -3 and x
                // = 3 stay inside it.
                spaceBox.size = {8.f, 14.f};
                auto& spaceHolder = space.AddComponent<TrueSpaceHolder>();
                spaceHolder.trueSpace = spaceBox;
                auto& targetHolder = areas.CreateChild("Targets").AddComponent<TrueAreasHolder>();
                auto& blockHolder = areas.CreateChild("Blocks").AddComponent<BlockAreasHolder>();
                const auto box = [](engine::SceneObject& parentObject, Vec2 at) -> engine::BoxCollider2D& {
                    engine::SceneObject& o = parentObject.CreateChild("Box");
                    o.transform().SetLocalPosition({at.x, at.y, 0.f});
                    return o.AddComponent<engine::BoxCollider2D>();
                };
                for (Vec2 at : targets) targetHolder.trueAreas.emplace_back(box(targetHolder.Owner(), at));
                for (Vec2 at : blocks) blockHolder.blockAreas.emplace_back(box(blockHolder.Owner(), at));
                holder.TrueSpaceHolder = spaceHolder;
                holder.trueAreasHolder = targetHolder;
                holder.blockAreasHolder = blockHolder;
                data.areasHolder = holder;
                data.partToDraw = root.CreateChild("Part");
                data.ObjectsToDisableWin = {root.CreateChild("Tutorial")};
                engine::SceneObject& sparkles = root.CreateChild("Sparkles");
                // Starts inactive so that being active after a win can only come from the reveal;
                // the tutorial above starts active for the opposite check.
                sparkles.SetActive(false);
                data.ObjectsToEnableWin = {sparkles};
                auto& steam = root.CreateChild("Steam").AddComponent<engine::Animation>();
                steam.clip = idle;
                steam.AddClip(idle);
                steam.AddClip(win);
                // Component i is paired with clip i of ClipsToChangeWin, so these two lists must
                // keep the same order.
                data.AnimationComponentsToChangeWin = {steam};
                data.ClipsToChangeWin = {win};
                return root;
            });
    }
};

struct DrawManagerTest : testing::Test, JudgingFixture {
    // Targets left and right of the middle, a block above it: a straight stroke across wins, one that
    // climbs over the middle fails.
    CodeLevel code{{{-2.f, 0.f}, {2.f, 0.f}}, {{0.f, 3.f}}};
    // Must be declared after `code`: members are initialised in declaration order and destroyed in
    // reverse, and the template points into `code`.
    engine::FunctionTemplate level = code.Template();
};

TEST_F(DrawManagerTest, StartUpCreatesTheJudgeWithTheMainCameraAndTheDrawingAreaBehindTheHud) {
    ASSERT_NE(game.App()._drawManager, nullptr);
    EXPECT_EQ(Draw()._camera.Get(), &MainCamera());
    // The HUD button is in front of the drawing area; everywhere else the drawing area is hit.
    EXPECT_EQ(engine::HitTest(t.world(), hudButtonCorner + Vec2{50.f, 50.f})->Name(), "HudButton");
    EXPECT_EQ(engine::HitTest(t.world(), {600.f, 100.f})->Name(), "DrawingArea");
}

TEST_F(DrawManagerTest, OnlyAPressOnTheDrawingAreaStartsAnAttempt) {
    struct Case {
        const char* name;
        bool onHudButton;
        int wins;
    };
    for (const Case c : {Case{"drawing area", false, 1}, Case{"HUD button", true, 0}}) {
        // A fresh game for each case, hiding the one the test inherits, so flags, recorded events
        // and wins from the first case cannot leak into the second.
        JudgingFixture f;
        f.StartLevel(level);
        // The stroke begins on the first target, which the HUD button covers on the screen.
        const Vec2 start{-2.f, 0.f};
        ASSERT_EQ(engine::HitTest(f.t.world(), f.Px(start))->Name(), "HudButton");
        if (c.onHudButton) {
            f.Stroke(start, {3.f, 0.f});
        } else {
            // Starts one unit left of the target, 80 pixels on a screen that shows 9 units in 720
            // pixels. The stroke then crosses the spot the button covers and still wins: where the
            // press lands decides, not what the pointer passes over later.
            f.Stroke({-3.f, 0.f}, {3.f, 0.f});
        }
        // Read while the pointer is still held, since the release clears the flag in both cases.
        EXPECT_EQ(f.game.Data().pointerInInteractableArea, !c.onHudButton) << c.name;
        EXPECT_EQ(f.recorder.Count("LevelEvents.OnPointerPosChanged") > 0, !c.onHudButton) << c.name;
        f.Release();
        EXPECT_FALSE(f.game.Data().pointerInInteractableArea) << c.name;
        f.t.RunFrames(2);
        EXPECT_EQ(f.recorder.Count("LevelEvents.OnLevelWon"), c.wins) << c.name;
    }
}

TEST_F(DrawManagerTest, ThePressFrameIsFedAndTheReleaseFrameIsJudged) {
    StartLevel(level);
    Press({-3.f, 0.f});
    const auto fed = recorder.Named("LevelEvents.OnPointerPosChanged");
    ASSERT_EQ(fed.size(), 1u) << "the press is dispatched before the judge's step of the same frame";
    EXPECT_EQ(fed[0].frame, Frame());
    EXPECT_EQ(fed[0].arg.vec, Vec2(-3.f, 0.f));
    // Steps of 0.5 are exact in binary floating point, so the loop takes twelve moves and ends at
    // exactly 3, past both targets.
    for (float x = -2.5f; x <= 3.f; x += 0.5f) MoveTo({x, 0.f});
    EXPECT_EQ(recorder.Count("LevelEvents.OnLevelWon"), 0) << "nothing is judged while the pointer is held";
    Release();
    const auto won = recorder.Named("LevelEvents.OnLevelWon");
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0].frame, Frame()) << "judged in the first frame without the pointer held";
}

TEST_F(DrawManagerTest, AFailedStrokeIsResetSilentlyInTheNextFrame) {
    StartLevel(level);
    // Reaches the first target before the failure. The block then fails the attempt, and the move
    // to (2, 0) still counts the second target, so the count is 2 of 2 and only the failure
    // prevents a win.
    Stroke({-3.f, 0.f}, {-2.f, 0.f});
    MoveTo({0.f, 3.f});  // into the block
    MoveTo({2.f, 0.f});
    // The judge holds its checker through a base type, so the counter needs a downcast; the
    // assertion stops the test if another implementation is installed.
    auto* checker = dynamic_cast<AreaChecker*>(Draw().iAreaChecker.get());
    ASSERT_NE(checker, nullptr);
    ASSERT_TRUE(checker->IsFail());
    ASSERT_EQ(checker->completedTrueAreasNum, 2);
    // Taken before the release, so an event of any kind from the judging frame or the three frames
    // after it would change the size.
    const size_t before = recorder.entries.size();
    Release();
    EXPECT_FALSE(checker->IsFail());
    EXPECT_EQ(checker->completedTrueAreasNum, 0);
    // Reaching a target disables its collider, so the reset has to enable them again or the second
    // stroke below could not win.
    for (const auto& target : game.Data().currentLevelData->areasHolder->trueAreasHolder->trueAreas) {
        EXPECT_TRUE(target->Enabled());
    }
    t.RunFrames(3);
    EXPECT_EQ(recorder.entries.size(), before) << "a lost attempt raises nothing";

    Stroke({-3.f, 0.f}, {3.f, 0.f});  // the player draws again, and this time wins
    Release();
    EXPECT_EQ(recorder.Count("LevelEvents.OnLevelWon"), 1);
}

TEST_F(DrawManagerTest, AWinIsRaisedOnceAndRevealsTheWinState) {
    LevelData& data = StartLevel(level);
    EXPECT_FALSE(data.partToDraw->ActiveSelf()) << "the missing part hides when the level is taken";
    // The win clip is queued behind whatever is playing, so an idle clip still running would delay
    // it and the playing name checked below could differ.
    t.RunFrames(2);  // the steam's idle clip has played out
    Stroke({-3.f, 0.f}, {3.f, 0.f});
    Release();
    t.RunFrames(5);
    EXPECT_EQ(recorder.Count("LevelEvents.OnLevelWon"), 1);
    EXPECT_FALSE(game.Data().IsActivePlaying);
    EXPECT_TRUE(data.partToDraw->ActiveSelf());
    EXPECT_FALSE(data.ObjectsToDisableWin[0]->ActiveSelf());
    EXPECT_TRUE(data.ObjectsToEnableWin[0]->ActiveSelf());
    engine::Animation& steam = *data.AnimationComponentsToChangeWin[0];
    // The `clip` field and the clip actually playing are separate: the field changes at the
    // switch, while playback can wait for the queue. Both are checked.
    EXPECT_EQ(steam.clip, code.win);
    EXPECT_EQ(steam.PlayingClipName(), "Win");

    // Holding and drawing after the win feeds nothing and judges nothing.
    const int fed = recorder.Count("LevelEvents.OnPointerPosChanged");
    Stroke({-3.f, 0.f}, {3.f, 0.f});
    Release();
    EXPECT_EQ(recorder.Count("LevelEvents.OnPointerPosChanged"), fed);
    EXPECT_EQ(recorder.Count("LevelEvents.OnLevelWon"), 1);
}

TEST_F(DrawManagerTest, ALevelWithoutTargetsIsWonInItsFirstFrameOfPlay) {
    // With no targets, zero reached equals zero required, so the level counts as complete without
    // a stroke. No pointer is held either, so the first frame may judge it.
    CodeLevel empty{{}, {{0.f, 3.f}}};
    const engine::FunctionTemplate tmpl = empty.Template();
    StartLevel(tmpl);
    EXPECT_EQ(recorder.Count("LevelEvents.OnLevelWon"), 0);
    t.RunFrames(1);
    EXPECT_EQ(recorder.Count("LevelEvents.OnLevelWon"), 1);
    t.RunFrames(3);
    EXPECT_EQ(recorder.Count("LevelEvents.OnLevelWon"), 1);
}

TEST_F(DrawManagerTest, APointerPastTheScreenEdgeIsFedAsTheNearestEdgePoint) {
    StartLevel(level);
    Press({3.f, -6.f});
    // Clamped to pixel (0, 1280), the top left corner. At 80 pixels per unit around the centre
    // that is (-4.5, 8); the next move clamps to (720, 0), which gives (4.5, -8).
    MoveToPx({-40.f, 1500.f});
    MoveToPx({900.f, -10.f});
    const auto fed = recorder.Named("LevelEvents.OnPointerPosChanged");
    ASSERT_EQ(fed.size(), 3u);
    // 720 x 1280 pixels show x in [-4.5, 4.5] and y in [-8, 8].
    EXPECT_EQ(fed[1].arg.vec, Vec2(-4.5f, 8.f));
    EXPECT_EQ(fed[2].arg.vec, Vec2(4.5f, -8.f));
    EXPECT_EQ(Draw().pos, Vec2(4.5f, -8.f));
}

TEST(PositionTransformer, ClampsIntoTheScreenBeforeConverting) {
    TestWorld t;
    t.world.SetScreenSize(100.f, 200.f);
    engine::SceneObject& eye = t.scene().CreateObject("Camera");
    eye.transform().SetLocalPosition({1.f, 2.f, -10.f});
    auto& camera = eye.AddComponent<engine::Camera>();
    // The size is half the visible height, so 200 pixels span 20 units.
    camera.orthographicSize = 10.f;  // 10 pixels per world unit
    struct Case {
        Vec2 px;
        Vec2 world;
    };
    // The screen centre (50, 100) maps to the camera's position (1, 2). Pixel (60, 90) is one unit
    // right and one down, giving (2, 1). Pixel (-5, 250) is first clamped to (0, 200), five units
    // left and ten up, giving (-4, 12).
    for (const Case& c : {Case{{50.f, 100.f}, {1.f, 2.f}}, Case{{60.f, 90.f}, {2.f, 1.f}},
                          Case{{-5.f, 250.f}, {-4.f, 12.f}}, Case{{130.f, -1.f}, {6.f, -8.f}}}) {
        EXPECT_EQ(PositionTransformer::GetWorldPos(c.px, camera), c.world) << c.px.x << ", " << c.px.y;
    }
}

TEST(AnimationSwitcher, SwitchesClipIToComponentIAndLeavesComponentsWithoutAClip) {
    TestWorld t;
    const auto idle = Clip("Idle", 1.f, engine::WrapMode::Loop);
    const auto win = Clip("Win", 1.f, engine::WrapMode::Loop);
    std::vector<engine::Ref<engine::Animation>> components;
    for (const char* name : {"A", "B"}) {
        auto& a = t.scene().CreateObject(name).AddComponent<engine::Animation>();
        a.clip = idle;
        // Both components own the win clip, so B staying on idle follows from the shorter clip
        // list and not from a clip it lacks.
        a.AddClip(win);
        components.emplace_back(a);
    }
    AnimationSwitcher::SwitchAnimation({}, {win});  // nothing to switch
    // Two components but one clip: A takes it, and B, at index 1, has no counterpart and must be
    // left alone without reading past the end of the list.
    AnimationSwitcher::SwitchAnimation(components, {win});
    EXPECT_EQ(components[0]->clip, win);
    EXPECT_EQ(components[1]->clip, idle);
    // The `clip` field has already changed at this point; playback needs a frame before a playing
    // name can be read.
    t.RunFrames(1);
    EXPECT_EQ(components[0]->PlayingClipName(), "Win")
        << "nothing played yet, so the queued clip starts at once";
    EXPECT_EQ(components[1]->PlayingClipName(), "Idle");
}

}  // namespace
