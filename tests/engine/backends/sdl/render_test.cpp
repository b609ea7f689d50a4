// The renderer on small scenes: where sprites land, their order, holes, UI fades and effects, texts,
// trails and particles — checked by regions and colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "draw_world.h"
#include "platform/transition_effect.h"
#include "platform/ui.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr Color kRed{0.9f, 0.1f, 0.1f, 1.f};
constexpr Color kBlue{0.1f, 0.2f, 0.9f, 1.f};
constexpr Color kGreen{0.1f, 0.8f, 0.2f, 1.f};

engine::SpriteRenderer& AddSprite(DrawWorld& w, const char* name, Vec3 at, engine::SpritePtr sprite,
                                  int layer = 1, int order = 0) {
    engine::SceneObject& o = w.scene().CreateObject(name);
    o.transform().SetPosition(at);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingLayerId = layer;
    r.sortingOrder = order;
    return r;
}

// The camera shows 16 units over 1280 pixels, 80 to the unit, and looks at (2, 1), so the square's
// centre at (3, 2) falls 80 pixels from the middle of the screen on both axes. The counts at the
// end hold for 720 by 1280 pixels, hence the size asserts.
TEST(Render, ASpriteIsDrawnWhereTheCameraSaysAndNowhereElse) {
    DrawWorld w;
    engine::Camera& camera = w.AddCamera({2.f, 1.f, -10.f}, 8.f);
    engine::SpriteRenderer& r =
        AddSprite(w, "Square", {3.f, 2.f, 0.f}, PolygonSprite({SquarePath(0.5f)}, kRed));
    r.transform().SetLocalRotation(engine::Quaternion::FromZDegrees(45.f));
    w.RunFrames(1);
    ASSERT_EQ(w.Width(), 720);
    ASSERT_EQ(w.Height(), 1280);
    const Vec3 centre = camera.WorldToScreenPoint({3.f, 2.f, 0.f});
    EXPECT_TRUE(w.At(centre.xy()).Near(kRed)) << w.At(centre.xy());
    // Turned by 45 degrees, the square reaches 0.7 units along the axes but its old corner is empty.
    const Vec3 tip = camera.WorldToScreenPoint({3.f + 0.65f, 2.f, 0.f});
    const Vec3 corner = camera.WorldToScreenPoint({3.f + 0.45f, 2.f + 0.45f, 0.f});
    // A square of half side 0.5 turned by 45 degrees covers the points where |x| + |y| is at most
    // 0.707. The tip at 0.65 is inside, the corner at 0.45 + 0.45 = 0.9 is not. An unturned square
    // would give the opposite at both points, so a lost rotation fails twice.
    EXPECT_TRUE(w.At(tip.xy()).Near(kRed)) << w.At(tip.xy());
    EXPECT_TRUE(w.At(corner.xy()).Near(camera.background)) << w.At(corner.xy());
    EXPECT_TRUE(w.At(10.f, 10.f).Near(camera.background));
    // Turning keeps the area at 6400 pixels. The bounds, 5760 and 7040, leave room for mixed
    // pixels along the slanted edges and still catch a wrong size or a second copy.
    EXPECT_GT(w.Count({0, 0, 720, 1280}, kRed), 80 * 80 * 9 / 10);  // 80 pixels per unit at this camera
    EXPECT_LT(w.Count({0, 0, 720, 1280}, kRed), 80 * 80 * 11 / 10);
}

