#include "engine/backends/sdl/draw_batch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Past this many separate rectangles one rectangle round them all is drawn instead.
constexpr size_t kMaxDamageRects = 8;

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

SDL_Color ToSdlColor(Color c) {
    const auto channel = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

bool DrawBatch::Command::operator==(const Command& o) const {
    return kind == o.kind && opaque == o.opaque && flip == o.flip && texture == o.texture &&
           serial == o.serial && SameColor(color, o.color) && SameRect(rect, o.rect) && count == o.count;
}

void DrawBatch::BeginFrame() {
    recording_.commands.clear();
    recording_.vertices.clear();
    open_ = false;
    pendingFirst_ = 0;
    drawCalls_ = 0;
    triangles_ = 0;
}

uintptr_t DrawBatch::SerialOf(SDL_Texture* texture) {
    if (!texture) return 0;
    // A texture made where a destroyed one was has the same address but no serial yet.
    auto serial = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
    if (serial == 0) {
        serial = nextSerial_++;
        SDL_SetTextureUserData(texture, reinterpret_cast<void*>(serial));
    }
    return serial;
}

void DrawBatch::Flush() {
    if (!open_) return;
    open_ = false;
    const size_t end = vertices_.size();
    if (end == pendingFirst_) return;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (size_t i = pendingFirst_; i < end; ++i) {
        const SDL_FPoint p = vertices_[i].position;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    Command c;
    c.kind = Command::Kind::Geometry;
    c.opaque = opaque_;
    c.texture = texture_;
    c.serial = SerialOf(texture_);
    // A pixel of margin: a triangle touches the pixels its edges pass through.
    const int x0 = static_cast<int>(std::floor(minX)) - 1;
    const int y0 = static_cast<int>(std::floor(minY)) - 1;
    c.rect = {x0, y0, static_cast<int>(std::ceil(maxX)) + 1 - x0, static_cast<int>(std::ceil(maxY)) + 1 - y0};
    c.first = static_cast<uint32_t>(pendingFirst_);
    c.count = static_cast<uint32_t>(end - pendingFirst_);
    recording_.commands.push_back(c);
    pendingFirst_ = end;
    ++drawCalls_;
    triangles_ += static_cast<int>(c.count / 3);
}

void DrawBatch::Copy(SDL_Texture* texture, const SDL_Rect& dst, SDL_Color mod, SDL_RendererFlip flip) {
    Flush();
    Command c;
    c.kind = Command::Kind::Copy;
    c.texture = texture;
    c.serial = SerialOf(texture);
    c.color = mod;
    c.rect = dst;
    c.flip = static_cast<uint8_t>(flip);
    recording_.commands.push_back(c);
    ++drawCalls_;
}

void DrawBatch::Fill(const SDL_Rect& rect, SDL_Color color) {
    Flush();
    Command c;
    c.kind = Command::Kind::Fill;
    c.color = color;
    c.rect = rect;
    recording_.commands.push_back(c);
    ++drawCalls_;
}

bool DrawBatch::Same(const Command& a, const Frame& fa, const Command& b, const Frame& fb) const {
    if (!(a == b)) return false;
    if (a.kind != Command::Kind::Geometry) return true;
    return std::memcmp(fa.vertices.data() + a.first, fb.vertices.data() + b.first,
                       a.count * sizeof(SDL_Vertex)) == 0;
}

std::vector<SDL_Rect> DrawBatch::Damage(const SDL_Rect& bounds, bool full) {
    Flush();
    std::vector<SDL_Rect> rects;
    const std::vector<Command>& was = replayed_.commands;
    const std::vector<Command>& now = recording_.commands;
    if (full || was.empty()) {
        rects.push_back(bounds);
        return rects;
    }
    const size_t shorter = std::min(was.size(), now.size());
    size_t head = 0;
    while (head < shorter && Same(was[head], replayed_, now[head], recording_)) ++head;
    size_t tail = 0;
    while (tail < shorter - head &&
           Same(was[was.size() - 1 - tail], replayed_, now[now.size() - 1 - tail], recording_)) {
        ++tail;
    }
    std::vector<SDL_Rect> found;
    if (was.size() == now.size()) {
        // The same commands with some changed: where each changed one was and where it is now.
        for (size_t i = head; i + tail < now.size(); ++i) {
            if (Same(was[i], replayed_, now[i], recording_)) continue;
            found.push_back(was[i].rect);
            found.push_back(now[i].rect);
        }
    } else {
        // Commands came or went: everything between the common beginning and end.
        SDL_Rect before{}, after{};
        for (size_t i = head; i + tail < was.size(); ++i) before = Union(before, was[i].rect);
        for (size_t i = head; i + tail < now.size(); ++i) after = Union(after, now[i].rect);
        found = {before, after};
    }
    for (SDL_Rect r : found) {
        SDL_Rect clipped;
        if (!SDL_IntersectRect(&r, &bounds, &clipped)) continue;
        // Rectangles that overlap are drawn as one.
        for (auto it = rects.begin(); it != rects.end();) {
            if (Overlap(*it, clipped)) {
                clipped = Union(clipped, *it);
                it = rects.erase(it);
            } else {
                ++it;
            }
        }
        rects.push_back(clipped);
    }
    if (rects.size() > kMaxDamageRects) {
        SDL_Rect all{};
        for (const SDL_Rect& r : rects) all = Union(all, r);
        rects = {all};
    }
    return rects;
}

void DrawBatch::Issue(const Command& c, const Frame& frame) {
    switch (c.kind) {
        case Command::Kind::Geometry:
            if (c.texture) {
                // The vertices carry the colour; a copy may have left its own on the texture.
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
            } else {
                SDL_SetRenderDrawBlendMode(&renderer_, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            }
            SDL_RenderGeometry(&renderer_, c.texture, frame.vertices.data() + c.first,
                               static_cast<int>(c.count), nullptr, 0);
            break;
        case Command::Kind::Copy:
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            if (c.flip == SDL_FLIP_NONE) {
                SDL_RenderCopy(&renderer_, c.texture, nullptr, &c.rect);
            } else {
                SDL_RenderCopyEx(&renderer_, c.texture, nullptr, &c.rect, 0.0, nullptr,
                                 static_cast<SDL_RendererFlip>(c.flip));
            }
            break;
        case Command::Kind::Fill:
            SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(&renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRect(&renderer_, &c.rect);
            break;
    }
}

void DrawBatch::Replay(const std::vector<SDL_Rect>& rects) {
    Flush();
    for (const SDL_Rect& r : rects) {
        SDL_RenderSetClipRect(&renderer_, &r);
        for (const Command& c : recording_.commands) {
            if (Overlap(c.rect, r)) Issue(c, recording_);
        }
    }
    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    std::swap(recording_, replayed_);
}

}  // namespace engine
