// Frames that change nothing are not drawn, and a frame that changes a little is drawn only around the
// change: the picture is the same as drawing every frame whole.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "draw_world.h"
#include "platform/ui.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr Color kRed{0.9f, 0.1f, 0.1f, 1.f};
constexpr Color kBlue{0.1f, 0.2f, 0.9f, 1.f};
constexpr Color kSeeThrough{0.1f, 0.6f, 0.3f, 0.5f};

engine::SpriteRenderer& AddSprite(DrawWorld& w, const char* name, Vec3 at, engine::SpritePtr sprite,
                                  int order) {
    engine::SceneObject& o = w.scene().CreateObject(name);
    o.transform().SetPosition(at);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingOrder = order;
    return r;
}

int64_t DrawnPixels(const engine::SdlBackend& backend) {
    int64_t n = 0;
    for (const SDL_Rect& r : backend.LastDrawn()) n += static_cast<int64_t>(r.w) * r.h;
    return n;
}

// The frame as drawn, then drawn again whole: the same pixels.
void ExpectSameAsWhole(DrawWorld& w, const char* step) {
    const std::vector<uint8_t> partial = w.backend->CapturedPixels();
    w.backend->SetRedrawAlways(true);
    w.RunFrames(1);
    w.backend->SetRedrawAlways(false);
    const std::vector<uint8_t>& whole = w.backend->CapturedPixels();
    ASSERT_EQ(partial.size(), whole.size()) << step;
    size_t differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += partial[i] != whole[i];
    EXPECT_EQ(differing, 0u) << step;
}

TEST(Redraw, OnlyWhatChangesIsDrawnAndThePictureIsTheWholeFramesPicture) {
    DrawWorld w;
    w.AddCamera();
    AddSprite(w, "Ground", {0.f, -2.f, 0.f}, PolygonSprite({SquarePath(3.f)}, kBlue), 0);
    // A see-through sprite over the ground: drawn again, it must blend over the ground, not over itself.
    AddSprite(w, "Glass", {1.f, -1.f, 0.f}, PolygonSprite({SquarePath(1.5f)}, kSeeThrough), 2);
    engine::SpriteRenderer& mover =
        AddSprite(w, "Mover", {-1.f, -1.f, 0.f}, PolygonSprite({SquarePath(0.4f)}, kRed), 1);
    engine::SceneObject& canvas = w.scene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& label = canvas.CreateChild("Label");
    auto& rect = label.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = {0.f, 400.f};
    rect.sizeDelta = {600.f, 120.f};
    auto& text = label.AddComponent<engine::Text>();
    text.text = "Level 1";
    text.fontSize = 64.f;

    w.RunFrames(1);
    const int64_t screen = 720 * 1280;
    EXPECT_EQ(DrawnPixels(*w.backend), screen) << "the first frame is drawn whole";
    // The second frame copies the sprites from the textures they were drawn into: drawn again once.
    w.RunFrames(2);
    const int64_t presented = w.backend->FrameStats().presented;
    EXPECT_LE(presented, 2);
    w.RunFrames(30);
    EXPECT_EQ(w.backend->FrameStats().presented, presented) << "a still picture is not drawn again";
    EXPECT_EQ(w.backend->FrameStats().frames, 33);
    EXPECT_TRUE(w.backend->LastDrawn().empty());

    // Moving under the see-through sprite: the old place and the new one, nothing else.
    mover.transform().SetPosition({-0.5f, -0.8f, 0.f});
    w.RunFrames(1);
    EXPECT_GT(DrawnPixels(*w.backend), 0);
    EXPECT_LT(DrawnPixels(*w.backend), screen / 20);
    ExpectSameAsWhole(w, "moved");

    // A new text (a new texture, maybe where the old one was) and a tint.
    text.text = "Level 2";
    mover.color = {0.5f, 1.f, 1.f, 1.f};
    w.RunFrames(1);
    EXPECT_LT(DrawnPixels(*w.backend), screen / 4);
    ExpectSameAsWhole(w, "text and tint");

    // Gone: the ground shows again where it was.
    w.world.Destroy(mover.Owner());
    w.RunFrames(1);
    EXPECT_GT(DrawnPixels(*w.backend), 0);
    ExpectSameAsWhole(w, "destroyed");
    EXPECT_EQ(w.log.Lines().size(), 0u);
}

