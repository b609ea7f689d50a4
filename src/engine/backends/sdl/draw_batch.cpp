#include "engine/backends/sdl/draw_batch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Past this many separate rectangles one rectangle round them all is drawn instead.
constexpr size_t kMaxDamageRects = 8;
// How far on a changed frame's commands are searched for one that came or went.
constexpr size_t kLookAhead = 8;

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

void KeepTrianglesApart(std::span<SDL_Vertex> triangles) {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Uint8& red = triangles[i].color.r;
        red = red == 255 ? 254 : static_cast<Uint8>(red + 1);
    }
}

bool DrawBatch::Command::operator==(const Command& o) const {
    return kind == o.kind && opaque == o.opaque && disjoint == o.disjoint && flip == o.flip &&
           texture == o.texture && serial == o.serial && SameColor(color, o.color) &&
           SameRect(rect, o.rect) && count == o.count;
}

void DrawBatch::BeginFrame() {
    recording_.commands.clear();
    recording_.vertices.clear();
    recording_.rows.clear();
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
    if (!texture_) KeepTrianglesApart(std::span(vertices_).subspan(pendingFirst_));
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

void DrawBatch::Rows(std::span<const Row> rows, bool disjoint) {
    Flush();
    Command c;
    c.kind = Command::Kind::Rows;
    c.disjoint = disjoint;
    c.first = static_cast<uint32_t>(recording_.rows.size());
    c.count = static_cast<uint32_t>(rows.size());
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    for (const Row& r : rows) {
        x0 = std::min(x0, r.x0);
        x1 = std::max(x1, r.x1);
        y0 = std::min(y0, r.y);
        y1 = std::max(y1, r.y + 1);
    }
    c.rect = rows.empty() ? SDL_Rect{} : SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    recording_.rows.insert(recording_.rows.end(), rows.begin(), rows.end());
    recording_.commands.push_back(c);
    if (!rows.empty()) ++drawCalls_;
}

bool DrawBatch::WritesRows() const {
    if (!directTarget_) return false;
    const SDL_PixelFormat& f = *directTarget_->format;
    return f.BytesPerPixel == 4 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0;
}

bool DrawBatch::Same(const Command& a, const Frame& fa, const Command& b, const Frame& fb) const {
    if (!(a == b)) return false;
    if (a.kind == Command::Kind::Rows) {
        return std::memcmp(fa.rows.data() + a.first, fb.rows.data() + b.first, a.count * sizeof(Row)) == 0;
    }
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
    // The commands in between, walked side by side: one the same as its partner draws the same pixels;
    // one that differs, came or went is drawn again where it was and where it is now. Where a command
    // came or went (a sprite shown; a sprite drawn as one command instead of several), the partner is the
    // same command a few places on, and those passed over count as come or gone. A pixel outside all of
    // those is drawn by the same commands in the same order as before.
    std::vector<SDL_Rect> found;
    size_t i = head;
    size_t j = head;
    const size_t wasEnd = was.size() - tail;
    const size_t nowEnd = now.size() - tail;
    while (i < wasEnd || j < nowEnd) {
        if (i < wasEnd && j < nowEnd && Same(was[i], replayed_, now[j], recording_)) {
            ++i;
            ++j;
            continue;
        }
        // A command changed where the next ones pair up again; else one came or went. Commands that draw
        // nothing (a stroke's empty bands) are alike and would pair with any other, so they are not taken
        // as partners here.
        const bool changed =
            i + 1 < wasEnd && j + 1 < nowEnd && Same(was[i + 1], replayed_, now[j + 1], recording_);
        const auto draws = [](const Command& c) { return c.rect.w > 0 && c.rect.h > 0; };
        bool partnered = false;
        for (size_t k = 1; k <= kLookAhead && !changed && !partnered; ++k) {
            if (j < nowEnd && i + k < wasEnd && draws(now[j]) &&
                Same(was[i + k], replayed_, now[j], recording_)) {
                for (; k > 0; --k) found.push_back(was[i++].rect);  // gone
                partnered = true;
            } else if (i < wasEnd && j + k < nowEnd && draws(was[i]) &&
                       Same(was[i], replayed_, now[j + k], recording_)) {
                for (; k > 0; --k) found.push_back(now[j++].rect);  // came
                partnered = true;
            }
        }
        if (partnered) continue;
        if (i < wasEnd) found.push_back(was[i++].rect);
        if (j < nowEnd) found.push_back(now[j++].rect);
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

void DrawBatch::Issue(const Command& c, const Frame& frame, const SDL_Rect& clip) {
    switch (c.kind) {
        case Command::Kind::Rows:
            if (!WriteRows(c, frame, clip)) FillRows(c, frame);
            break;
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

bool DrawBatch::WriteRows(const Command& c, const Frame& frame, const SDL_Rect& clip) {
    if (!WritesRows() || SDL_GetRenderTarget(&renderer_) != nullptr) return false;
    float scaleX = 1.f;
    float scaleY = 1.f;
    SDL_RenderGetScale(&renderer_, &scaleX, &scaleY);
    if (scaleX != 1.f || scaleY != 1.f) return false;
    SDL_Surface& surface = *directTarget_;
    // What was drawn before has to be in the pixels before this goes over it.
    SDL_RenderFlush(&renderer_);
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
    SDL_Rect v;
    SDL_RenderGetViewport(&renderer_, &v);
    // Rows and the clip are in the viewport's pixels; both end at its edges and at the surface's.
    const int top = std::max({clip.y, 0, -v.y});
    const int bottom = std::min({clip.y + clip.h, v.h, surface.h - v.y});
    const int left = std::max({clip.x, 0, -v.x});
    const int right = std::min({clip.x + clip.w, v.w, surface.w - v.x});
    const SDL_PixelFormat& f = *surface.format;
    SDL_Color mapped{0, 0, 0, 0};  // the last opaque colour mapped to the surface's format, and its pixel
    Uint32 pixel = 0;
    for (uint32_t i = c.first; i < c.first + c.count; ++i) {
        const Row& row = frame.rows[i];
        const SDL_Color k = row.color;
        const int from = std::max(row.x0, left);
        const int to = std::min(row.x1, right);
        if (row.y < top || row.y >= bottom || from >= to || k.a == 0) continue;
        auto* pixels = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) +
                                                 static_cast<ptrdiff_t>(v.y + row.y) * surface.pitch) +
                       v.x;
        if (k.a == 255) {
            if (!SameColor(k, mapped)) {
                mapped = k;
                pixel = SDL_MapRGBA(&f, k.r, k.g, k.b, 255);
            }
            std::fill(pixels + from, pixels + to, pixel);
            continue;
        }
        // As SDL blends: colour = src a + dst (1 - a), alpha = a + dst alpha (1 - a).
        const int a = k.a;
        const int keep = 255 - a;
        const auto mix = [&](int src, Uint32 p, Uint32 mask, Uint8 shift) {
            const auto dst = static_cast<int>((p & mask) >> shift);
            return static_cast<Uint32>((src * a + dst * keep + 127) / 255) << shift;
        };
        for (int x = from; x < to; ++x) {
            const Uint32 p = pixels[x];
            Uint32 out = mix(k.r, p, f.Rmask, f.Rshift) | mix(k.g, p, f.Gmask, f.Gshift) |
                         mix(k.b, p, f.Bmask, f.Bshift);
            if (f.Amask) out |= mix(255, p, f.Amask, f.Ashift);
            pixels[x] = out;
        }
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    return true;
}

void DrawBatch::FillRows(const Command& c, const Frame& frame) {
    const auto key = [](SDL_Color k) {
        return static_cast<uint32_t>(k.r) << 24 | static_cast<uint32_t>(k.g) << 16 |
               static_cast<uint32_t>(k.b) << 8 | k.a;
    };
    rowRects_.clear();
    for (uint32_t i = c.first; i < c.first + c.count; ++i) {
        const Row& row = frame.rows[i];
        rowRects_.push_back({key(row.color), SDL_Rect{row.x0, row.y, row.x1 - row.x0, 1}});
    }
    // Rows that share no pixel go one fill call per colour; others in their order, a call for each run of
    // one colour.
    if (c.disjoint) {
        std::stable_sort(rowRects_.begin(), rowRects_.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
    }
    fillRects_.clear();
    for (size_t i = 0; i < rowRects_.size(); ++i) {
        fillRects_.push_back(rowRects_[i].second);
        if (i + 1 < rowRects_.size() && rowRects_[i + 1].first == rowRects_[i].first) continue;
        const uint32_t k = rowRects_[i].first;
        const auto alpha = static_cast<Uint8>(k & 0xff);
        SDL_SetRenderDrawBlendMode(&renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(&renderer_, static_cast<Uint8>(k >> 24), static_cast<Uint8>(k >> 16),
                               static_cast<Uint8>(k >> 8), alpha);
        SDL_RenderFillRects(&renderer_, fillRects_.data(), static_cast<int>(fillRects_.size()));
        fillRects_.clear();
    }
}

void DrawBatch::Replay(const std::vector<SDL_Rect>& rects) {
    Flush();
    for (const SDL_Rect& r : rects) {
        SDL_RenderSetClipRect(&renderer_, &r);
        for (const Command& c : recording_.commands) {
            if (Overlap(c.rect, r)) Issue(c, recording_, r);
        }
    }
    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    std::swap(recording_, replayed_);
}

}  // namespace engine
