/*
 * Checks keyframe animation from the bottom up: a track gives a value for a time, a clip maps time
 * by its wrap mode and writes its tracks onto an object and its children, and two components
 * advance clips frame by frame. Animation plays one clip at a time with a queue behind it, while
 * AnimationStatePlayer runs one state per layer at an adjustable speed. The tests read the
 * resulting transform, colour or active flag. Expected values rest on frames of 1/60 s, so a
 * half-second clip takes 30 frames.
 */
#include "platform/animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/test_world.h"
#include "platform/render.h"

namespace {

using engine::AnimatedProperty;
using engine::Animation;
using engine::AnimationClip;
using engine::AnimationClipPtr;
using engine::AnimationTrack;
using engine::SceneObject;
using engine::Vec3;
using engine::WrapMode;

// Number tracks interpolate linearly and Active tracks step. At 0.75 move is halfway from 2 to 4,
// so 3; at 1.5 it is halfway from 10 to 0, so 5. Show stays at 0 until its key at 1 is reached.
// Before the first key and after the last, the nearest key's value holds, and a track without keys
// gives 0.
TEST(AnimationTrack, InterpolatesStepsAndHoldsTheEnds) {
    const AnimationTrack move{
        "", AnimatedProperty::PositionX, {{0.5f, 2.f}, {1.f, 4.f}, {1.f, 10.f}, {2.f, 0.f}}};
    const AnimationTrack show{"", AnimatedProperty::Active, {{0.f, 0.f}, {1.f, 1.f}, {2.f, 0.f}}};
    struct Case {
        const AnimationTrack& track;
        float time;
        float value;
    };
    // Where two keys share a time the later one wins, so move reads 10 at exactly 1 although it
    // approaches 4 from below.
    const Case cases[] = {
        {move, -1.f, 2.f},
        {move, 0.5f, 2.f},
        {move, 0.75f, 3.f},
        {move, 1.f, 10.f},  // two keys at 1: a
                            // jump
        {move, 1.5f, 5.f},
        {move, 2.f, 0.f},
        {move, 9.f, 0.f},
        {show, 0.99f, 0.f},
        {show, 1.f, 1.f},
        {show, 1.99f, 1.f},
        {show, 2.5f, 0.f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.track.Evaluate(c.time), c.value) << "at " << c.time;
    EXPECT_EQ(AnimationTrack{}.Evaluate(1.f), 0.f);
}

// Builds a clip with a single x track from one value to another. The length argument only places
// the last key; the clip's own length field stays unset, so Length() is worked out from the keys.
std::shared_ptr<AnimationClip> Clip(std::string name, float from, float to, float length = 1.f,
                                    WrapMode wrap = WrapMode::Once) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->wrapMode = wrap;
    clip->tracks.push_back({"", AnimatedProperty::PositionX, {{0.f, from}, {length, to}}});
    return clip;
}

// The longest track decides: keys ending at 0.75 and 1.25 give 1.25. An explicit length takes
// precedence over the keys, and a clip without tracks has length 0.
TEST(AnimationClip, LengthIsExplicitOrTheLastKey) {
    auto clip = Clip("a", 0.f, 1.f, 0.75f);
    clip->tracks.push_back({"", AnimatedProperty::ScaleX, {{0.f, 1.f}, {1.25f, 2.f}}});
    EXPECT_FLOAT_EQ(clip->Length(), 1.25f);
    clip->length = 3.f;
    EXPECT_FLOAT_EQ(clip->Length(), 3.f);
    EXPECT_FLOAT_EQ(AnimationClip{}.Length(), 0.f);
}

TEST(AnimationClip, WrapModesMapTimePastTheEnd) {
    struct Case {
        WrapMode mode;
        float time;
        float x;
    };
    // The clip slides x from 0 to 2 in one second, so x is twice the mapped time. Loop takes 2.25
    // to 0.25 and -0.25 to 0.75, and a whole number of lengths lands on the start, not the end.
    // PingPong runs backwards in its second pass: 1.25 becomes 0.75, so x is 1.5.
    const Case cases[] = {
        {WrapMode::Once, 1.5f, 2.f},       {WrapMode::ClampForever, 7.f, 2.f}, {WrapMode::Once, -1.f, 0.f},
        {WrapMode::Loop, 2.25f, 0.5f},     {WrapMode::Loop, 2.f, 0.f},         {WrapMode::Loop, -0.25f, 1.5f},
        {WrapMode::PingPong, 1.25f, 1.5f}, {WrapMode::PingPong, 2.5f, 1.f},
    };
    TestWorld t;
    SceneObject& object = t.scene().CreateObject("Hand");
    for (const Case& c : cases) {
        Clip("slide", 0.f, 2.f, 1.f, c.mode)->SampleOnto(object, c.time);
        EXPECT_FLOAT_EQ(object.transform().LocalPosition().x, c.x)
            << static_cast<int>(c.mode) << " at " << c.time;
    }
}

TEST(AnimationClip, TracksReachTargetsByPathAndEveryKindOfProperty) {
    TestWorld t;
    SceneObject& root = t.scene().CreateObject("Hint");
    SceneObject& finger = root.CreateChild("Hand").CreateChild("Finger");
    auto& renderer = finger.AddComponent<engine::SpriteRenderer>();
    SceneObject& glow = root.CreateChild("Glow");

    AnimationClip clip;
    // A single key holds its value at any time, so the sample time does not matter here.
    const auto at = [](float v) { return std::vector<engine::Keyframe>{{0.f, v}}; };
    // A path names children from the sampled object downwards, separated by slashes. A track whose
    // target or component is not found is passed over, and the remaining tracks still apply.
    clip.tracks = {
        {"", AnimatedProperty::PositionY, at(3.f)},
        {"", AnimatedProperty::RotationZ, at(90.f)},
        {"Hand/Finger", AnimatedProperty::ScaleX, at(2.f)},
        {"Hand/Finger", AnimatedProperty::ColorA, at(0.25f)},
        {"Hand/Finger", AnimatedProperty::ColorG, at(0.f)},
        {"Glow", AnimatedProperty::Active, at(0.f)},
        {"Glow", AnimatedProperty::ColorR, at(0.f)},  // no colour target there: skipped
        {"Missing", AnimatedProperty::PositionX, at(9.f)},
    };
    clip.SampleOnto(root, 0.f);
    EXPECT_EQ(root.transform().LocalPosition(), Vec3(0.f, 3.f, 0.f));
    EXPECT_NEAR(root.transform().LocalRotation().ZDegrees(), 90.f, 1e-3f);
    EXPECT_EQ(finger.transform().LocalScale(), Vec3(2.f, 1.f, 1.f));
    // Only green and alpha have tracks, so red and blue keep the renderer's initial 1.
    EXPECT_EQ(renderer.color, (engine::Color{1.f, 0.f, 1.f, 0.25f}));
    EXPECT_FALSE(glow.ActiveSelf());
}

/// An object with an Animation component and a few clips that move it along x.
struct Animated {
    TestWorld t;
    // Each member is built from the one above it, so the order of t, object and anim matters.
    SceneObject& object = t.scene().CreateObject("Door");
    Animation& anim = object.AddComponent<Animation>();
    // The clips use separate ranges of x (0 to 1, 10 to 11, 20 to 21), so the position alone tells
    // which clip was sampled last.
    std::shared_ptr<AnimationClip> open = Clip("open", 0.f, 1.f, 0.5f);
    std::shared_ptr<AnimationClip> close = Clip("close", 10.f, 11.f, 0.5f);
    std::shared_ptr<AnimationClip> idle = Clip("idle", 20.f, 21.f, 1.f, WrapMode::Loop);