TEST(Render, SpritesDrawByLayerThenOrderThenHierarchy) {
    struct Case {
        const char* name;
        int firstLayer, firstOrder, secondLayer, secondOrder;
        Color expected;  // the first sprite is red, the second (later in the hierarchy) blue
    };
    // The last two cases set layer against order: order 99 on layer 1 loses to 0 on layer 2, and
    // 50 on layer 0 loses to -50 on layer 5.
    const Case cases[] = {
        {"equal: later in the hierarchy on top", 1, 0, 1, 0, kBlue},
        {"higher order on top", 1, 5, 1, 2, kRed},
        {"later layer beats a higher order", 2, 0, 1, 99, kRed},
        {"layer by id, not by name order", 0, 50, 5, -50, kBlue},
    };
    for (const Case& c : cases) {
        DrawWorld w;
        engine::Camera& camera = w.AddCamera();
        AddSprite(w, "First", {}, PolygonSprite({SquarePath(1.f)}, kRed), c.firstLayer, c.firstOrder);
        AddSprite(w, "Second", {0.5f, 0.f, 0.f}, PolygonSprite({SquarePath(1.f)}, kBlue), c.secondLayer,
                  c.secondOrder);
        w.RunFrames(1);
        // The first square spans x from -1 to 1, the second from -0.5 to 1.5. They share -0.5 to
        // 1, and 0.25 is the middle of that.
        const Vec2 overlap = camera.WorldToScreenPoint({0.25f, 0.f, 0.f}).xy();
        EXPECT_TRUE(w.At(overlap).Near(c.expected)) << c.name << ": " << w.At(overlap);
    }
}

// The second contour lies inside the first and cuts the hole, so fill is left only between 1 and 2
// units from the centre, where the probes at 1.5 look. The fill is white: multiplied by the tint
// it must give the tint itself.
TEST(Render, HolesStayEmptyAndTintsMultiply) {
    DrawWorld w;
    engine::Camera& camera = w.AddCamera();
    engine::SpriteRenderer& r =
        AddSprite(w, "Frame", {}, PolygonSprite({SquarePath(2.f), SquarePath(1.f)}, {1.f, 1.f, 1.f, 1.f}));
    r.color = kGreen;
    w.RunFrames(1);
    EXPECT_TRUE(w.At(camera.WorldToScreenPoint({0.f, 0.f, 0.f}).xy()).Near(camera.background));
    EXPECT_TRUE(w.At(camera.WorldToScreenPoint({1.5f, 0.f, 0.f}).xy()).Near(kGreen));
    EXPECT_TRUE(w.At(camera.WorldToScreenPoint({0.f, -1.5f, 0.f}).xy()).Near(kGreen));
}

TEST(Render, OutlinesAreSolidAlongTheirWholePath) {
    // A ring of gentle turns, as the outlines of the level art are: every pixel near its path is
    // drawn, from the texture and as triangles alike.
    for (const bool textures : {true, false}) {
        DrawWorld w;
        engine::Camera& camera = w.AddCamera();
        w.backend->Drawing().SetSpriteTextures(textures);
        auto sprite = std::make_shared<engine::Sprite>();
        engine::VectorShape ring;
        ring.kind = engine::VectorShape::Kind::Circle;
        ring.radius = 3.f;
        ring.outline = kBlue;
        ring.outlineWidth = 0.1f;  // 8 pixels at this camera
        sprite->shapes.push_back(ring);
        AddSprite(w, "Ring", {}, sprite);
        w.RunFrames(3);  // the texture is made the second frame and drawn from the third
        const Vec2 centre = camera.WorldToScreenPoint({}).xy();
        const float radius = 3.f * 80.f;
        int holes = 0;
        for (int y = static_cast<int>(centre.y - radius) - 4; y <= static_cast<int>(centre.y + radius) + 4;
             ++y) {
            for (int x = static_cast<int>(centre.x - radius) - 4;
                 x <= static_cast<int>(centre.x + radius) + 4; ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5f - centre.x,
                                           static_cast<float>(y) + 0.5f - centre.y);
                // The outline reaches 4 pixels to either side of the path, which runs 240 pixels
                // from the centre. Only pixels within 2.5 of it are judged, so mixed pixels at the
                // edge do not count as holes.
                if (std::fabs(d - radius) < 2.5f &&
                    !w.At(static_cast<float>(x), static_cast<float>(y)).Near(kBlue))
                    ++holes;
            }
        }
        EXPECT_EQ(holes, 0) << (textures ? "from the texture" : "as triangles");
    }
}

// A full-screen canvas holding one image of `size` canvas units at the centre.
struct UiScene {
    // Borrowed from the scene of the DrawWorld given to AddPanel; use them only while it lives.
    engine::SceneObject* canvas;
    engine::SceneObject* panel;
    engine::Image* image;
};

UiScene AddPanel(DrawWorld& w, Vec2 size, Color color) {
    engine::SceneObject& canvas = w.scene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& panel = canvas.CreateChild("Panel");
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.sizeDelta = size;
    auto& image = panel.AddComponent<engine::Image>();
    image.color = color;
    return {&canvas, &panel, &image};
}

