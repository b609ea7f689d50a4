// What a won level shows: the burst and the checkmark on the running game, and the two components that
// templates carry without code referring to them (a timed follow-up and the tutorial sprite).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_world.h"
#include "gameplay/delay_and_actions.h"
#include "gameplay/effect_manager.h"
#include "gameplay/tutor_skip.h"
#include "judging_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

/// A level that is only its data: enough for the win and the finish to reach the effects.
engine::FunctionTemplate BareLevel(Vec2 checkmarkPos) {
    // The position is captured by value because the lambda runs later, when StartLevel
    // instantiates the template, after this function has returned.
    return engine::FunctionTemplate(
        [checkmarkPos](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& {
            engine::SceneObject& root = s.CreateObject("Level");
            root.AddComponent<LevelData>().checkmarkPos = checkmarkPos;
            return root;
        });
}

// The base constructor has already booted the game and waited for the draw manager when `effects`
// is bound, so the reference must stay in a derived fixture or be taken after the boot.
struct EffectsFixture : JudgingFixture {
    EffectManager& effects = game.Effects();
    // Follows the manager's pointer anew on each call, so comparing an address kept from earlier
    // with a fresh call shows whether the checkmark object was replaced.
    engine::SceneObject& Checkmark() { return effects._checkEffect->Owner(); }
    float BadgeScale() { return Checkmark().Find("Badge")->transform().LocalScale().x; }
    // Looks at the scene's roots only, not at their children; each comparison adds 1 for a match
    // and 0 otherwise.
    int RootsNamed(const std::string& name) {
        int n = 0;
        for (const auto& root : t.scene().Roots()) n += root->Name() == name;
        return n;
    }
};

TEST(EffectManager, TheCheckmarkStandsAtTheLevelsPositionWithZeroForTheDefault) {
    struct Case {
        Vec2 checkmarkPos;
        Vec3 shownAt;
    };
    // A zero position stands for the default, (3.5, 6). The last two rows lie on either side of
    // the tolerance: an x of 0.000001 still counts as zero and gives the default, while 0.01 is
    // used as it is.
    const std::vector<Case> cases = {{{0.f, 0.f}, {3.5f, 6.f, 0.f}},
                                     {{2.f, -1.f}, {2.f, -1.f, 0.f}},
                                     {{0.000001f, 0.f}, {3.5f, 6.f, 0.f}},  // zero under vector equality
                                     {{0.01f, 0.f}, {0.01f, 0.f, 0.f}}};
    EffectsFixture f;
    EXPECT_FALSE(f.Checkmark().ActiveSelf()) << "hidden until the first win";
    // One running game serves every case, so each pass has to end with the checkmark hidden and
    // its level removed before the next level starts.
    for (const Case& c : cases) {
        const engine::FunctionTemplate level = BareLevel(c.checkmarkPos);
        f.StartLevel(level);
        f.Level().OnLevelWon.Raise();
        EXPECT_TRUE(f.Checkmark().ActiveSelf());
        const Vec3 at = f.Checkmark().transform().Position();
        EXPECT_FLOAT_EQ(at.x, c.shownAt.x) << c.checkmarkPos.x;
        EXPECT_FLOAT_EQ(at.y, c.shownAt.y);
        EXPECT_EQ(at.z, 0.f);
        f.t.RunFrames(2);
        f.Level().OnLevelFinished.Raise();
        EXPECT_FALSE(f.Checkmark().ActiveSelf()) << "hidden when the level is finished";
        // The test placed this level itself, so it also removes it; a frame then runs before the
        // next case adds its own root.
        f.t.world().Destroy(f.game.Data().currentLevelData->Owner());
        f.t.RunFrames(1);
    }
}

TEST(EffectManager, EachWinRestartsTheCheckmarksAppearanceAndPlaysTheBurstWhereItStands) {
    EffectsFixture f;
    const engine::FunctionTemplate level = BareLevel({1.f, 4.f});
    f.StartLevel(level);
    engine::ParticleSystem& burst = *f.effects._winEffect;
    // Taken before the first win, so that the last check can show that neither win moved the
    // burst, although the checkmark does go to the level's position.
    const Vec3 burstAt = burst.transform().Position();
    EXPECT_FALSE(burst.IsPlaying());

    f.Level().OnLevelWon.Raise();
    EXPECT_TRUE(burst.IsEmitting());
    f.t.RunFrames(60);
    EXPECT_FLOAT_EQ(f.BadgeScale(), 1.f) << "popped in";
    f.Level().OnLevelFinished.Raise();
    // With these 60 frames, two seconds have passed since the win. The burst must have stopped
    // emitting by now, or the same check after the second win would not prove a new start.
    f.t.RunFrames(60);
    EXPECT_FALSE(burst.IsEmitting());

    f.Level().OnLevelWon.Raise();
    // No frame has run since the event, so the badge's drop from 1 to 0 happens inside the win's
    // handling and the full-size badge is never drawn first.
    EXPECT_EQ(f.BadgeScale(), 0.f) << "the appearance starts again, at once";
    EXPECT_TRUE(burst.IsEmitting()) << "a second burst";
    // The badge grows past its final size before it settles: above 1 after 10 frames, about 0.17
    // s, and exactly 1 after 40.
    f.t.RunFrames(10);
    EXPECT_GT(f.BadgeScale(), 1.f) << "on its way, overshooting";
    f.t.RunFrames(30);
    EXPECT_FLOAT_EQ(f.BadgeScale(), 1.f);
    EXPECT_EQ(burst.transform().Position(), burstAt) << "the burst is not moved";
}

TEST(EffectManager, TheThreeEffectsAreMadeOnceAndTheCrossIsNeverShown) {
    EffectsFixture f;
    engine::SceneObject* checkmark = &f.Checkmark();
    // Three whole levels in one game: an effect made per level or per win would leave three roots
    // of its name instead of one.
    for (int i = 0; i < 3; ++i) {
        const engine::FunctionTemplate level = BareLevel({});
        f.StartLevel(level);
        f.Level().OnLevelWon.Raise();
        f.t.RunFrames(5);
        f.Level().FinishLevel();
        f.t.world().Destroy(f.game.Data().currentLevelData->Owner());
        f.t.RunFrames(1);
    }
    EXPECT_EQ(f.RootsNamed("WinBurst"), 1);
    EXPECT_EQ(f.RootsNamed("Checkmark"), 1);
    EXPECT_EQ(f.RootsNamed("Cross"), 1);
    EXPECT_EQ(&f.Checkmark(), checkmark);
    ASSERT_TRUE(f.effects._crossEffect);
    EXPECT_FALSE(f.effects._crossEffect->ActiveSelf());
    // The effects have to be roots of the scene. As children of a level they would be destroyed
    // along with it, and the next win would have nothing to show.
    EXPECT_EQ(f.effects._winEffect->Owner().Parent(), nullptr);
    EXPECT_EQ(f.Checkmark().Parent(), nullptr);
}

TEST(EffectManager, OnTheWinItFollowsTheAnalyticsAndComesBeforeTheWinReveal) {
    /// Looks at the win as the checkmark shows.
    class Witness final : public engine::Component {
    public:
        Witness(GameUnderTest& game, engine::SceneObject& part) : game_(game), part_(part) {}
        // Runs inside the win event, when the effect manager activates the checkmark, so it sees
        // what the handlers before it have done and what those after it have not.
        void OnEnable() override {
            // With nothing reported there is no last call to read: back() on an empty list is
            // undefined. `seen` then stays 0 and the test fails.
            if (game_.sdk().Analytics().empty()) return;
            reported = game_.sdk().Analytics().back().call == "level_completed";
            partShown = part_.ActiveSelf();
            ++seen;
        }
        // Both flags start at the value that fails the test, so a witness that never looks cannot
        // pass by accident.
        bool reported = false;
        bool partShown = true;
        int seen = 0;

    private:
        GameUnderTest& game_;
        engine::SceneObject& part_;
    };
    EffectsFixture f;
    const engine::FunctionTemplate level([](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& {
        engine::SceneObject& root = s.CreateObject("Level");
        // The test never shows or hides the part itself, so both states checked at the end are the
        // game's doing.
        root.AddComponent<LevelData>().partToDraw = &root.CreateChild("Part");
        return root;
    });
    LevelData& data = f.StartLevel(level);
    // Added while the checkmark is still hidden and before the win, so the single OnEnable counted
    // is the one the win causes.
    Witness& witness = f.Checkmark().AddComponent<Witness>(f.t, *data.partToDraw);
    f.Level().OnLevelWon.Raise();
    EXPECT_EQ(witness.seen, 1);
    EXPECT_TRUE(witness.reported) << "the analytics manager's handler ran before";
    EXPECT_FALSE(witness.partShown) << "the stroke judge reveals the part after";
    EXPECT_TRUE(data.partToDraw->ActiveSelf());
}

/// An object that DelayAndActions shows things on: Host (hidden) carries it; Gone is hidden and Shown
/// shown by its actions.
struct Follow {
    // Must be declared first: the three objects below are created in its scene by their
    // initialisers, which run in declaration order.
    TestWorld t;
    engine::SceneObject& host = t.scene().CreateObject("Host");
    engine::SceneObject& gone = t.scene().CreateObject("Gone");
    engine::SceneObject& shown = t.scene().CreateObject("Shown");
    DelayAndActions* actions = nullptr;

    explicit Follow(float delay) {
        // The host is hidden before the component goes on, so no show can start the wait until a
        // test activates it, by which time the lists and the delay are filled in.
        host.SetActive(false);
        shown.SetActive(false);
        actions = &host.AddComponent<DelayAndActions>();
        actions->ObjectsToDisable = {&gone};
        actions->ObjectsToEnable = {&shown};
        actions->delay = delay;
        t.RunFrames(1);
    }
    bool Acted() const { return !gone.ActiveSelf() && shown.ActiveSelf(); }
    // Undoes both actions, so that the next Acted() can only be true through a new run of them.
    void Reset() {
        gone.SetActive(true);
        shown.SetActive(false);
    }
};

TEST(DelayAndActions, WaitsItsDelayOfGameTimeFromEachShowAndAHideDropsTheWait) {
    Follow now(0.f);
    now.host.SetActive(true);
    EXPECT_TRUE(now.Acted()) << "delay 0 acts in the step that shows it";

    Follow later(1.5f);
    later.host.SetActive(true);
    // Frames are 1/60 s, so 1.5 s is 90 of them: after 89 only 1.483 s have passed.
    later.t.RunFrames(89);
    EXPECT_FALSE(later.Acted());
    later.t.RunFrames(1);
    EXPECT_TRUE(later.Acted()) << "1.5 s: the 90th frame";

    Follow dropped(1.5f);
    dropped.host.SetActive(true);
    dropped.t.RunFrames(60);
    dropped.host.SetActive(false);
    // Only half a second of the wait was left, so 120 hidden frames would be ample for it to run
    // out if hiding merely let it go on.
    dropped.t.RunFrames(120);
    EXPECT_FALSE(dropped.Acted()) << "hidden after 1 s: nothing";
    dropped.host.SetActive(true);
    // Had the first wait been resumed, its remaining 30 frames would be over by now; 89 quiet
    // frames show that the count began at zero.
    dropped.t.RunFrames(89);
    EXPECT_FALSE(dropped.Acted()) << "shown again, it waits the whole delay";
    dropped.t.RunFrames(1);
    EXPECT_TRUE(dropped.Acted());

    Follow destroyed(0.5f);
    destroyed.host.SetActive(true);
    destroyed.t.world.Destroy(destroyed.host);
    destroyed.t.RunFrames(60);
    EXPECT_FALSE(destroyed.Acted());
}

TEST(DelayAndActions, ActsAgainEachTimeItsObjectIsShownAnewAndSwitchesAnimations) {
    Follow f(0.25f);
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Wave";
    clip->length = 1.f;
    engine::Animation& anim = f.t.scene().CreateObject("Flag").AddComponent<engine::Animation>();
    anim.AddClip(clip);
    f.actions->AnimationComponentsToChange = {&anim};
    f.actions->ClipsToChange = {clip};
    for (int show = 0; show < 2; ++show) {
        f.Reset();
        // Stops the clip left from the previous pass, so the name checked below must come from
        // this show. The 15 frames are the 0.25 s delay.
        anim.Stop();
        f.host.SetActive(true);
        f.t.RunFrames(15);
        EXPECT_TRUE(f.Acted()) << "show " << show;
        EXPECT_EQ(anim.PlayingClipName(), "Wave");
        EXPECT_EQ(anim.clip, clip) << "the clip becomes the default";
        // Only a change from hidden to shown starts the wait, so the host has to be hidden before
        // the next pass.
        f.host.SetActive(false);
    }
}

TEST(TutorSkip, HidesItsSpriteExactlyWhileThePointerIsHeldWhereverItPressed) {
    JudgingFixture f;
    engine::SceneObject& tutorial = f.t.scene().CreateObject("Tutorial");
    auto& sprite = tutorial.AddComponent<engine::SpriteRenderer>();
    tutorial.AddComponent<TutorSkip>();
    f.t.RunFrames(1);
    ASSERT_TRUE(sprite.Enabled());
    struct Hold {
        const char* where;
        Vec2 px;
    };
    // The centre of the 100-pixel button, (200, 640). The other position, (500, 300), lies well
    // outside the button's square, so the two presses land on different targets.
    const Vec2 onButton = f.hudButtonCorner + Vec2{50.f, 50.f};
    for (const Hold& h : {Hold{"a HUD button", onButton}, Hold{"the drawing area", {500.f, 300.f}}}) {
        f.PressPx(h.px);
        EXPECT_FALSE(sprite.Enabled()) << h.where;
        f.t.RunFrames(3);
        EXPECT_FALSE(sprite.Enabled()) << h.where;
        f.Release();
        EXPECT_TRUE(sprite.Enabled()) << h.where;
    }
}

}  // namespace
