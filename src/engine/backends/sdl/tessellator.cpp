/*
 * Feeds closed paths to the GLU tessellator and collects the triangle corners it emits.
 * TessellateEvenOdd sends the contours in, and GLU answers through the callbacks, which reach the
 * shared TessState by the pointer given to gluTessBeginPolygon. That state has to last until
 * gluTessEndPolygon returns, because GLU reads the stored vertices up to then.
 */
#include "engine/backends/sdl/tessellator.h"

#include <GL/glu.h>

#include <array>
#include <deque>

namespace engine {

namespace {

struct TessState {
    std::deque<std::array<GLdouble, 3>> vertices;  // GLU keeps pointers into it: a deque never moves them
    std::vector<Vec2> triangles;
};

Vec2 ToVec2(const GLdouble* v) {
    return {static_cast<float>(v[0]), static_cast<float>(v[1])};
}

void GLAPIENTRY OnVertex(void* vertex, void* user) {
    static_cast<TessState*>(user)->triangles.push_back(ToVec2(static_cast<const GLdouble*>(vertex)));
}

// GLU calls this where edges cross or points merge and needs a vertex of its own there. The
// weights go unused, as a vertex carries nothing but its position.
void GLAPIENTRY OnCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* user) {
    auto& state = *static_cast<TessState*>(user);
    state.vertices.push_back({coords[0], coords[1], 0.0});
    *out = state.vertices.back().data();
}

// Registering an edge-flag callback makes GLU emit plain triangles only (no fans or strips).
void GLAPIENTRY OnEdgeFlag(GLboolean, void*) {}
void GLAPIENTRY OnBegin(GLenum, void*) {}
void GLAPIENTRY OnEnd(void*) {}
void GLAPIENTRY OnError(GLenum, void*) {}

using Callback = void(GLAPIENTRY*)();

template <class F>
Callback AsCallback(F* f) {
    return reinterpret_cast<Callback>(f);
}

}  // namespace

std::vector<Vec2> TessellateEvenOdd(const std::vector<std::vector<Vec2>>& paths) {
    TessState state;
    GLUtesselator* tess = gluNewTess();
    if (!tess) return {};
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, AsCallback(&OnBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, AsCallback(&OnVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, AsCallback(&OnEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, AsCallback(&OnCombine));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, AsCallback(&OnEdgeFlag));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, AsCallback(&OnError));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    // The input is flat, so naming the normal spares GLU deriving a plane from the points.
    gluTessNormal(tess, 0.0, 0.0, 1.0);

    gluTessBeginPolygon(tess, &state);
    for (const auto& path : paths) {
        if (path.size() < 3) continue;
        gluTessBeginContour(tess);
        for (Vec2 p : path) {
            state.vertices.push_back({static_cast<GLdouble>(p.x), static_cast<GLdouble>(p.y), 0.0});
            // The first pointer gives GLU the position; the second is what OnVertex gets back.
            gluTessVertex(tess, state.vertices.back().data(), state.vertices.back().data());
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    // A failed tessellation may leave a partial triangle behind; keep whole triangles only.
    state.triangles.resize(state.triangles.size() - state.triangles.size() % 3);
    // Without the move, returning a member of a local would copy the vector.
    return std::move(state.triangles);
}

}  // namespace engine