    Animated() {
        anim.AddClip(open);
        anim.AddClip(close);
        anim.AddClip(idle);
    }
    float X() const { return object.transform().LocalPosition().x; }
};

TEST(AnimationComponent, TheDefaultClipStartsByItselfAndAOnceClipCompletesOnTime) {
    Animated a;
    a.anim.clip = a.open;
    a.t.RunFrames(1);  // Start and the first Update: sampled at 0
    EXPECT_EQ(a.anim.PlayingClipName(), "open");
    EXPECT_FLOAT_EQ(a.X(), 0.f);
    // 15 frames are 0.25 s, half of the clip, so x is 0.5.
    a.t.RunFrames(15);
    EXPECT_FLOAT_EQ(a.X(), 0.5f);
    // 29 frames after the sample at 0, the clip is one frame short of its end and must still count
    // as playing.
    a.t.RunFrames(14);
    EXPECT_TRUE(a.anim.IsPlaying());
    a.t.RunFrames(1);  // 30 frames: 0.5 s
    EXPECT_FALSE(a.anim.IsPlaying());
    EXPECT_FLOAT_EQ(a.X(), 1.f);
}

TEST(AnimationComponent, ADefaultClipDoesNotPlayWhenTurnedOffOrWhenSomethingPlaysAlready) {
    Animated a;
    a.anim.clip = a.open;
    a.anim.playAutomatically = false;
    a.t.RunFrames(2);
    EXPECT_FALSE(a.anim.IsPlaying());

    Animated b;
    b.anim.clip = b.open;
    // Played before the first frame, so the default clip finds something running when its turn
    // comes and does not replace it.
    EXPECT_TRUE(b.anim.Play("close"));
    b.t.RunFrames(1);
    EXPECT_EQ(b.anim.PlayingClipName(), "close");
}

TEST(AnimationComponent, ShownAnewTheDefaultClipStartsOverWithItsFirstPoseAtOnce) {
    Animated a;
    a.anim.clip = a.open;
    // The first frame samples at 0 and the other 19 advance the clip, so x is 19/30, about 0.63.
    a.t.RunFrames(20);
    ASSERT_GT(a.X(), 0.5f);
    a.object.SetActive(false);
    a.t.RunFrames(5);
    a.object.SetActive(true);
    EXPECT_FLOAT_EQ(a.X(), 0.f) << "the first pose, before any frame draws the one it was hidden in";
    EXPECT_EQ(a.anim.PlayingClipName(), "open");
    // Counted from the restart: 15 frames give 0.5 again, so neither the earlier 19 frames nor the
    // hidden time carries over.
    a.t.RunFrames(15);
    EXPECT_FLOAT_EQ(a.X(), 0.5f);

    // Without playAutomatically, showing it again leaves what it plays as it is.
    Animated b;
    b.anim.clip = b.open;
    b.anim.playAutomatically = false;
    b.t.RunFrames(1);
    b.object.SetActive(false);
    b.object.SetActive(true);
    EXPECT_FALSE(b.anim.IsPlaying());
}

TEST(AnimationComponent, QueuedClipsStartInOrderAsTheOnesBeforeComplete) {
    Animated a;
    // No default clip is set, so this frame starts nothing; it only gets the component's first
    // frame out of the way before the counted ones.
    a.t.RunFrames(1);
    ASSERT_TRUE(a.anim.Play("open"));
    ASSERT_TRUE(a.anim.PlayQueued("close"));
    ASSERT_TRUE(a.anim.PlayQueued("open"));
    a.t.RunFrames(29);
    EXPECT_EQ(a.anim.PlayingClipName(), "open");
    a.t.RunFrames(1);  // open completes; close starts in the same step
    EXPECT_EQ(a.anim.PlayingClipName(), "close");
    // The next clip is sampled at its own start in the step that ends the one before, so no frame
    // is left without a pose.
    EXPECT_FLOAT_EQ(a.X(), 10.f);
    a.t.RunFrames(15);
    EXPECT_FLOAT_EQ(a.X(), 10.5f);
    a.t.RunFrames(15);
    EXPECT_EQ(a.anim.PlayingClipName(), "open");
    a.t.RunFrames(30);
    EXPECT_FALSE(a.anim.IsPlaying());
    EXPECT_FLOAT_EQ(a.X(), 1.f);
}

TEST(AnimationComponent, AClipQueuedBehindALoopWaitsUntilTheLoopIsStopped) {
    Animated a;
    a.t.RunFrames(1);
    a.anim.Play("idle");
    a.anim.PlayQueued("close");
    // Three seconds, or three rounds of the loop. A looping clip never completes, so the queue
    // behind it does not move.
    a.t.RunFrames(180);
    EXPECT_EQ(a.anim.PlayingClipName(), "idle");
    // Stopping a clip by name leaves the queue alone, which is why close begins in the next frame.
    a.anim.Stop("idle");
    a.t.RunFrames(1);
    EXPECT_EQ(a.anim.PlayingClipName(), "close");

    a.anim.PlayQueued("open");
    a.anim.Stop();  // everything, the queue too
    a.t.RunFrames(40);
    EXPECT_FALSE(a.anim.IsPlaying());
    // Close was sampled once, at its start, and stopping leaves the object in the last pose
    // instead of restoring an earlier one.
    EXPECT_FLOAT_EQ(a.X(), 10.f);
}

TEST(AnimationComponent, PlayRestartsAndDropsTheQueueAndUnknownNamesAreRefused) {
    Animated a;
    a.t.RunFrames(1);
    a.anim.Play("open");
    a.anim.PlayQueued("close");
    a.t.RunFrames(10);
    a.anim.Play("open");
    a.t.RunFrames(1);
    EXPECT_FLOAT_EQ(a.X(), 1.f / 30.f);  // one frame into it again, not eleven
    // 41 frames since the restart: enough to end open at 30, but too few to end close as well, so
    // a surviving queue entry would still be playing here.
    a.t.RunFrames(40);
    EXPECT_FALSE(a.anim.IsPlaying());  // close was dropped
    // An unknown name returns false and logs a line that quotes it, once for Play and once for
    // PlayQueued.
    EXPECT_FALSE(a.anim.Play("slam"));
    EXPECT_FALSE(a.anim.PlayQueued("slam"));
    EXPECT_EQ(a.t.log.Count("'slam'"), 2u);
}

TEST(AnimationComponent, TheWinSwitchQueuesBehindTheDefaultClipAndMakesTheNewOneTheDefault) {
    Animated a;
    a.anim.clip = a.open;
    a.t.RunFrames(10);
    AnimationClipPtr won = Clip("won", 30.f, 31.f, 0.5f);
    a.anim.AddClip(won);
    ASSERT_TRUE(a.anim.PlayQueued(won->name));
    // Changing the default does not interrupt open, which is still running. The queue is what
    // brings the new clip on.
    a.anim.clip = won;
    // 10 and 21 make 31 frames: one at time 0, then the 30 that open lasts.
    a.t.RunFrames(21);  // open completes in frame 30 of the run
    EXPECT_EQ(a.anim.PlayingClipName(), "won");
    EXPECT_EQ(a.anim.GetClip("won"), won);
}

TEST(AnimationComponent, TimeIsScaledGameTimeWhichALongFrameDoesNotJump) {
    Animated a;
    a.t.RunFrames(1);
    a.anim.Play("open");
    a.t.world.Time().SetTargetFrameRate(2);  // half a second of real time per frame
    a.t.RunFrames(1);
    // The half-second frame counts as only 1/3 s of game time, so the clip stands at two thirds.
    // With the full half second it would already have ended.
    EXPECT_FLOAT_EQ(a.X(), (1.f / 3.f) / 0.5f);
    EXPECT_TRUE(a.anim.IsPlaying());
}

TEST(AnimationStatePlayer, SpeedScalesTimeLayersStackAndUnknownStatesAreIgnored) {
    TestWorld t;
    SceneObject& marker = t.scene().CreateObject("Marker");
    auto& player = marker.AddComponent<engine::AnimationStatePlayer>();
    player.AddState(Clip("idle", 0.f, 1.f, 1.f, WrapMode::Loop));
    auto scaleUp = std::make_shared<AnimationClip>();
    scaleUp->name = "grow";
    scaleUp->tracks.push_back({"", AnimatedProperty::ScaleX, {{0.f, 1.f}, {1.f, 3.f}}});
    player.AddState(scaleUp);
    t.RunFrames(1);

    // At half speed 30 frames give 0.25 s of state time: x goes to 0.25 and the scale to 1 + 2 *
    // 0.25 = 1.5. The two layers animate different properties, so both results can be read side by
    // side.
    player.speed = 0.5f;
    player.Play("idle", 0);
    player.Play("grow", 1);
    t.RunFrames(30);
    EXPECT_EQ(player.CurrentState(0), "idle");
    EXPECT_EQ(player.CurrentState(1), "grow");
    EXPECT_FLOAT_EQ(marker.transform().LocalPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(marker.transform().LocalScale().x, 1.5f);

    player.speed = 2.f;
    // Both states now stand at 1.25 s. The loop maps that back to 0.25, while grow stays at its
    // last key.
    t.RunFrames(30);  // 1 s more of state time: idle wraps, grow holds its end
    EXPECT_FLOAT_EQ(marker.transform().LocalPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(marker.transform().LocalScale().x, 3.f);

    // Neither an unknown state nor a negative layer disturbs what plays on layer 0; each logs one
    // line. Asking for a layer nobody has used gives an empty name.
    player.Play("jump");
    player.Play("idle", -1);
    EXPECT_EQ(player.CurrentState(0), "idle");
    EXPECT_EQ(player.CurrentState(5), "");
    EXPECT_EQ(t.log.Count("'jump'"), 1u);
    EXPECT_EQ(t.log.Count("layer -1"), 1u);
}

}  // namespace
