// Draws the loaded scenes into the current SDL viewport, back to front:
//   1. the main camera's background (a neutral colour when there is no main camera);
//   2. world drawables through the main camera — sprite renderers, trails and particle effects — by
//      sorting layer, then order within the layer, then hierarchy order;
//   3. UI canvases by sort order (equal orders in hierarchy order), each in hierarchy order, with the
//      alpha of enclosing fade groups and the factor of transition effects applied: the factor scales the
//      element and everything inside it about the element's pivot and multiplies its alpha. A subtree whose
//      alpha is 0 draws nothing.
// Screen coordinates are the game's (pixels, origin bottom left, y up); SDL's are flipped here only.
#pragma once

#include <SDL.h>

#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/sdl/draw_batch.h"
#include "engine/backends/sdl/image_cache.h"
#include "engine/backends/sdl/sprite_mesh.h"
#include "engine/backends/sdl/sprite_raster_cache.h"
#include "engine/backends/sdl/stroke_spans.h"
#include "engine/backends/sdl/text_cache.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace engine {

class ErrorLog;

/// A 2D affine map of screen points: p' = (a·x + b·y + tx, c·x + d·y + ty).
struct Affine2 {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    /// This map after `inner` (inner first).
    Affine2 operator*(const Affine2& inner) const {
        return {a * inner.a + b * inner.c,        a * inner.b + b * inner.d,
                c * inner.a + d * inner.c,        c * inner.b + d * inner.d,
                a * inner.tx + b * inner.ty + tx, c * inner.tx + d * inner.ty + ty};
    }
    static Affine2 ScaleAbout(Vec2 center, float s) {
        return {s, 0.f, 0.f, s, center.x - s * center.x, center.y - s * center.y};
    }
    static Affine2 RotateAbout(Vec2 center, float degrees);
};

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer& renderer, ErrorLog& log, std::string contentFolder);

    /// Whether the viewport is all of the render target (no letterbox bars around it).
    enum class Target { Whole, Part };
    /// Draws `world` into a viewport of `width` x `height` pixels (the world's screen size).
    void Draw(const World& world, int width, int height, Target whole = Target::Part);

    // Drawing primitives in screen coordinates, for overlays drawn after the scene (the advert panel).
    /// A rectangle with rounded corners, filled.
    void FillRoundedRect(Rect screen, float cornerRadius, Color color);
    /// A text centred on `center`, `pixelSize` high, in the default font for its characters.
    void DrawLabel(const std::string& text, Vec2 center, int pixelSize, Color color, bool bold);
    /// Sends what is batched (call before reading the pixels or presenting).
    void Flush() { batch_.Flush(); }

    /// Whether vector sprites are drawn from textures made once (on by default; off draws every
    /// triangle every frame, for comparison).
    void SetSpriteTextures(bool on) { spriteTextures_ = on; }
    size_t SpriteTextures() const { return rasters_.Textures(); }
    size_t SpriteTexturePixels() const { return rasters_.Pixels(); }

    /// The surface the renderer draws into when it is SDL's software renderer made on it (nullptr: none, or
    /// another renderer). Strokes are then written into it as runs of pixels, which SDL's rectangle fill
    /// does some fifteen times slower one short row at a time.
    void SetDirectTarget(SDL_Surface* surface) { directTarget_ = surface; }

    int DrawCalls() const { return batch_.DrawCalls(); }
    int Triangles() const { return batch_.Triangles(); }
    size_t CachedMeshes() const { return meshes_.Size(); }
    size_t CachedTexts() const { return texts_.Size(); }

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
        float scale;         // screen pixels per canvas unit
        float canvasScaleX;  // the canvas object's own scale, which ScreenRect leaves out of texts
    };

    void CollectWorld(const SceneObject& object);
    void CollectCanvases(const SceneObject& object);
    void DrawWorldItem(const WorldItem& item);
    void DrawSprite(const SpriteRenderer& renderer);
    void DrawTrail(const TrailRenderer& trail);
    /// One stroke through `ribbon_` (round joins and caps), as runs of pixels, each pixel once.
    void DrawRibbon();
    /// Writes `spans` into the direct target; false when it cannot.
    bool WriteSpans(std::span<const StrokeSpans::Span> spans);
    /// Readies the direct target for rows of pixels (what is batched goes first); false when there is none
    /// for this draw (another target, a scale, a format without 8-bit channels).
    bool BeginDirect();
    void EndDirect();
    /// Pixels [x0, x1) of row y of the viewport (rows from the top), in `color`, blended as SDL blends.
    void DirectRow(int y, int x0, int x1, SDL_Color color);
    void DrawParticles(const ParticleSystem& particles);
    void DrawCanvas(const Canvas& canvas);
    void DrawUiObject(const SceneObject& object, const UiContext& ui, float alpha, const Affine2& map,
                      Rect parentRect);
    void DrawImage(const Image& image, Rect rect, float alpha, const Affine2& map);
    void DrawText(const Text& text, const UiContext& ui, Rect rect, float alpha, const Affine2& map);
    void DrawTexturedQuad(SDL_Texture* texture, const Vec2 (&corners)[4], Color color, const Affine2& map);
    void DrawMesh(const SpriteMesh& mesh, const Affine2& toScreen, Color tint);
    /// The vector shapes of `sprite`, from a texture where the map allows, else as triangles.
    void DrawVectorSprite(const SpritePtr& sprite, const Affine2& toScreen, Color tint);
    SDL_Vertex Vertex(Vec2 screen, SDL_Color color, float u = 0.f, float v = 0.f) const {
        return {{screen.x, height_ - screen.y}, color, {u, v}};
    }

    SDL_Renderer& renderer_;
    std::string contentFolder_;
    DrawBatch batch_;
    SpriteMeshCache meshes_;
    SpriteRasterCache rasters_;
    bool spriteTextures_ = true;
    ImageCache images_;
    TextCache texts_;
    SpriteMesh scratch_;
    struct RibbonVertex {
        Vec2 p;      // screen
        float half;  // half the width, pixels
        SDL_Color color;
    };
    std::vector<RibbonVertex> ribbon_;
    std::vector<RibbonVertex> pending_;  // points after the last kept one, while they may go
    std::vector<StrokeSpans::Point> strokePoints_;
    std::vector<SDL_Color> segmentColors_;
    StrokeSpans strokeSpans_;
    std::vector<std::pair<uint32_t, SDL_Rect>> strokeRects_;
    std::vector<SDL_Rect> fillRects_;
    SDL_Surface* directTarget_ = nullptr;
    SDL_Rect directViewport_{};
    SDL_Color directColor_{};  // the last opaque colour mapped to the surface's format, and its pixel
    Uint32 directPixel_ = 0;
    std::vector<WorldItem> items_;
    std::vector<const Canvas*> canvases_;
    Affine2 worldToScreen_;
    float width_ = 0.f;
    float height_ = 0.f;
    int64_t frames_ = 0;
};

}  // namespace engine
