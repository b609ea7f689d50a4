// The trail and the pencil on the running game: how the trail's head follows the finger, what a release
// clears, how the pencil tilts, which skin it shows, and the skins the content authors.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "gameplay/pencil.h"
#include "gameplay/trail_draw.h"
#include "judging_fixture.h"
#include "levels/config_manager.h"
#include "platform/input.h"
#include "ui/pencil_item.h"

namespace {

using engine::Quaternion;
using engine::Vec2;

/// The trail object the game scene carries, and its parts.
struct Trail {
    // Everything is dereferenced unchecked, so this may be built only once the game scene is
    // loaded, with the particles and the pencil below the trail object.
    explicit Trail(engine::Scene& scene)
        : object(*scene.Find("Trail")),
          draw(*object.GetComponent<TrailDraw>()),
          renderer(*object.GetComponent<engine::TrailRenderer>()),
          particles(*object.Find("TrailParticles")->GetComponent<engine::ParticleSystem>()),
          pencil(*object.Find("Pencil")->GetComponent<Pencil>()) {}

    // Has to stay the first member: members are initialised in declaration order, and the others
    // are looked up through it.
    engine::SceneObject& object;
    TrailDraw& draw;
    engine::TrailRenderer& renderer;
    engine::ParticleSystem& particles;
    Pencil& pencil;

