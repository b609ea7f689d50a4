// Frames that change nothing are not drawn, and a frame that changes a little is drawn only around the
// change: the picture is the same as drawing every frame whole.
#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