TEST(Render, FadeGroupsAndTransitionEffectsShapeWhatTheUiDraws) {
    DrawWorld w;
    engine::Camera& camera = w.AddCamera();
    UiScene ui = AddPanel(w, {400.f, 400.f}, kRed);
    auto& group = ui.canvas->AddComponent<engine::FadeGroup>();
    const Vec2 centre{360.f, 640.f};

    // The group sits on the canvas and the image on its child, so this also shows that the alpha
    // reaches down the hierarchy.
    group.alpha = 0.f;
    w.RunFrames(1);
    EXPECT_EQ(w.Count({0, 0, 720, 1280}, camera.background, 1), 720 * 1280) << "alpha 0 draws nothing";

    group.alpha = 0.5f;
    w.RunFrames(1);
    const Color half{(kRed.r + camera.background.r) * 0.5f, (kRed.g + camera.background.g) * 0.5f,
                     (kRed.b + camera.background.b) * 0.5f, 1.f};
    EXPECT_TRUE(w.At(centre).Near(half)) << w.At(centre);

    // Back to full before the effect comes in, or both would thin the panel and the half colour
    // below would be missed.
    group.alpha = 1.f;
    auto& effect = ui.panel->AddComponent<engine::TransitionEffect>();
    effect.SetEffectFactor(0.5f);  // half the size about the pivot, half the alpha
    w.RunFrames(1);
    EXPECT_TRUE(w.At(centre).Near(half)) << w.At(centre);
    // 400 units at half size are 200, so the panel now ends 100 pixels from the centre: 90 is
    // inside, 110 is not.
    EXPECT_TRUE(w.At(centre.x + 90.f, centre.y).Near(half));
    EXPECT_TRUE(w.At(centre.x + 110.f, centre.y).Near(camera.background)) << w.At(centre.x + 110.f, centre.y);

    effect.SetEffectFactor(0.f);
    w.RunFrames(1);
    EXPECT_EQ(w.Count({0, 0, 720, 1280}, camera.background, 1), 720 * 1280);
}

// The red panel reaches 100 pixels from the centre, the blue one 150 and the green sprite 480, so
// the probes at 0, 125 and 200 see one each and the corner sees the background. The sprite's high
// layer and order must not lift it over a canvas, and hierarchy alone would put blue over red.
TEST(Render, UiDrawsOverTheWorldAndCanvasesBySortOrder) {
    DrawWorld w;
    engine::Camera& camera = w.AddCamera();
    AddSprite(w, "Big", {}, PolygonSprite({SquarePath(6.f)}, kGreen), 5, 100);
    UiScene front = AddPanel(w, {200.f, 200.f}, kRed);
    front.canvas->GetComponent<engine::Canvas>()->sortOrder = 10;
    UiScene back = AddPanel(w, {300.f, 300.f}, kBlue);  // later in the hierarchy, lower sort order
    w.RunFrames(1);
    EXPECT_TRUE(w.At(360.f, 640.f).Near(kRed)) << w.At(360.f, 640.f);
    EXPECT_TRUE(w.At(360.f + 125.f, 640.f).Near(kBlue));
    EXPECT_TRUE(w.At(360.f + 200.f, 640.f).Near(kGreen));
    EXPECT_TRUE(w.At(5.f, 5.f).Near(camera.background));
    (void)back;
}