    Vec2 Head() const { return object.transform().Position().xy(); }
    bool Shown() const { return renderer.Enabled(); }
    // Either of two switches hides the pencil: its object, which is inactive while the
    // configuration has it off, and its sprite. Checking one alone would miss the other.
    bool PencilShown() const { return pencil.Owner().ActiveInHierarchy() && pencil.spriteView->Enabled(); }
};

struct TrailFixture : JudgingFixture {
    // Initialised after the base fixture has booted the game, which is when the scene holds the
    // trail.
    Trail trail{t.scene()};
};

TEST(TrailDraw, TheHeadGoesSeventyPercentOfTheRemainingWayEachFrame) {
    TrailFixture f;
    EXPECT_FALSE(f.trail.Shown()) << "hidden before the first stroke";
    EXPECT_FALSE(f.trail.PencilShown());

    f.Press({-1.f, 2.f});
    EXPECT_NEAR(f.trail.Head().x, -1.f, 1e-5f) << "the press frame places it at once";
    EXPECT_NEAR(f.trail.Head().y, 2.f, 1e-5f);
    EXPECT_TRUE(f.trail.Shown());
    EXPECT_TRUE(f.trail.particles.IsEmitting());
    EXPECT_TRUE(f.trail.PencilShown());

    // The finger jumps 2 units to the right and stays: 70%, 91%, 97.3% of the way.
    f.MoveTo({1.f, 2.f});
    // MoveTo has already run the first frame, so each pass checks before it runs the next. A share
    // of 0.3 is left per frame, 1 - 0.3^n covered, which puts the head at x = 0.4, 0.82 and 0.946.
    for (const float share : {0.7f, 0.91f, 0.973f}) {
        EXPECT_NEAR(f.trail.Head().x, -1.f + 2.f * share, 1e-5f) << share;
        EXPECT_NEAR(f.trail.Head().y, 2.f, 1e-5f);
        f.t.RunFrames(1);
    }

    f.Release();
    EXPECT_FALSE(f.trail.Shown());
    EXPECT_TRUE(f.trail.renderer.Points().empty());
    EXPECT_FALSE(f.trail.particles.IsPlaying()) << "stopped and its particles cleared";
    EXPECT_FALSE(f.trail.PencilShown());
}

TEST(TrailDraw, ANewStrokeStartsAFreshTrailWhereItIsPressed) {
    TrailFixture f;
    // Four units in steps of 0.1 make some forty moves, enough to leave a long trail that the next
    // press has to get rid of.
    f.Stroke({-2.f, 4.f}, {2.f, 4.f}, 0.1f);
    EXPECT_GT(f.trail.renderer.Points().size(), 20u);
    f.Release();
    f.Press({0.f, -3.f});
    EXPECT_NEAR(f.trail.Head().y, -3.f, 1e-5f);
    f.MoveTo({0.5f, -3.f});
    ASSERT_FALSE(f.trail.renderer.Points().empty());
    // At most the press and the one move may have left a point. Anything kept from the first
    // stroke would also stand at y = 4 and fail the check below.
    EXPECT_LE(f.trail.renderer.Points().size(), 2u);
    for (const auto& p : f.trail.renderer.Points()) EXPECT_NEAR(p.position.y, -3.f, 1e-5f);
}

TEST(TrailDraw, APressOnAHudButtonDrawsNothingAndItsReleaseStillHidesTheTrail) {
    TrailFixture f;
    // A trail left showing: the release hides it whatever the press landed on.
    f.trail.renderer.SetEnabled(true);
    f.trail.particles.Play();
    f.trail.pencil.spriteView->SetEnabled(true);
    const Vec2 before = f.trail.Head();

    f.PressPx(f.hudButtonCorner + Vec2{50.f, 50.f});
    f.t.RunFrames(5);
    EXPECT_FALSE(f.game.Data().pointerInInteractableArea);
    EXPECT_EQ(f.trail.Head(), before) << "the trail does not follow a press on the HUD";
    // The renderer was switched on by hand, so a single point where the head stands is allowed; a
    // second would mean that it had moved.
    EXPECT_TRUE(f.trail.renderer.Points().size() <= 1u);
    f.Release();
    EXPECT_FALSE(f.trail.Shown());
    EXPECT_TRUE(f.trail.renderer.Points().empty());
    EXPECT_FALSE(f.trail.particles.IsPlaying());
    EXPECT_FALSE(f.trail.PencilShown());
}

TEST(TrailDraw, TheTrailFollowsTheFingerPastTheScreensEdgeAndWithNoLevelInPlay) {
    TrailFixture f;
    ASSERT_FALSE(f.game.Data().IsActivePlaying);
    f.Press({0.f, 3.f});
    f.MoveToPx({-100.f, 640.f});
    // With 0.3 of the distance left after each frame, 30 frames bring the head to its target well
    // within the tolerance.
    f.t.RunFrames(30);
    const Vec2 beyond = f.MainCamera().ScreenToWorldPoint({-100.f, 640.f, 0.f}).xy();
    EXPECT_LT(beyond.x, -4.5f);
    EXPECT_NEAR(f.trail.Head().x, beyond.x, 1e-4f) << "not clamped to the screen as the stroke judge's is";
    EXPECT_TRUE(f.trail.Shown());
}

TEST(Pencil, TiltsByItsMovementAndEasesATenthOfTheWay) {
    TrailFixture f;
    Pencil& pencil = f.trail.pencil;
    ASSERT_EQ(pencil.prevPos, Vec2{}) << "no stroke yet";
    // Before the first call zRot holds the resting tilt itself. After a call it holds only the
    // movement's share, and the -20 is added when the target is formed.
    EXPECT_FLOAT_EQ(pencil.zRot, -20.f) << "the resting tilt";
    struct Move {
        Vec2 to;
        // The change in x times 155: 0.1 gives 15.5 and -0.4 gives -62. The target is this value
        // less 20, and movement in y plays no part.
        float zRot;  // degrees
        float target;
    };
    // +0.1 in x from the run's start at x = 0: -20 + 15.5; then no move in x; then back 0.4.
    const std::vector<Move> moves = {
        {{0.1f, 0.f}, 15.5f, -4.5f}, {{0.1f, 3.f}, 0.f, -20.f}, {{-0.3f, 3.f}, -62.f, -82.f}};
    for (const Move& m : moves) {
        // Each call eases from wherever the last one left the pencil, so the rotation must be read
        // before the call to work out the expected tenth of the way.
        const Quaternion before = pencil.transform().LocalRotation();
        pencil.PencilPhysicAnim(m.to);
        EXPECT_NEAR(pencil.zRot, m.zRot, 1e-4f);
        const Quaternion expected = engine::Nlerp(before, Quaternion::FromZDegrees(m.target), 0.1f);
        const Quaternion after = pencil.transform().LocalRotation();
        EXPECT_NEAR(after.z, expected.z, 1e-6f) << m.target;
        EXPECT_NEAR(after.w, expected.w, 1e-6f) << m.target;
        EXPECT_EQ(pencil.prevPos, m.to);
    }
    // Staying in place gives a movement of 0 and so a target of -20 degrees, which ZDegrees
    // reports as 340. A tenth of the gap closes per call, and after 200 calls practically nothing
    // is left of it.
    for (int i = 0; i < 200; ++i) pencil.PencilPhysicAnim({-0.3f, 3.f});
    EXPECT_NEAR(pencil.transform().LocalRotation().ZDegrees(), 340.f, 0.01f) << "back at rest";
}

TEST(Pencil, AStrokesFirstFrameMeasuresFromTheEndOfTheStrokeBefore) {
    TrailFixture f;
    f.Press({0.8f, 0.f});
    EXPECT_NEAR(f.trail.pencil.zRot, 0.8f * 155.f, 1e-3f) << "the run's first stroke measures from x = 0";
    f.MoveTo({1.5f, 0.f});
    f.Release();
    f.t.RunFrames(10);
    // The release and the idle frames do not reset prevPos: from 1.5 to -0.5 is -2 units, so -310
    // degrees. The 1.5 is the finger's position; the trail's head covers only 70% of the way in
    // the move's frame, to 1.29.
    f.Press({-0.5f, 1.f});
    EXPECT_NEAR(f.trail.pencil.zRot, -2.f * 155.f, 1e-3f);
}

/// The whole game without levels, the pencil switched on or off by the remote configuration and a skin
/// saved as chosen.
struct PencilGame {
    GameUnderTest t;
    // A pointer because the scene's trail does not exist until the constructor body has booted the
    // game, too late for a member initialiser.
    std::unique_ptr<Trail> trail;

