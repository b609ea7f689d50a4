// The first level of the real content drawn offscreen by the whole game, and won by a stroke along its
// solution: checked by regions and colours, not against a stored picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "draw_world.h"
#include "game_on_screen.h"
#include "platform/ui.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

struct PartPoint {
    Vec2 screen;
    Color color;
};

/// Points along the middle of the missing part's lines, about 8 pixels apart, and their colours.
std::vector<PartPoint> MissingPartPoints(engine::SceneObject& part, const engine::Camera& camera) {
    std::vector<PartPoint> points;
    for (const engine::SpriteRenderer* r : part.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (!r->sprite) continue;
        for (const engine::VectorShape& shape : r->sprite->shapes) {
            if (shape.kind != engine::VectorShape::Kind::Polyline || !shape.fill) continue;
            for (size_t i = 0; i + 1 < shape.points.size(); ++i) {
                const auto screen = [&](Vec2 local) {
                    return camera.WorldToScreenPoint(r->transform().TransformPoint({local.x, local.y, 0.f}))
                        .xy();
                };
                const Vec2 a = screen(shape.points[i]);
                const Vec2 b = screen(shape.points[i + 1]);
                const int n = std::max(2, static_cast<int>(engine::Distance(a, b) / 8.f));
                // Short of the ends, where the line meets the rest of the picture.
                for (int k = 1; k < n; ++k)
                    points.push_back(
                        {a + (b - a) * (static_cast<float>(k) / static_cast<float>(n)), *shape.fill});
            }
        }
    }
    return points;
}

/// Presses at the solution's start, follows it a tenth of a unit per frame and lets go at its end.
void DrawStroke(GameOnScreen& g, const std::vector<Vec2>& solution, const engine::Camera& camera) {
    const auto px = [&](Vec2 w) { return camera.WorldToScreenPoint({w.x, w.y, 0.f}).xy(); };
    g.Sdl().Pointer().Press(px(solution.front()));
    g.RunFrames(1);
    for (size_t i = 1; i < solution.size(); ++i) {
        const Vec2 a = solution[i - 1];
        const Vec2 b = solution[i];
        const int steps = std::max(1, static_cast<int>(engine::Distance(a, b) / 0.1f));
        for (int s = 1; s <= steps; ++s) {
            g.Sdl().Pointer().Move(px(a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps))));
            g.RunFrames(1);
        }
    }
    g.Sdl().Pointer().Release(px(solution.back()));
    g.RunFrames(1);
}

// The stroke the player drew lies over the missing part; clearing it leaves only what the level shows.
void ClearTrails(GameOnScreen& g) {
    for (const auto& root : g.world().ActiveScene().Roots()) {
        for (engine::TrailRenderer* trail : root->GetComponentsInChildren<engine::TrailRenderer>(true))
            trail->Clear();
    }
}

TEST(LevelOnScreen, TheMissingPartIsPaperUntilTheWinAndDrawnOnceTheSolutionIsDrawn) {
    GameOnScreen g;
    ASSERT_TRUE(g.Opened()) << g.openError;
    ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.game().Data().IsActivePlaying; }, 300));
    g.RunFrames(30);
    const engine::Camera& camera = *g.MainCamera();
    LevelData& level = *g.Level();
    ASSERT_TRUE(level.partToDraw);
    const std::vector<PartPoint> points = MissingPartPoints(*level.partToDraw, camera);
    ASSERT_GE(points.size(), 10u);
    // Before the win the part's place is paper, but for what the level puts there on purpose (the target
    // dots and the tutorial hand lie on the solution).
    std::vector<PartPoint> onPaper;
    for (const PartPoint& p : points) {
        const Rgba seen = CapturedPixel(g.Sdl(), p.screen.x, p.screen.y);
        if (seen.Near(camera.background)) onPaper.push_back(p);
    }
    EXPECT_GE(onPaper.size() * 2, points.size()) << onPaper.size() << " of " << points.size() << " on paper";

    ASSERT_FALSE(level.solution.empty());
    DrawStroke(g, level.solution, camera);
    ASSERT_TRUE(g.RunUntil([&] { return !g.game().Data().IsActivePlaying; }, 60)) << "the stroke did not win";
    ClearTrails(g);
    g.RunFrames(2);
    size_t drawn = 0;
    for (const PartPoint& p : onPaper)
        drawn += CapturedPixel(g.Sdl(), p.screen.x, p.screen.y).Near(p.color, 10);
    EXPECT_GE(drawn * 10, onPaper.size() * 9) << drawn << " of " << onPaper.size() << " drawn after the win";
}

