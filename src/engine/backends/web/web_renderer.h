// Draws the loaded scenes for the browser, in the desktop's order and with its geometry (see
// engine/backends/sdl/scene_renderer.h): the main camera's background, world drawables by sorting layer
// and order, then UI canvases by sort order with fade groups and transition effects applied. Everything
// becomes one list of vertices per frame that the page draws with WebGL 2 (web/site/host.js): vector
// sprites as their triangles (the desktop's meshes, anti-aliased by the canvas's multisampling), the trail
// as the desktop's runs of pixels, texts as textures the page renders with the same fonts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backends/sdl/sprite_mesh.h"
#include "engine/backends/sdl/stroke_spans.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace engine {

/// A 2D affine map of screen points: p' = (a·x + b·y + tx, c·x + d·y + ty).
struct WebAffine {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    WebAffine operator*(const WebAffine& inner) const {
        return {a * inner.a + b * inner.c,        a * inner.b + b * inner.d,
                c * inner.a + d * inner.c,        c * inner.b + d * inner.d,
                a * inner.tx + b * inner.ty + tx, c * inner.tx + d * inner.ty + ty};
    }
    static WebAffine ScaleAbout(Vec2 center, float s) {
        return {s, 0.f, 0.f, s, center.x - s * center.x, center.y - s * center.y};
    }
    static WebAffine RotateAbout(Vec2 center, float degrees);
};

class WebRenderer {
public:
    explicit WebRenderer(std::string contentFolder)
        : contentFolder_(std::move(contentFolder)), layouter_(fonts_) {}
    ~WebRenderer();
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    /// Collects the frame of `world` on a screen of `width` x `height` pixels; Present sends it.
    void Draw(const World& world, int width, int height);
    void FillRoundedRect(Rect screen, float cornerRadius, Color color);
    void DrawLabel(const std::string& text, Vec2 center, int pixelSize, Color color, bool bold);
    void Present();

    size_t Vertices() const { return vertices_.size() / 8; }

private:
    struct WorldItem {
        enum class Kind : uint8_t { Sprite, Trail, Particles };
        Kind kind;
        int layer;
        int32_t order;
        const Component* component;
    };
    struct UiContext {
        const Canvas* canvas;
        float scale;
        float canvasScaleX;
    };
    struct TextImage {
        int32_t face = 0;
        int32_t outline = 0;
        int width = 0;
        int height = 0;
        int outlinePx = 0;
        int64_t lastUsed = 0;
    };

    void Vertex(Vec2 screen, Color c, float u = 0.f, float v = 0.f);
    void Triangle(int32_t texture, Vec2 a, Color ca, Vec2 b, Color cb, Vec2 c, Color cc);
    void Begin(int32_t texture, int32_t count);
    void CollectWorld(const SceneObject& object);
    void CollectCanvases(const SceneObject& object);
    void DrawSprite(const SpriteRenderer& renderer);
    void DrawMesh(const SpriteMesh& mesh, const WebAffine& toScreen, Color tint);
    void DrawTrail(const TrailRenderer& trail);
    void DrawParticles(const ParticleSystem& particles);
    void DrawCanvas(const Canvas& canvas);
    void DrawUiObject(const SceneObject& object, const UiContext& ui, float alpha, const WebAffine& map,
                      Rect parentRect);
    void DrawImage(const Image& image, Rect rect, float alpha, const WebAffine& map);
    void DrawText(const Text& text, const UiContext& ui, Rect rect, float alpha, const WebAffine& map);
    void DrawTexturedQuad(int32_t texture, const Vec2 (&corners)[4], Color color, const WebAffine& map);
    /// The texture of a laid-out text (the page renders the layout's lines as they are).
    const TextImage* Text(const TextLayout& layout, int outlinePx, int align);

    std::string contentFolder_;
    std::vector<float> vertices_;
    std::vector<int32_t> commands_;
    SpriteMeshCache meshes_;
    SpriteMesh scratch_;
    StrokeSpans strokeSpans_;
    std::vector<StrokeSpans::Point> strokePoints_;
    std::vector<Color> segmentColors_;
    FontLibrary fonts_;
    TextLayouter layouter_;
    using TextKey = std::tuple<FontFace, int, int, int, std::string>;
    std::map<TextKey, TextImage> texts_;
    std::vector<WorldItem> items_;
    std::vector<const Canvas*> canvases_;
    WebAffine worldToScreen_;
    float width_ = 0.f;
    float height_ = 0.f;
    int64_t frames_ = 0;
};

}  // namespace engine