    PencilGame(bool pencilOn, int32_t savedPencil) : t(Options(pencilOn)) {
        // Written before Boot, so that the game finds the saved choice when it starts up.
        t.prefs.SetInt(DataManager::PencilKey, savedPencil);
        t.Boot();
        t.RunUntil([&] { return t.game().App()._drawManager != nullptr; }, 20);
        trail = std::make_unique<Trail>(t.scene());
    }
    // Static because it supplies the argument for `t` while the object is still being constructed.
    // Boot stays off to leave time for the saved skin to be written.
    static GameUnderTestOptions Options(bool pencilOn) {
        GameUnderTestOptions o{.builtInSequence = LevelSequence{}, .boot = false};
        o.sdk.remoteConfig.pencil_state = pencilOn ? 1 : 0;
        return o;
    }
    const PencilConfig& Skin(size_t i) { return t.game().Config().pencilConfigs.at(i); }
    // Leaves the finger down, so callers can look at the pencil during the stroke and must release
    // before they start another.
    void Stroke() {
        t.Press({360.f, 500.f});
        t.MoveTo({400.f, 520.f});
    }
};

TEST(Pencil, ShowsTheSavedSkinWhileDrawing) {
    PencilGame g(true, 4);
    EXPECT_EQ(g.trail->pencil.spriteView->sprite, g.Skin(4).pencilInGame);
    EXPECT_FALSE(g.trail->PencilShown());
    g.Stroke();
    EXPECT_TRUE(g.trail->PencilShown());
}

TEST(Pencil, SwitchedOffItStaysHiddenUntilTheDebugSwitchWithItsTemplatesSkinUntilOneIsChosen) {
    PencilGame g(false, 3);
    Trail& trail = *g.trail;
    EXPECT_FALSE(g.t.game().Data().IsPencilEnabled);
    EXPECT_FALSE(trail.pencil.Owner().ActiveSelf());
    g.Stroke();
    EXPECT_FALSE(trail.PencilShown()) << "drawing does not bring it back";
    g.t.Release();

    g.t.game().Events().debugEvents->OnDebugClicked.Raise(false);  // whatever the state
    EXPECT_TRUE(g.t.game().Data().IsPencilEnabled);
    EXPECT_TRUE(trail.pencil.Owner().ActiveSelf());
    g.Stroke();
    EXPECT_TRUE(trail.PencilShown());
    EXPECT_EQ(trail.pencil.spriteView->sprite, g.Skin(0).pencilInGame) << "the template's, not the saved one";

    PencilItem& item = g.t.scene().CreateObject("Entry").AddComponent<PencilItem>();
    item.pencilConfig = &g.t.game().Config().pencilConfigs.at(3);
    // The stroke above is still held, so this also shows that a chosen skin replaces the current
    // one in the middle of drawing.
    g.t.game().Events().settingsEvents->OnPencilChosen.Raise(&item);
    EXPECT_EQ(trail.pencil.spriteView->sprite, g.Skin(3).pencilInGame);
    g.t.Release();
    // The opposite value to the first raise: the event does not toggle, and neither value switches
    // the pencil off again.
    g.t.game().Events().debugEvents->OnDebugClicked.Raise(true);
    EXPECT_TRUE(g.t.game().Data().IsPencilEnabled) << "enabled for the run";
}

TEST(PencilSkins, SixOrMoreEachWithItsOwnColourAndShapeTheFirstTwoFree) {
    PencilGame g(true, 0);
    const auto& skins = g.t.game().Config().pencilConfigs;
    ASSERT_GE(skins.size(), 6u);
    std::set<std::vector<float>> colours;
    // Each entry is the sprite's bounds and its number of shapes. Two skins that agree in all five
    // numbers count as the same outline, however differently they are drawn inside.
    std::set<std::vector<float>> outlines;
    for (size_t i = 0; i < skins.size(); ++i) {
        const PencilConfig& skin = skins[i];
        // A skin's index must equal its place in the list, since the saved number is what picks
        // the entry: a saved 4 shows the skin at position 4.
        EXPECT_EQ(skin.index, static_cast<int32_t>(i));
        EXPECT_EQ(skin.isFree, i < 2) << i;
        ASSERT_TRUE(skin.pencilInGame) << i;
        const auto& shapes = skin.pencilInGame->shapes;
        ASSERT_FALSE(shapes.empty()) << i;
        // Its main colour: the fill of its largest shape.
        const auto largest = std::max_element(shapes.begin(), shapes.end(), [](const auto& a, const auto& b) {
            // Bounds are taken from a sprite, so each shape is put alone into one to be measured.
            // The areas compared are those of the bounding boxes, not of the filled outlines.
            engine::Sprite sa, sb;
            sa.shapes = {a};
            sb.shapes = {b};
            return sa.LocalBounds().width * sa.LocalBounds().height <
                   sb.LocalBounds().width * sb.LocalBounds().height;
        });
        ASSERT_TRUE(largest->fill) << i;
        colours.insert({largest->fill->r, largest->fill->g, largest->fill->b});
        const engine::Rect bounds = skin.pencilInGame->LocalBounds();
        outlines.insert({bounds.x, bounds.y, bounds.width, bounds.height, static_cast<float>(shapes.size())});
        // The tip is the object's position: the sprite reaches down to it and goes up from there.
        EXPECT_NEAR(bounds.y, 0.f, 0.1f) << i;
        EXPECT_GT(bounds.height, 1.5f) << i;
    }
    // A set drops duplicates, so one repeated entry is enough to make it smaller than the list.
    EXPECT_EQ(colours.size(), skins.size()) << "each skin its own colour";
    EXPECT_EQ(outlines.size(), skins.size()) << "each skin its own shape";
}

}  // namespace