TEST(LevelOnScreen, TheCaptionIsDrawnAndAPopUpAtAlphaZeroDrawsNothing) {
    GameOnScreen g;
    ASSERT_TRUE(g.Opened()) << g.openError;
    ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.game().Data().IsActivePlaying; }, 300));
    g.RunFrames(30);
    const engine::Camera& camera = *g.MainCamera();

    engine::SceneObject* caption = g.FindNamed("LevelCaption");
    ASSERT_NE(caption, nullptr);
    const auto& text = *caption->GetComponent<engine::Text>();
    ASSERT_FALSE(text.text.empty());
    const engine::Rect box = caption->GetComponent<engine::RectTransform>()->ScreenRect();
    int ink = 0;
    int paper = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
            const Rgba seen = CapturedPixel(g.Sdl(), static_cast<float>(x), static_cast<float>(y));
            ink += seen.Near(text.material.face, 40);
            paper += seen.Near(camera.background);
        }
    }
    EXPECT_GT(ink, 1000) << "glyphs of \"" << text.text << "\"";
    EXPECT_GT(paper, ink) << "text on paper, not a filled box";

    // The connection pop-ups wait at alpha 0 over the whole screen: the level shows through untouched.
    engine::SceneObject* popUp = g.FindNamed("NoConnectionPopUp");
    ASSERT_NE(popUp, nullptr);
    auto& group = *popUp->GetComponent<engine::FadeGroup>();
    ASSERT_EQ(group.alpha, 0.f);
    const Vec2 corner{20.f, 20.f};
    const Vec2 centre{360.f, 640.f};
    const Rgba centreBefore = CapturedPixel(g.Sdl(), centre.x, centre.y);
    EXPECT_TRUE(CapturedPixel(g.Sdl(), corner.x, corner.y).Near(camera.background));

    // The same pop-up shown: the corner is dimmed and its window covers the centre.
    group.alpha = 1.f;
    g.RunFrames(1);
    EXPECT_FALSE(CapturedPixel(g.Sdl(), corner.x, corner.y).Near(camera.background, 20));
    const Rgba centreShown = CapturedPixel(g.Sdl(), centre.x, centre.y);
    EXPECT_GT(std::abs(centreShown.r - centreBefore.r) + std::abs(centreShown.g - centreBefore.g) +
                  std::abs(centreShown.b - centreBefore.b),
              30)
        << centreShown;
    group.alpha = 0.f;
    g.RunFrames(1);
    const Rgba centreAfter = CapturedPixel(g.Sdl(), centre.x, centre.y);
    EXPECT_TRUE(CapturedPixel(g.Sdl(), corner.x, corner.y).Near(camera.background));
    EXPECT_EQ(centreAfter.r, centreBefore.r);
    EXPECT_EQ(centreAfter.g, centreBefore.g);
    EXPECT_EQ(centreAfter.b, centreBefore.b);
}

/// Screen distance from `p` to the polyline through `path`.
float DistanceToPath(Vec2 p, const std::vector<Vec2>& path) {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec2 ab = path[i + 1] - path[i];
        const float len2 = ab.SqrMagnitude();
        const Vec2 ap = p - path[i];
        const float t = len2 > 0.f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.f, 1.f) : 0.f;
        best = std::min(best, engine::Distance(p, path[i] + ab * t));
    }
    return best;
}