TEST(Render, TextIsDrawnInsideItsRectangleInItsColour) {
    DrawWorld w;
    engine::Camera& camera = w.AddCamera();
    engine::SceneObject& canvas = w.scene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    const char* const texts[] = {"Level 12", "レベル 12"};
    float y = 900.f;
    std::vector<engine::Rect> rects;
    for (const char* label : texts) {
        engine::SceneObject& o = canvas.CreateChild(label);
        auto& rect = o.AddComponent<engine::RectTransform>();
        // Positions count from the canvas centre at 640: the labels land at heights 900 and 600,
        // as offsets 260 and -40.
        rect.anchoredPosition = {0.f, y - 640.f};
        rect.sizeDelta = {600.f, 120.f};
        auto& text = o.AddComponent<engine::Text>();
        text.text = label;
        text.fontSize = 64.f;
        text.material.face = kBlue;
        rects.push_back(rect.ScreenRect());
        y -= 300.f;
    }
    w.RunFrames(1);
    for (const engine::Rect& r : rects) {
        // A label's box holds 600 * 120 = 72000 pixels, of which more than 1500 and fewer than
        // 36000 must be ink. The wide tolerance lets in glyph pixels slightly mixed with the
        // background.
        const int ink = w.Count(r, kBlue, 40);
        EXPECT_GT(ink, 1500) << "glyphs drawn";
        EXPECT_LT(ink, static_cast<int>(r.width * r.height) / 2) << "text, not a filled box";
    }
    // The lower label's box starts at 540, so this strip is clear of both.
    EXPECT_EQ(w.Count({0, 0, 720, 300}, kBlue, 40), 0) << "nothing outside the texts";
    EXPECT_EQ(w.log.Count("font"), 0u);
    (void)camera;
}

TEST(Render, TrailsAndParticlesDrawInTheWorld) {
    DrawWorld w;
    engine::Camera& camera = w.AddCamera();
    engine::SceneObject& pen = w.scene().CreateObject("Trail");
    auto& trail = pen.AddComponent<engine::TrailRenderer>();
    trail.startColor = kRed;
    trail.endColor = kRed;
    trail.startWidth = trail.endWidth = 0.5f;
    trail.time = 10.f;
    for (int i = 0; i <= 10; ++i) {
        pen.transform().SetPosition({-4.f + 0.4f * static_cast<float>(i), -3.f, 0.f});
        w.RunFrames(1);
    }
    EXPECT_TRUE(w.At(camera.WorldToScreenPoint({-2.f, -3.f, 0.f}).xy()).Near(kRed, 12));
    // The ribbon ends 0.25 units from its line; 0.4 is 12 pixels beyond that edge.
    EXPECT_TRUE(w.At(camera.WorldToScreenPoint({-2.f, -3.4f, 0.f}).xy()).Near(camera.background));
    trail.Clear();
    w.RunFrames(1);
    // The pen still stands at x = 0, two units away, so a point it leaves after the clearing does
    // not reach this pixel.
    EXPECT_TRUE(w.At(camera.WorldToScreenPoint({-2.f, -3.f, 0.f}).xy()).Near(camera.background));

    engine::SceneObject& burst = w.scene().CreateObject("Burst");
    burst.transform().SetPosition({3.f, 3.f, 0.f});
    auto& particles = burst.AddComponent<engine::ParticleSystem>();
    particles.settings.burstCount = 30;
    particles.settings.startSize = particles.settings.endSize = 0.3f;
    particles.settings.startColor = particles.settings.endColor = kBlue;
    particles.settings.startSpeedMin = particles.settings.startSpeedMax = 0.f;
    particles.settings.startLifetime = 5.f;
    particles.Play();
    w.RunFrames(2);
    ASSERT_FALSE(particles.Particles().empty());
    EXPECT_TRUE(w.At(camera.WorldToScreenPoint({3.f, 3.f, 0.f}).xy()).Near(kBlue, 12));
}

}  // namespace

namespace {

/// Screen distance from `p` to the polyline through `path`.
float DistanceToPath(Vec2 p, const std::vector<Vec2>& path) {
    // Stays at the largest float for a path of fewer than two points, which has no segment to
    // measure.
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec2 a = path[i];
        const Vec2 ab = path[i + 1] - a;
        const float len2 = ab.SqrMagnitude();
        // How far along the segment the point nearest to p lies, clamped to its ends. From (0, 0)
        // to (10, 0), p = (13, 4) gives 1.3, clamped to 1: the distance is 5 to the end, not 4 to
        // the endless line. That makes the measured shape round at corners and ends, like the
        // trail. A segment of no length would divide by zero, so it counts as its start point.
        const float t =
            len2 > 0.f ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.f, 1.f) : 0.f;
        best = std::min(best, engine::Distance(p, a + ab * t));
    }
    return best;
}

