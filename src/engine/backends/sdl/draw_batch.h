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
// A stroke's runs of pixels are a command too (Rows): written straight into the window's surface where
// the renderer is SDL's software renderer on it, else filled as one-row rectangles.
//
// The buffers keep their capacity, so a steady frame allocates nothing here.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace engine {

/// An SDL vertex colour from a straight-alpha colour, clamped.
SDL_Color ToSdlColor(Color c);

/// Readies untextured triangles for SDL's software renderer (SDL 2.26), which takes two triangles in a row
/// that share two corners and one colour for an upright rectangle and fills the bounds of the pair
/// instead, with its width truncated: one-pixel columns go missing between the quads of a straight
/// outline or stroke, and a fan's last triangle with the next quad's first half fills a rectangle over
/// part of the quad, twice. Each triangle gets its first corner one step off in red, which no eye sees
/// and which keeps any two in a row from being one colour (whatever else was drawn in the same call, so
/// a triangle's pixels do not change with its neighbours).
void KeepTrianglesApart(std::span<SDL_Vertex> triangles);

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
    /// Pixels [x0, x1) of row y (render coordinates, rows from the top) in `color`.
    struct Row {
        int y;
        int x0;
        int x1;
        SDL_Color color;
    };
    /// Rows of pixels, each blended over what is there as SDL blends, in order; a command even when there
    /// are none (it draws nothing, and keeps its place in the list). `disjoint`: no two share a pixel, so
    /// they may be filled grouped by colour (a one-colour stroke in one call).
    void Rows(std::span<const Row> rows, bool disjoint);
    /// The surface the renderer draws into when it is SDL's software renderer on it (null: none, or
    /// another renderer). Rows are then written into it, which SDL's rectangle fill does some fifteen
    /// times slower one short row at a time.
    void SetDirectTarget(SDL_Surface* surface) { directTarget_ = surface; }
    /// Whether rows are written straight into the target rather than filled.
    bool WritesRows() const;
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
        enum class Kind : uint8_t { Geometry, Copy, Fill, Rows };
        Kind kind = Kind::Geometry;
        bool opaque = false;    // Geometry
        bool disjoint = false;  // Rows
        uint8_t flip = 0;
        SDL_Texture* texture = nullptr;
        uintptr_t serial = 0;  // tells a texture from a later one made at the same address
        SDL_Color color{};     // Copy: the modulation; Fill: the colour
        SDL_Rect rect{};       // Copy, Fill: the destination; Geometry, Rows: the bounds
        uint32_t first = 0;    // Geometry: the vertices; Rows: the rows
        uint32_t count = 0;

        bool operator==(const Command& o) const;
    };
    struct Frame {
        std::vector<Command> commands;
        std::vector<SDL_Vertex> vertices;
        std::vector<Row> rows;
    };
    uintptr_t SerialOf(SDL_Texture* texture);
    bool Same(const Command& a, const Frame& fa, const Command& b, const Frame& fb) const;
    void Issue(const Command& c, const Frame& frame, const SDL_Rect& clip);
    /// Writes the rows of `c` inside `clip` (viewport pixels) into the direct target; false when there is
    /// none for this draw (another target, a scale).
    bool WriteRows(const Command& c, const Frame& frame, const SDL_Rect& clip);
    void FillRows(const Command& c, const Frame& frame);

    SDL_Renderer& renderer_;
    Frame recording_;
    Frame replayed_;
    std::vector<SDL_Vertex>& vertices_ = recording_.vertices;
    SDL_Texture* texture_ = nullptr;
    bool opaque_ = false;
    bool open_ = false;
    size_t pendingFirst_ = 0;
    uintptr_t nextSerial_ = 1;
    SDL_Surface* directTarget_ = nullptr;
    std::vector<std::pair<uint32_t, SDL_Rect>> rowRects_;  // FillRows: (colour, row), grouped by colour
    std::vector<SDL_Rect> fillRects_;
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace engine
