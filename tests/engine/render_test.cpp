/*
 * Checks sorting layer names, sprite bounds, camera coordinates, trails and particle effects by
 * comparing engine state with numbers worked out by hand. Tests that need a scene build a fresh
 * TestWorld, attach a component to an object and advance time with RunFrames, where one frame is
 * 1/60 s. Lifetimes and rates are therefore picked to fall on, or just beside, a known frame
 * count, and changing one usually means recounting the frames. The particle tests share the Effect
 * fixture, which applies settings before the first frame; the test on random draws builds its own
 * worlds through FirstBurst.
 */
#include "platform/render.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "common/test_world.h"

namespace {

using engine::Color;
using engine::ParticleSystem;
using engine::Rect;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::VectorShape;

// Compares with a small tolerance because edges such as -1.1 or 5.2 come from float sums that are
// not exact. A failure is reported at these lines, not at the caller, so callers that loop should
// add a SCOPED_TRACE.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-5f);
    EXPECT_NEAR(r.y, y, 1e-5f);
    EXPECT_NEAR(r.width, w, 1e-5f);
    EXPECT_NEAR(r.height, h, 1e-5f);
}

TEST(SortingLayers, NamesAndIdsRoundTripAndUnknownsAreMarked) {
    // An id is an index into kSortingLayers. The round trip also requires distinct names: of two
    // equal ones, at least one id could not come back.
    for (int id = 0; id < static_cast<int>(engine::kSortingLayers.size()); ++id) {
        EXPECT_EQ(engine::SortingLayerId(engine::SortingLayerName(id)), id);
    }
    EXPECT_EQ(engine::SortingLayerId("Effects"), 4);
    // Lookup is case sensitive, and an unknown name gives -1. In the other direction an id outside
    // the list gives an empty name.
    EXPECT_EQ(engine::SortingLayerId("effects"), -1);
    EXPECT_EQ(engine::SortingLayerName(-1), "");
    EXPECT_EQ(engine::SortingLayerName(6), "");
}

// Fills only the fields that several kinds share; radius, paths, points and stroke widths are left
// at their defaults for the caller to set.
VectorShape Shape(VectorShape::Kind kind, Vec2 center = {}, Vec2 size = {}) {
    VectorShape shape;
    shape.kind = kind;
    shape.center = center;
    shape.size = size;
    return shape;
}