/// Records a trail along the corners of `corners` (world units), `step` apart, one point per frame, and
/// returns the path it went along in screen pixels.
std::vector<Vec2> RecordStroke(DrawWorld& w, engine::SceneObject& pen, const std::vector<Vec2>& corners,
                               float step) {
    // The world needs its main camera before a stroke is recorded, and `corners` needs at least
    // one point.
    const engine::Camera& camera = *engine::Camera::FindMain(w.world);
    std::vector<Vec2> screen;
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        const Vec2 a = corners[i];
        const Vec2 b = corners[i + 1];
        // Rounded to whole steps so that the last one ends on the corner: 6 units at 0.45 give 13
        // steps of about 0.46. Without the minimum of one, a segment shorter than half a step
        // would be skipped and the stroke would miss that corner.
        const int n = std::max(1, static_cast<int>(std::lround(engine::Distance(a, b) / step)));
        // Later segments start at 1, as their first point was already visited as the end of the
        // segment before. On the first, 0 puts the pen at the start before a frame runs, so the
        // trail does not begin where the pen was created.
        for (int s = i == 0 ? 0 : 1; s <= n; ++s) {
            const Vec2 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(n));
            pen.transform().SetPosition({p.x, p.y, 0.f});
            w.RunFrames(1);
        }
        screen.push_back(camera.WorldToScreenPoint({a.x, a.y, 0.f}).xy());
    }
    screen.push_back(camera.WorldToScreenPoint({corners.back().x, corners.back().y, 0.f}).xy());
    return screen;
}

/// The box round `path`, `margin` wider on every side.
engine::Rect Around(const std::vector<Vec2>& path, float margin) {
    // Starts from the first point, so `path` must not be empty.
    Vec2 lo = path.front();
    Vec2 hi = path.front();
    for (const Vec2& p : path) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x - margin, lo.y - margin, hi.x - lo.x + 2.f * margin, hi.y - lo.y + 2.f * margin};
}