TEST(LevelOnScreen, MidStrokeTheTrailLiesAlongThePathAndAfterTheWinTheCheckmarkStandsAtItsPlace) {
    GameOnScreen g;
    ASSERT_TRUE(g.Opened()) << g.openError;
    ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.game().Data().IsActivePlaying; }, 300));
    g.RunFrames(30);
    const engine::Camera& camera = *g.MainCamera();
    const Color ink{0.16f, 0.18f, 0.24f, 1.f};
    const auto isInk = [&](Vec2 p) { return CapturedPixel(g.Sdl(), p.x, p.y).Near(ink, 12); };
    const int width = g.Sdl().Viewport().w;
    const int height = g.Sdl().Viewport().h;
    std::vector<bool> inkBefore(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            inkBefore[static_cast<size_t>(y * width + x)] = isInk({x + 0.5f, y + 0.5f});
    }

    // Three quarters of the solution, a tenth of a unit per frame, and held there.
    const std::vector<Vec2>& solution = g.Level()->solution;
    ASSERT_GE(solution.size(), 2u);
    std::vector<Vec2> world;
    for (size_t i = 1; i < solution.size(); ++i) {
        const Vec2 a = solution[i - 1];
        const Vec2 b = solution[i];
        const int steps = std::max(1, static_cast<int>(engine::Distance(a, b) / 0.1f));
        for (int s = i == 1 ? 0 : 1; s <= steps; ++s)
            world.push_back(a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps)));
    }
    world.resize(world.size() * 3 / 4);
    const auto px = [&](Vec2 w) { return camera.WorldToScreenPoint({w.x, w.y, 0.f}).xy(); };
    std::vector<Vec2> path;
    g.Sdl().Pointer().Press(px(world.front()));
    for (const Vec2& w : world) {
        path.push_back(px(w));
        g.Sdl().Pointer().Move(path.back());
        g.RunFrames(1);
    }
    g.RunFrames(4);

    // Every pixel the stroke inked lies along the path (as wide as the trail, and the few pixels its
    // easing cuts off a turn), or under the pencil that carries on from its end.
    engine::SceneObject* pencil = g.FindNamed("Pencil");
    ASSERT_NE(pencil, nullptr);
    const auto* pencilSprite = pencil->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(pencilSprite->Enabled() && pencil->ActiveInHierarchy()) << "the pencil is drawing";
    const engine::Bounds b = pencilSprite->WorldBounds();
    const Vec2 lo = px({b.center.x - 0.5f * b.size.x, b.center.y - 0.5f * b.size.y});
    const Vec2 hi = px({b.center.x + 0.5f * b.size.x, b.center.y + 0.5f * b.size.y});
    const float half = 0.5f * 0.22f * camera.PixelHeight() / (2.f * camera.orthographicSize);
    int inked = 0;
    int astray = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            if (inkBefore[static_cast<size_t>(y * width + x)] || !isInk(p)) continue;
            ++inked;
            const bool underPencil =
                p.x >= lo.x - 2.f && p.x <= hi.x + 2.f && p.y >= lo.y - 2.f && p.y <= hi.y + 2.f;
            if (!underPencil && DistanceToPath(p, path) > half + 4.f) ++astray;
        }
    }
    EXPECT_GT(inked, static_cast<int>(half * 2.f * DistanceToPath(path.front(), {path.back(), path.back()})))
        << "the stroke is drawn";
    EXPECT_EQ(astray, 0) << "of " << inked << " inked pixels";
    // And along the path it is ink, but where the level put something of its own on the path.
    int along = 0;
    int drawn = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const Vec2 p = path[i];
        if (inkBefore[static_cast<size_t>(static_cast<int>(p.y) * width + static_cast<int>(p.x))]) continue;
        ++along;
        drawn += isInk(p);
    }
    EXPECT_GE(drawn * 20, along * 19) << drawn << " of " << along << " points of the path are ink";

    g.Sdl().Pointer().Release(path.back());
    g.RunFrames(1);
    DrawStroke(g, solution, camera);
    ASSERT_TRUE(g.RunUntil([&] { return !g.game().Data().IsActivePlaying; }, 5)) << "the stroke did not win";
    g.RunFrames(60);  // the checkmark has popped in and its ring faded
    Vec2 at = g.Level()->checkmarkPos;
    if (at.IsZero()) at = {3.5f, 6.f};
    const Color sea{0.129f, 0.620f, 0.737f, 1.f};
    const Color white{1.f, 1.f, 1.f, 1.f};
    EXPECT_TRUE(CapturedPixel(g.Sdl(), px(at).x, px(at).y).Near(sea, 10))
        << "the tick " << CapturedPixel(g.Sdl(), px(at).x, px(at).y);
    const Vec2 disc = px(at + Vec2{0.f, 0.4f});
    EXPECT_TRUE(CapturedPixel(g.Sdl(), disc.x, disc.y).Near(white, 10))
        << "the badge " << CapturedPixel(g.Sdl(), disc.x, disc.y);
    const Vec2 rim = px(at + Vec2{0.f, 0.62f});
    EXPECT_TRUE(CapturedPixel(g.Sdl(), rim.x, rim.y).Near(ink, 16))
        << "its rim " << CapturedPixel(g.Sdl(), rim.x, rim.y);
}

}  // namespace

// Sprites copied from the textures they were drawn into once look as the triangles drawn every frame do:
// the same run twice, once each way, differs at most on a few edge pixels.
TEST(LevelOnScreen, SpriteTexturesDrawWhatTheTrianglesDraw) {
    const auto render = [](bool textures, size_t& texturesMade) {
        GameOnScreen g;
        EXPECT_TRUE(g.Opened()) << g.openError;
        if (!g.Opened()) return std::vector<uint8_t>{};
        g.Sdl().Drawing().SetSpriteTextures(textures);
        EXPECT_TRUE(g.RunUntil([&] { return g.Level() && g.game().Data().IsActivePlaying; }, 300));
        g.RunFrames(45);
        texturesMade = g.Sdl().Drawing().SpriteTextures();
        return g.Sdl().CapturedPixels();
    };
    size_t withTextures = 0;
    size_t withoutTextures = 0;
    const std::vector<uint8_t> copied = render(true, withTextures);
    const std::vector<uint8_t> filled = render(false, withoutTextures);
    ASSERT_EQ(copied.size(), filled.size());
    ASSERT_FALSE(copied.empty());
    EXPECT_GE(withTextures, 5u) << "the level's sprites come from textures";
    EXPECT_EQ(withoutTextures, 0u);
    size_t differing = 0;
    for (size_t i = 0; i < copied.size(); i += 4) {
        int d = 0;
        for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(copied[i + c] - filled[i + c]));
        differing += d > 8 ? 1 : 0;
    }
    EXPECT_LT(differing, copied.size() / 4 / 1000) << differing << " pixels differ";
}