// A stroke is centred on its edge, so it widens the bounds by half its width on each side. The
// expected rectangles are x, y, width, height, with x and y at the lowest corner.
TEST(SpriteBounds, EveryShapeKindCountsItsStrokes) {
    struct Case {
        const char* what;
        VectorShape shape;
        Rect expected;
    };
    VectorShape polygon = Shape(VectorShape::Kind::Polygon);
    // Both paths count: together they span x from -1 to 4 and y from 0 to 5. The outline of 0.2
    // adds 0.1 per side, giving -1.1, -0.1 and a size of 5.2 by 5.2.
    polygon.paths = {{{0, 0}, {4, 0}, {2, 3}}, {{-1, 1}, {0, 2}, {-0.5f, 5}}};
    polygon.outline = Color{};
    polygon.outlineWidth = 0.2f;
    VectorShape fillOnly = polygon;
    fillOnly.outline.reset();  // a width without an outline colour draws nothing
    VectorShape circle = Shape(VectorShape::Kind::Circle, {1, 2});
    circle.radius = 0.5f;
    VectorShape rect = Shape(VectorShape::Kind::Rectangle, {0, 0}, {2, 1});
    // Rounding the corners does not shrink the box. The 2 by 1 rectangle reaches from -1 to 1 and
    // -0.5 to 0.5, and half of the 0.4 outline makes it 2.4 by 1.4.
    rect.cornerRadius = 0.3f;
    rect.outline = Color{};
    rect.outlineWidth = 0.4f;
    VectorShape line = Shape(VectorShape::Kind::Polyline);
    line.points = {{0, 0}, {3, 1}};
    // A polyline is widened by its own lineWidth and needs no outline colour: half of 0.5 turns
    // the 3 by 1 extent into 3.5 by 1.5.
    line.lineWidth = 0.5f;
    const Case cases[] = {
        {"polygon, two paths, outline", polygon, {-1.1f, -0.1f, 5.2f, 5.2f}},
        {"polygon without outline colour", fillOnly, {-1.f, 0.f, 5.f, 5.f}},
        {"circle", circle, {0.5f, 1.5f, 1.f, 1.f}},
        {"rounded rectangle, outline", rect, {-1.2f, -0.7f, 2.4f, 1.4f}},
        {"polyline", line, {-0.25f, -0.25f, 3.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        // Names the failing case, since the expectations sit in a helper shared by every row.
        SCOPED_TRACE(c.what);
        engine::Sprite sprite;
        sprite.shapes = {c.shape};
        ExpectRect(sprite.LocalBounds(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }

    // Several shapes give the union of their boxes. The line covers y from -0.25 to 1.25 and the
    // circle reaches up to 2.5, so the height is 2.75, while the line alone sets the width.
    engine::Sprite both;
    both.shapes = {circle, line};
    ExpectRect(both.LocalBounds(), -0.25f, -0.25f, 3.5f, 2.75f);
    // A sprite without shapes or image has an empty rectangle at the origin, not an inverted or
    // infinite one.
    ExpectRect(engine::Sprite{}.LocalBounds(), 0, 0, 0, 0);
}

// The pivot is a fraction of the image size measured from the lower left, and the point it picks
// lands on the origin. The corner is thus minus pivot times size: the default centre gives (-1,
// -2) for a 2 by 4 image, and (0, 1) gives (0, -4).
TEST(SpriteBounds, ImagesArePlacedByTheirPivot) {
    engine::Sprite image;
    image.imagePath = "sprites/star.png";
    image.imageSize = {2.f, 4.f};
    ExpectRect(image.LocalBounds(), -1.f, -2.f, 2.f, 4.f);
    image.pivot = {0.f, 1.f};  // top left corner at the origin
    ExpectRect(image.LocalBounds(), 0.f, -4.f, 2.f, 4.f);
}

TEST(SpriteRendererBounds, FollowTheWholeTransformChainAndHaveNoDepth) {
    TestWorld t;
    SceneObject& parent = t.scene().CreateObject("Parent");
    parent.transform().SetLocalPosition({10.f, 0.f, 3.f});
    parent.transform().SetLocalScale({2.f, 2.f, 1.f});
    SceneObject& child = parent.CreateChild("Child");
    child.transform().SetLocalPosition({1.f, 1.f, 0.f});
    child.transform().SetLocalRotation(engine::Quaternion::FromZDegrees(90.f));
    auto& renderer = child.AddComponent<engine::SpriteRenderer>();

    // Without a sprite the bounds shrink to the object's world position: the parent's (10, 0, 3)
    // plus the child's (1, 1, 0) doubled by the parent's scale is (12, 2, 3).
    engine::Bounds none = renderer.WorldBounds();
    EXPECT_EQ(none.center, Vec3(12.f, 2.f, 3.f));
    EXPECT_EQ(none.size, Vec3());

    auto sprite = std::make_shared<engine::Sprite>();
    sprite->shapes = {Shape(VectorShape::Kind::Rectangle, {1.f, 0.f}, {2.f, 1.f})};
    renderer.sprite = sprite;
    // Local x [0, 2], y [-0.5, 0.5]; turned a quarter: x [-0.5, 0.5], y [0, 2]; doubled and moved.
    const engine::Bounds b = renderer.WorldBounds();
    // Doubling gives x from -1 to 1 and y from 0 to 4; moving by (12, 2) gives 11 to 13 and 2 to
    // 6. The centre is thus (12, 4), which is not the object's own position, because the shape is
    // off centre.
    EXPECT_EQ(b.center, Vec3(12.f, 4.f, 3.f));
    EXPECT_EQ(b.size, Vec3(2.f, 4.f, 0.f));
}

TEST(CameraConversion, ScreenAndWorldMapOntoEachOtherAroundTheCamera) {
    TestWorld t;
    t.world.SetScreenSize(720.f, 1280.f);
    SceneObject& eye = t.scene().CreateObject("Camera");
    eye.transform().SetLocalPosition({3.f, -2.f, -10.f});
    auto& camera = eye.AddComponent<engine::Camera>();
    // This is half the visible height in world units; the width follows from the screen's aspect
    // ratio.
    camera.orthographicSize = 8.f;

    EXPECT_EQ(camera.PixelWidth(), 720.f);
    EXPECT_EQ(camera.PixelHeight(), 1280.f);
    // 1280 px show 16 units: 80 px per unit; the view is 9 units wide.
    EXPECT_EQ(camera.ScreenToWorldPoint({360.f, 640.f, 0.f}), Vec3(3.f, -2.f, 0.f));
    // Pixel (0, 0) is the lower left corner: 3 - 360 / 80 = -1.5 and -2 - 640 / 80 = -10. The
    // screen z of 5 is ignored, and the result lies on the plane z = 0, not at the camera's depth.
    EXPECT_EQ(camera.ScreenToWorldPoint({0.f, 0.f, 5.f}), Vec3(-1.5f, -10.f, 0.f));
    EXPECT_EQ(camera.ScreenToWorldPoint({720.f, 1280.f, 0.f}), Vec3(7.5f, 6.f, 0.f));
    // One unit right of and above the camera is 80 px from the screen centre on both axes: 360 +
    // 80 and 640 + 80.
    EXPECT_EQ(camera.WorldToScreenPoint({4.f, -1.f, 0.f}), Vec3(440.f, 720.f, 0.f));
    const Vec3 screen{123.f, 987.f, 0.f};
    EXPECT_EQ(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen);

    camera.orthographicSize = 0.f;  // a degenerate view must not produce infinities
    // With no visible height there is no scale to divide by, so the point falls back to the middle
    // of the screen.
    EXPECT_EQ(camera.WorldToScreenPoint({4.f, -1.f, 0.f}), Vec3(360.f, 640.f, 0.f));
}

// A camera is ruled out by an inactive object, by being disabled or by isMain being false. Each of
// the three has just one of these, so dropping any single check would make the second lookup
// return a camera.
TEST(CameraConversion, FindMainSkipsHiddenDisabledAndSecondaryCameras) {
    TestWorld t;
    EXPECT_EQ(engine::Camera::FindMain(t.world), nullptr);
    SceneObject& hidden = t.scene().CreateObject("Hidden");
    hidden.AddComponent<engine::Camera>();
    hidden.SetActive(false);
    t.scene().CreateObject("Off").AddComponent<engine::Camera>().SetEnabled(false);
    t.scene().CreateObject("Ui").AddComponent<engine::Camera>().isMain = false;
    EXPECT_EQ(engine::Camera::FindMain(t.world), nullptr);
    // The camera that counts sits on a child, so the search has to go below the root objects.
    auto& main = t.scene().CreateObject("Rig").CreateChild("Main").AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::FindMain(t.world), &main);
}

// A point is added when the object is at least minVertexDistance away from the last stored point,
// and removed once its age passes `time`. Five frames are 0.083 s and six are 0.1 s, so 0.09 lies
// clear of rounding at either end.
TEST(Trail, AddsPointsAsItMovesAndDropsThemOnceTheyAreOld) {
    TestWorld t;
    SceneObject& pen = t.scene().CreateObject("Pen");
    auto& trail = pen.AddComponent<engine::TrailRenderer>();
    trail.time = 0.09f;  // a point goes in its sixth frame
    trail.minVertexDistance = 0.5f;
    t.RunFrames(1);
    ASSERT_EQ(trail.Points().size(), 1u);

    pen.transform().SetLocalPosition({0.3f, 0.f, 0.f});  // too close to the last point
    t.RunFrames(1);
    EXPECT_EQ(trail.Points().size(), 1u);
    // The distance is measured from the last stored point at 0, not from the previous frame's 0.3;
    // otherwise this second step of 0.3 would be too short as well.
    pen.transform().SetLocalPosition({0.6f, 0.f, 0.f});
    t.RunFrames(1);
    ASSERT_EQ(trail.Points().size(), 2u);
    EXPECT_EQ(trail.Points()[1].position, Vec3(0.6f, 0.f, 0.f));
    EXPECT_NEAR(trail.Points()[0].age, 2.f / 60.f, 1e-6f);
    EXPECT_EQ(trail.Points()[1].age, 0.f);

    // Turning emission off stops new points, even for the jump to x = 5, but ageing goes on. After
    // 4 frames the second point is 4/60 = 0.067 s old and stays; two more frames bring it to 0.1 s
    // and it goes too.
    trail.emitting = false;
    pen.transform().SetLocalPosition({5.f, 0.f, 0.f});
    t.RunFrames(4);  // the first point is 6 frames old now
    ASSERT_EQ(trail.Points().size(), 1u);
    EXPECT_EQ(trail.Points()[0].position, Vec3(0.6f, 0.f, 0.f));
    t.RunFrames(2);
    EXPECT_TRUE(trail.Points().empty());

    trail.emitting = true;
    t.RunFrames(1);
    EXPECT_EQ(trail.Points().size(), 1u);
    trail.Clear();
    EXPECT_TRUE(trail.Points().empty());
}

/// A particle effect on an object of the scene, with settings chosen per test.
struct Effect {
    // The order of these members matters: the object is created in this world, and the constructor
    // then adds the component to that object.
    TestWorld t;
    SceneObject& object = t.scene().CreateObject("Confetti");
    ParticleSystem& ps;

    explicit Effect(const ParticleSystem::Settings& s) : ps(object.AddComponent<ParticleSystem>()) {
        // The component already exists when the settings arrive, so they must be in place before
        // the first frame runs, which is when playOnAwake takes effect.
        ps.settings = s;
    }
};

// A cycle of 0.5 s is 30 frames and emits 7 at its start plus 10 * 0.5 = 5 over its length. The 10
// s lifetime keeps every particle alive, so the count is the total emitted so far.
TEST(Particles, BurstsStartEveryCycleAndTheRateIsExact) {
    Effect e(
        {.duration = 0.5f, .looping = true, .rateOverTime = 10.f, .burstCount = 7, .startLifetime = 10.f});
    e.t.RunFrames(1);
    e.ps.Play();
    e.t.RunFrames(1);  // the first frame of a cycle: only its burst
    EXPECT_EQ(e.ps.Particles().size(), 7u);
    e.t.RunFrames(29);  // 0.5 s: the rate's 5, and the next cycle's burst at once
    EXPECT_EQ(e.ps.Particles().size(), 7u + 5u + 7u);
    e.t.RunFrames(30);
    EXPECT_EQ(e.ps.Particles().size(), 2u * (7u + 5u) + 7u);
    EXPECT_TRUE(e.ps.IsEmitting());
}

TEST(Particles, OneCycleEndsEmissionAndPlayingEndsWithTheLastParticle) {
    Effect e({.duration = 0.25f, .rateOverTime = 40.f, .burstCount = 3, .startLifetime = 0.51f});
    e.t.RunFrames(1);
    e.ps.Play();
    e.t.RunFrames(1);
    // A restart here would bring a second burst and break the count of 13 below: 3 from the burst
    // and 40 * 0.25 = 10 from the rate.
    e.ps.Play();  // already emitting: does not restart the cycle
    e.t.RunFrames(15);
    EXPECT_FALSE(e.ps.IsEmitting());
    EXPECT_TRUE(e.ps.IsPlaying());
    EXPECT_EQ(e.ps.Particles().size(), 3u + 10u);
    // The last ones were born at 0.25 s (frame 15) and go in their 31st frame.
    e.t.RunFrames(29);
    // A lifetime of 0.51 s is 30.6 frames, so particles last through their 30th frame and go in
    // the 31st. The odd 0.01 keeps the limit from falling exactly on a frame.
    EXPECT_TRUE(e.ps.IsPlaying());
    e.t.RunFrames(1);
    EXPECT_FALSE(e.ps.IsPlaying());
}

TEST(Particles, StopLetsParticlesLiveOnAndClearRemovesThem) {
    Effect e({.looping = true, .rateOverTime = 45.f, .startLifetime = 1.f});
    e.t.RunFrames(1);
    e.ps.Play();
    e.t.RunFrames(10);
    e.ps.Stop();
    const size_t alive = e.ps.Particles().size();
    // Only whole particles are emitted; the half that is still due after ten frames is not rounded
    // up.
    EXPECT_EQ(alive, 7u);  // 7.5 due after 1/6 s
    e.t.RunFrames(5);
    EXPECT_EQ(e.ps.Particles().size(), alive);
    // Stop ends emission only. The effect counts as playing while particles remain, so Clear after
    // Stop ends it at once, with no frame in between.
    EXPECT_TRUE(e.ps.IsPlaying());
    e.ps.Clear();
    EXPECT_FALSE(e.ps.IsPlaying());
}

// The burst alone asks for 50, and the rate for 10 more per frame. Nothing dies within 20 frames
// of a 5 s life, so only the cap can hold the count at 30.
TEST(Particles, TheCapHoldsWhileEmitting) {
    Effect e(
        {.looping = true, .rateOverTime = 600.f, .burstCount = 50, .startLifetime = 5.f, .maxParticles = 30});
    e.t.RunFrames(1);
    e.ps.Play();
    e.t.RunFrames(20);
    EXPECT_EQ(e.ps.Particles().size(), 30u);
}

TEST(Particles, StartOnTheDiscMovingOutwardsWithinTheSpeedRangeThenFall) {
    Effect e({.burstCount = 100,
              .startLifetime = 2.f,
              .startSpeedMin = 2.f,
              .startSpeedMax = 3.f,
              .gravity = 6.f,
              .shapeRadius = 0.5f});
    e.object.transform().SetLocalPosition({4.f, 5.f, 1.f});
    e.t.RunFrames(1);
    e.ps.Play();
    e.t.RunFrames(1);
    ASSERT_EQ(e.ps.Particles().size(), 100u);
    std::vector<Vec2> velocities;
    // Each starts at the opposite end of the range, so the first speed read can replace either of
    // them.
    float lowest = 3.f, highest = 2.f;
    for (const auto& p : e.ps.Particles()) {
        const Vec2 offset = p.position.xy() - Vec2{4.f, 5.f};
        // This holds because particles are not moved or pulled down in the frame of their birth;
        // one step of gravity would already alter the vertical speed by 6 / 60 = 0.1.
        EXPECT_LE(offset.Magnitude(), 0.5f + 1e-5f);
        EXPECT_EQ(p.position.z, 1.f);
        const float speed = p.velocity.Magnitude();
        lowest = std::min(lowest, speed);
        highest = std::max(highest, speed);
        // Outwards: the velocity points the way the particle sits from the centre.
        if (offset.Magnitude() > 0.01f) {
            // The dot product is the two lengths times the cosine of the angle between them, so
            // this allows about 8 degrees. Offsets near zero are skipped, as their direction is
            // mostly rounding error.
            EXPECT_GT(offset.x * p.velocity.x + offset.y * p.velocity.y, 0.99f * offset.Magnitude() * speed);
        }
        velocities.push_back(p.velocity);
    }
    EXPECT_GE(lowest, 2.f);
    EXPECT_LE(highest, 3.f);
    EXPECT_LT(lowest, 2.2f);  // the range is used, not one value
    EXPECT_GT(highest, 2.8f);

    // Copied by value, like the velocities, because the next frame changes the particles.
    const Vec3 before = e.ps.Particles()[0].position;
    e.object.transform().SetLocalPosition({-40.f, 0.f, 0.f});  // particles stay in the world
    e.t.RunFrames(1);
    const auto& p = e.ps.Particles()[0];
    const float dt = 1.f / 60.f;
    EXPECT_NEAR(p.velocity.x, velocities[0].x, 1e-5f);
    // Gravity changes the velocity first, and the position then moves by the new velocity.
    // Swapping the two steps would shift y by 0.1 / 60 = 0.0017, well beyond the tolerance.
    EXPECT_NEAR(p.velocity.y, velocities[0].y - 6.f * dt, 1e-5f);
    EXPECT_NEAR(p.position.x, before.x + p.velocity.x * dt, 1e-5f);
    EXPECT_NEAR(p.position.y, before.y + p.velocity.y * dt, 1e-5f);
}

TEST(Particles, SizeAndColourFollowTheirLife) {
    Effect e({.burstCount = 1,
              .startLifetime = 1.f,
              .startSize = 0.4f,
              .endSize = 0.f,
              .startColor = {1.f, 0.f, 0.f, 1.f},
              .endColor = {0.f, 0.f, 1.f, 0.f}});
    e.t.RunFrames(1);
    e.ps.Play();
    e.t.RunFrames(31);  // 30 frames after its birth
    ASSERT_EQ(e.ps.Particles().size(), 1u);
    const auto& p = e.ps.Particles()[0];
    // At 0.5 s of a 1 s life both blends are halfway: the size is between 0.4 and 0, and red fades
    // out as blue comes in, with alpha falling alongside.
    EXPECT_NEAR(e.ps.SizeOf(p), 0.2f, 1e-5f);
    const Color c = e.ps.ColorOf(p);
    EXPECT_NEAR(c.r, 0.5f, 1e-5f);
    EXPECT_NEAR(c.b, 0.5f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
}

TEST(Particles, PlayOnAwakePlaysAtStartAndOnEveryLaterEnable) {
    Effect e({.playOnAwake = true, .burstCount = 4, .startLifetime = 0.1f});
    e.t.RunFrames(1);
    EXPECT_EQ(e.ps.Particles().size(), 4u);
    // One second outlasts the cycle and the 0.1 s lives, so the effect has ended by itself before
    // the object is switched off and on. The restart then shows without running a frame.
    e.t.RunFrames(60);
    EXPECT_FALSE(e.ps.IsPlaying());
    e.object.SetActive(false);
    e.object.SetActive(true);
    EXPECT_TRUE(e.ps.IsEmitting());
}

// Equal minimum and maximum speeds give each piece a speed of 3, which leaves drag as the only
// thing that changes it.
TEST(Particles, ConfettiTakesATintTurnsAndIsSlowedByDrag) {
    const std::vector<Color> tints = {{1.f, 0.f, 0.f, 1.f}, {0.f, 1.f, 0.f, 1.f}, {0.f, 0.f, 1.f, 1.f}};
    Effect e({.burstCount = 60,
              .startLifetime = 1.f,
              .startSpeedMin = 3.f,
              .startSpeedMax = 3.f,
              .startColor = {1.f, 1.f, 1.f, 1.f},
              .endColor = {1.f, 1.f, 1.f, 0.f},
              .drag = 1.5f,
              .shape = ParticleSystem::Shape::Confetti,
              .startSpin = 90.f,
              .tints = tints});
    e.t.RunFrames(1);
    e.ps.Play();
    e.t.RunFrames(1);
    ASSERT_EQ(e.ps.Particles().size(), 60u);
    // A copy of the newborn state for the comparison below. Pairing by index works because no
    // particle dies within 30 frames of a 60 frame life.
    std::vector<ParticleSystem::Particle> born(e.ps.Particles().begin(), e.ps.Particles().end());
    std::set<int> seen;
    for (const auto& p : born) {
        const auto tint = std::find(tints.begin(), tints.end(), p.tint);
        ASSERT_NE(tint, tints.end());
        seen.insert(static_cast<int>(tint - tints.begin()));
        EXPECT_GE(p.rotation, 0.f);
        EXPECT_LT(p.rotation, 360.f);
        EXPECT_LE(std::fabs(p.spin), 90.f);
    }
    EXPECT_EQ(seen.size(), 3u) << "every tint is drawn";

    e.t.RunFrames(30);  // half its life: the gradient's alpha is halved, the tint stays
    const float dt = 1.f / 60.f;
    for (size_t i = 0; i < born.size(); ++i) {
        const auto& p = e.ps.Particles()[i];
        const Color c = e.ps.ColorOf(p);
        // The tint multiplies the gradient: its white start and end leave the tint's red as it is,
        // and only alpha fades.
        EXPECT_EQ(c.r, p.tint.r);
        EXPECT_NEAR(c.a, 0.5f, 1e-5f);
        // Rotation runs on without wrapping at 360: a piece born at 350 with a spin of 90 would
        // stand at 395 after half a second.
        EXPECT_NEAR(p.rotation, born[i].rotation + 30.f * dt * born[i].spin, 1e-3f);
        // Drag is applied once per frame as a factor of 1 - 1.5 / 60 = 0.975. Thirty frames leave
        // 0.468 of the speed, about 1.40.
        EXPECT_NEAR(p.velocity.Magnitude(), 3.f * std::pow(1.f - 1.5f * dt, 30.f), 1e-4f);
    }
}

// Returns the velocities of one burst of five from a new world, so calls share no state. A sibling
// is created first and pushes the effect to the next place among the root objects.
std::vector<Vec2> FirstBurst(const char* name, const char* sibling = nullptr) {
    TestWorld t;
    if (sibling) t.scene().CreateObject(sibling);
    auto& ps = t.scene().CreateObject(name).AddComponent<ParticleSystem>();
    ps.settings.burstCount = 5;
    ps.settings.startLifetime = 1.f;
    ps.Play();
    t.RunFrames(1);
    std::vector<Vec2> v;
    for (const auto& p : ps.Particles()) v.push_back(p.velocity);
    return v;
}

TEST(Particles, DrawsDependOnlyOnWhereTheEffectSitsAndNeverOnTheSharedSource) {
    const auto first = FirstBurst("Sparks");
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(FirstBurst("Sparks"), first);
    EXPECT_NE(FirstBurst("Smoke"), first);
    EXPECT_NE(FirstBurst("Sparks", "Before"), first);  // another place among the roots

    TestWorld t;
    // The seed must be the one TestWorld gives its own source. Both generators then agree on the
    // next value only if the burst of 50 took nothing from the shared one.
    engine::SeededRandom reference{7};
    auto& ps = t.scene().CreateObject("Sparks").AddComponent<ParticleSystem>();
    ps.settings.burstCount = 50;
    ps.Play();
    t.RunFrames(1);
    EXPECT_EQ(t.random.Range(0, 1 << 30), reference.Range(0, 1 << 30));
}

}  // namespace