bool Inside(engine::Rect r, Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

// Both ways a stroke reaches the pixels: written into the software renderer's surface, or filled
// through SDL where there is no such surface.
constexpr bool kIntoTheSurface[] = {true, false};

TEST(Render, ATrailIsOneRibbonWithRoundJoinsAndCapsAtEveryTurn) {
    // Right angles, a hairpin, a sharp zigzag and a gentle bend; points dense (as a slow finger leaves
    // them) and sparse (a fast one).
    const std::vector<Vec2> corners = {{-3.5f, -6.f}, {2.5f, -6.f}, {-2.5f, -4.8f}, {3.f, -3.f},
                                       {3.f, 0.f},    {-3.f, 1.f},  {-2.f, 3.5f},   {3.5f, 6.f}};
    for (const bool direct : kIntoTheSurface) {
        for (const float step : {0.04f, 0.1f, 0.45f}) {
            DrawWorld w;
            // Done before the first frame, so the whole stroke is drawn through SDL.
            if (!direct) w.backend->Drawing().SetDirectTarget(nullptr);
            engine::Camera& camera = w.AddCamera();
            engine::SceneObject& pen = w.scene().CreateObject("Pen");
            auto& trail = pen.AddComponent<engine::TrailRenderer>();
            trail.startColor = trail.endColor = kRed;
            trail.startWidth = trail.endWidth = 0.5f;
            trail.time = 100.f;
            // Below the smallest step, 0.04, so the points stay as dense as the pen leaves them.
            trail.minVertexDistance = 0.02f;
            const std::vector<Vec2> path = RecordStroke(w, pen, corners, step);
            const float half = 0.25f * camera.PixelHeight() / 16.f;
            const engine::Rect near = Around(path, half + 2.f);
            int gaps = 0, strays = 0;
            for (int y = 0; y < w.Height(); ++y) {
                for (int x = 0; x < w.Width(); ++x) {
                    const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                    // A pixel outside the box is more than half + 2 away from the path. That value
                    // takes the place of the distance, which saves the walk along the path and
                    // still has the pixel checked as background.
                    const float d = Inside(near, p) ? DistanceToPath(p, path) : half + 2.f;
                    const Rgba seen = w.At(p);
                    // Half the width is 0.25 * 1280 / 16 = 20 pixels, so red is required below
                    // 18.5 and background above 21.5. The band between is not judged, as edge
                    // pixels may be mixed.
                    if (d < half - 1.5f) gaps += !seen.Near(kRed, 4);
                    if (d > half + 1.5f) strays += !seen.Near(camera.background, 4);
                }
            }
            EXPECT_EQ(gaps, 0) << "pixels of the stroke left unfilled, points " << step << " apart, "
                               << (direct ? "into the surface" : "through SDL");
            EXPECT_EQ(strays, 0) << "pixels filled off the stroke, points " << step << " apart, "
                                 << (direct ? "into the surface" : "through SDL");
        }
    }
}

TEST(Render, ASeeThroughTrailIsFilledOnceAlongItsTurns) {
    // Half-transparent: anywhere the stroke were filled twice, it would show a darker speck.
    const Color glass = kBlue.WithAlpha(0.5f);
    for (const bool direct : kIntoTheSurface) {
        DrawWorld w;
        if (!direct) w.backend->Drawing().SetDirectTarget(nullptr);
        engine::Camera& camera = w.AddCamera();
        engine::SceneObject& pen = w.scene().CreateObject("Pen");
        auto& trail = pen.AddComponent<engine::TrailRenderer>();
        trail.startColor = trail.endColor = glass;
        trail.startWidth = trail.endWidth = 0.4f;
        trail.time = 100.f;
        trail.minVertexDistance = 0.02f;
        // This path does not cross itself, so overlaps can arise only where neighbouring pieces
        // meet.
        const std::vector<Vec2> corners = {{-3.f, -5.f}, {3.f, -5.f}, {3.f, -1.f}, {-1.f, 1.f}, {-3.f, 5.f}};
        std::vector<Vec2> path = RecordStroke(w, pen, corners, 0.06f);
        // A bend drawn as an arc of 90 short steps.
        for (int i = 1; i <= 90; ++i) {
            const double a = std::numbers::pi * i / 90.0;
            // Half an ellipse from the last corner: (-1, 6.5) at step 45 and (1, 5) at step 90.
            // The steps are about 0.06 long, much shorter than the stroke is wide, so neighbouring
            // joins overlap heavily.
            pen.transform().SetPosition({-3.f + 2.f * static_cast<float>(1.0 - std::cos(a)),
                                         5.f + 1.5f * static_cast<float>(std::sin(a)), 0.f});
            w.RunFrames(1);
            path.push_back(camera.WorldToScreenPoint(pen.transform().Position()).xy());
        }
        const float half = 0.2f * camera.PixelHeight() / 16.f;
        const engine::Rect near = Around(path, half);
        // Negative means no pixel taken yet. The first one inside the stroke sets the colour the
        // others are compared with, and channel differences that add up to more than 3 count as
        // uneven.
        Rgba expected{-1, -1, -1, -1};
        int uneven = 0, inside = 0;
        for (int y = 0; y < w.Height(); ++y) {
            for (int x = 0; x < w.Width(); ++x) {
                const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // Stays 1.5 pixels clear of the edge, so within 14.5 of the path at a half width
                // of 16; softer edge pixels would count as uneven.
                if (!Inside(near, p) || DistanceToPath(p, path) >= half - 1.5f) continue;
                const Rgba seen = w.At(p);
                if (expected.r < 0) expected = seen;
                ++inside;
                uneven += std::abs(seen.r - expected.r) + std::abs(seen.g - expected.g) +
                              std::abs(seen.b - expected.b) >
                          3;
            }
        }
        // Without enough pixels looked at, `uneven` would be zero for no reason.
        EXPECT_GT(inside, 10000);
        EXPECT_EQ(uneven, 0) << "pixels filled twice (or not at all) of " << inside
                             << ", the stroke's colour " << expected
                             << (direct ? ", into the surface" : ", through SDL");
        // Blended as SDL blends it: half the way from the paper to the stroke's colour.
        const auto halfway = [](float paper, float ink) {
            return static_cast<int>(std::lround(127.5f * (paper + ink)));
        };
        // Evenness alone would accept a stroke filled twice all over, which leaves a quarter of
        // the background in the mix instead of half.
        EXPECT_NEAR(expected.r, halfway(camera.background.r, glass.r), 2);
        EXPECT_NEAR(expected.b, halfway(camera.background.b, glass.b), 2);
    }
}

}  // namespace