// What moves with the finger: the trail's runs of pixels (written into the surface, or filled through
// SDL), its sparks, and a turned sprite (the pencil, from its texture). Drawn only where they change, the
// picture is the whole frame's; and once they are gone nothing of them is left on the screen.
TEST(Redraw, AStrokeItsSparksAndATurnedSpriteRedrawWhereTheyChangeAndLeaveNothingBehind) {
    for (const bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "into the surface" : "through SDL");
        DrawWorld w;
        w.backend->Drawing().SetDirectRows(direct);
        engine::Camera& camera = w.AddCamera();
        AddSprite(w, "Ground", {0.f, 0.f, 0.f}, PolygonSprite({SquarePath(4.f)}, kBlue), 0);
        engine::SceneObject& pen = w.scene().CreateObject("Pen");
        pen.transform().SetPosition({-3.f, -3.f, 0.f});
        auto& trail = pen.AddComponent<engine::TrailRenderer>();
        trail.startColor = trail.endColor = kSeeThrough;
        trail.startWidth = trail.endWidth = 0.3f;
        trail.time = 60.f;
        auto& sparks = pen.AddComponent<engine::ParticleSystem>();
        sparks.settings.burstCount = 12;
        sparks.settings.shapeRadius = 0.4f;
        sparks.settings.startSize = sparks.settings.endSize = 0.15f;
        sparks.settings.startColor = sparks.settings.endColor = kRed.WithAlpha(0.7f);
        sparks.settings.startSpeedMin = sparks.settings.startSpeedMax = 0.f;
        sparks.settings.startLifetime = 100.f;
        sparks.settings.sortingOrder = 1;
        // A star of 24 points: enough triangles to come from a texture, turned.
        std::vector<Vec2> star;
        for (int i = 0; i < 48; ++i) {
            const float r = i % 2 ? 0.2f : 0.6f;
            const double a = std::numbers::pi * i / 24.0;
            star.push_back({r * static_cast<float>(std::cos(a)), r * static_cast<float>(std::sin(a))});
        }
        engine::SceneObject& pencil = pen.CreateChild("Pencil");
        pencil.transform().SetLocalPosition({0.5f, 0.5f, 0.f});
        auto& tip = pencil.AddComponent<engine::SpriteRenderer>();
        tip.sprite = PolygonSprite({star}, kRed);
        tip.sortingLayerId = 4;
        w.RunFrames(3);
        sparks.Play();

        const int64_t screen = 720 * 1280;
        for (int i = 1; i <= 40; ++i) {
            pen.transform().SetPosition(
                {-3.f + 0.15f * static_cast<float>(i), -3.f + 0.1f * static_cast<float>(i), 0.f});
            pencil.transform().SetLocalRotation(
                engine::Quaternion::FromZDegrees(-20.f + 2.f * static_cast<float>(i)));
            w.RunFrames(1);
            if (i > 2) {
                EXPECT_LT(DrawnPixels(*w.backend), screen / 10) << "frame " << i;
            }
        }
        EXPECT_GT(w.backend->Drawing().SpriteTextures(), 0u) << "the turned sprite comes from a texture";
        EXPECT_EQ(w.backend->Drawing().WritesRows(), direct);
        // Held still: the frame just drawn, the stroke's last bit with it, is what drawing it whole gives.
        w.RunFrames(1);
        ExpectSameAsWhole(w, "drawn");
        const Vec2 middle = camera.WorldToScreenPoint({-1.5f, -2.f, 0.f}).xy();
        EXPECT_FALSE(w.At(middle).Near(kBlue, 20)) << "the stroke shows over the ground " << w.At(middle);

        // The finger lifts: stroke, sparks and pencil go at once.
        trail.Clear();
        trail.emitting = false;
        sparks.Clear();
        pencil.SetActive(false);
        w.RunFrames(1);
        EXPECT_TRUE(w.At(middle).Near(kBlue, 4)) << "the ground again where the stroke was " << w.At(middle);
        ExpectSameAsWhole(w, "cleared");
        EXPECT_EQ(w.log.Lines().size(), 0u);
    }
}

}  // namespace
