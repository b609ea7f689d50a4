// What a frame draws, recorded as a list of commands and handed to SDL once the frame is complete:
// consecutive triangles with the same texture (or none) and the same blending become one
// SDL_RenderGeometry call; copies of upright textures and fills of rectangles are commands of their own.
// Untextured triangles whose corners are all opaque are drawn without blending: SDL's software renderer
// fills them several times faster so, and the pixels are the same.
//
// Recording first is what lets a still frame cost nothing: the list is compared with the one last drawn,
// and only the rectangles where a command differs (where it was and where it is now) are drawn again, or
// nothing at all. So every drawing on the screen goes through a DrawBatch; a texture may be drawn into
// directly (the sprite textures are), since what is recorded only reads it when it is replayed.
//
// The buffers keep their capacity, so a steady frame allocates nothing here.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace engine {

/// An SDL vertex colour from a straight-alpha colour, clamped.
SDL_Color ToSdlColor(Color c);

class DrawBatch {
public:
    explicit DrawBatch(SDL_Renderer& renderer) : renderer_(renderer) {}

    /// Starts recording a frame (the previous one is kept to compare with).
    void BeginFrame();

    /// One triangle; positions in SDL's render coordinates (pixels, y down), texture coordinates 0..1.
    void Triangle(SDL_Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
        const bool opaque = !texture && a.color.a == 255 && b.color.a == 255 && c.color.a == 255;
        if (!open_ || texture != texture_ || opaque != opaque_) {
            Flush();
            texture_ = texture;
            opaque_ = opaque;
            open_ = true;
        }
        vertices_.insert(vertices_.end(), {a, b, c});
    }
    /// A quad given by its corners in order round it.
    void Quad(SDL_Texture* texture, const SDL_Vertex (&v)[4]) {
        Triangle(texture, v[0], v[1], v[2]);
        Triangle(texture, v[0], v[2], v[3]);
    }
    /// `texture` copied upright into `dst`, its colour and alpha modulated by `mod`, mirrored by `flip`.
    void Copy(SDL_Texture* texture, const SDL_Rect& dst, SDL_Color mod,
              SDL_RendererFlip flip = SDL_FLIP_NONE);
    /// `rect` filled with `color`, replacing what is there.
    void Fill(const SDL_Rect& rect, SDL_Color color);
    /// Ends the triangles collected so far as one command.
    void Flush();

    /// Where the recorded frame differs from the one last replayed, in render coordinates. `full`: the
    /// whole of `bounds` (the first frame, a new layout, a window uncovered).
    std::vector<SDL_Rect> Damage(const SDL_Rect& bounds, bool full);
    /// Draws the recorded frame with SDL, clipped to each of `rects` in turn, skipping the commands that
    /// lie outside; then keeps it as the frame to compare the next one with.
    void Replay(const std::vector<SDL_Rect>& rects);

    /// Of the frame recorded last.
    int DrawCalls() const { return drawCalls_; }
    int Triangles() const { return triangles_; }

private:
    struct Command {
        enum class Kind : uint8_t { Geometry, Copy, Fill };
        Kind kind = Kind::Geometry;
        bool opaque = false;
        uint8_t flip = 0;
        SDL_Texture* texture = nullptr;
        uintptr_t serial = 0;  // tells a texture from a later one made at the same address
        SDL_Color color{};     // Copy: the modulation; Fill: the colour
        SDL_Rect rect{};       // Copy, Fill: the destination; Geometry: the triangles' bounds
        uint32_t first = 0;    // Geometry: the vertices
        uint32_t count = 0;

        bool operator==(const Command& o) const;
    };
    struct Frame {
        std::vector<Command> commands;
        std::vector<SDL_Vertex> vertices;
    };
    uintptr_t SerialOf(SDL_Texture* texture);
    bool Same(const Command& a, const Frame& fa, const Command& b, const Frame& fb) const;
    void Issue(const Command& c, const Frame& frame);

    SDL_Renderer& renderer_;
    Frame recording_;
    Frame replayed_;
    std::vector<SDL_Vertex>& vertices_ = recording_.vertices;
    SDL_Texture* texture_ = nullptr;
    bool opaque_ = false;
    bool open_ = false;
    size_t pendingFirst_ = 0;
    uintptr_t nextSerial_ = 1;
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace engine
