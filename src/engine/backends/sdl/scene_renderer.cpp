#include "engine/backends/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/transition_effect.h"

namespace engine {

namespace {

// What shows where no camera draws: the letterbox bars and a scene without a main camera.
constexpr Color kNoCameraColor{0.12f, 0.13f, 0.16f, 1.f};
constexpr int kParticleSegments = 10;

Color Tinted(Color c, Color tint, float alpha = 1.f) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

Color LerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The product of the alphas of the enabled fade groups on one object.
float OwnGroupAlpha(const SceneObject& object) {
    float alpha = 1.f;
    for (const auto& c : object.Components()) {
        if (const auto* group = dynamic_cast<const FadeGroup*>(c.get()); group && group->Enabled())
            alpha *= group->alpha;
    }
    return alpha;
}

const TransitionEffect* EnabledEffect(const SceneObject& object) {
    const auto* effect = object.GetComponent<TransitionEffect>();
    return effect && effect->Enabled() ? effect : nullptr;
}

TextAlign ToTextAlign(TextAlignment a) {
    switch (a) {
        case TextAlignment::Left:
            return TextAlign::Left;
        case TextAlignment::Right:
            return TextAlign::Right;
        case TextAlignment::Center:
            break;
    }
    return TextAlign::Center;
}

}  // namespace

Affine2 Affine2::RotateAbout(Vec2 center, float degrees) {
    const double rad = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const auto cs = static_cast<float>(std::cos(rad));
    const auto sn = static_cast<float>(std::sin(rad));
    return {
        cs, -sn, sn, cs, center.x - cs * center.x + sn * center.y, center.y - sn * center.x - cs * center.y};
}

SceneRenderer::SceneRenderer(SDL_Renderer& renderer, ErrorLog& log, std::string contentFolder)
    : renderer_(renderer),
      contentFolder_(std::move(contentFolder)),
      batch_(renderer),
      rasters_(renderer),
      images_(renderer, log, contentFolder_),
      texts_(renderer, log) {}

void SceneRenderer::Draw(const World& world, int width, int height, Target whole) {
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    batch_.ResetStats();
    const Camera* camera = Camera::FindMain(world);
    const SDL_Color ground = ToSdlColor(camera ? camera->background.WithAlpha(1.f) : kNoCameraColor);
    SDL_SetRenderDrawColor(&renderer_, ground.r, ground.g, ground.b, 255);
    if (whole == Target::Whole) {
        // Clearing costs a fraction of a filled rectangle on every renderer.
        SDL_RenderClear(&renderer_);
    } else {
        SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
        const SDL_Rect full{0, 0, width, height};
        SDL_RenderFillRect(&renderer_, &full);
    }
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);

    if (camera) {
        // The camera's view is centred on its position, orthographicSize world units above and below.
        const Vec3 eye = camera->transform().Position();
        const float k = camera->orthographicSize > 0.f ? height_ / (2.f * camera->orthographicSize) : 0.f;
        worldToScreen_ = {k, 0.f, 0.f, k, width_ * 0.5f - k * eye.x, height_ * 0.5f - k * eye.y};
        items_.clear();
        for (const auto& scene : world.Scenes()) {
            for (const auto& root : scene->Roots()) CollectWorld(*root);
        }
        // Collected in hierarchy order, so a stable sort keeps it among equal layers and orders.
        std::stable_sort(items_.begin(), items_.end(), [](const WorldItem& x, const WorldItem& y) {
            return x.layer != y.layer ? x.layer < y.layer : x.order < y.order;
        });
        for (const WorldItem& item : items_) DrawWorldItem(item);
    }

    canvases_.clear();
    for (const auto& scene : world.Scenes()) {
        for (const auto& root : scene->Roots()) CollectCanvases(*root);
    }
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* x, const Canvas* y) { return x->sortOrder < y->sortOrder; });
    for (const Canvas* canvas : canvases_) DrawCanvas(*canvas);

    batch_.Flush();
    texts_.EndFrame();
    rasters_.EndFrame();
    // Sprites go away with their levels; their meshes follow now and then.
    if (++frames_ % 120 == 0) meshes_.DropUnused();
}

// ---- world ----

void SceneRenderer::CollectWorld(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components()) {
        if (!c->Enabled()) continue;
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get())) {
            if (sprite->sprite) {
                items_.push_back(
                    {WorldItem::Kind::Sprite, sprite->sortingLayerId, sprite->sortingOrder, sprite});
            }
        } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(c.get())) {
            if (!trail->Points().empty() || trail->emitting) {
                items_.push_back({WorldItem::Kind::Trail, trail->sortingLayerId, trail->sortingOrder, trail});
            }
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(c.get())) {
            if (!particles->Particles().empty()) {
                items_.push_back({WorldItem::Kind::Particles, particles->settings.sortingLayerId,
                                  particles->settings.sortingOrder, particles});
            }
        }
    }
    for (const auto& child : object.Children()) CollectWorld(*child);
}

void SceneRenderer::DrawWorldItem(const WorldItem& item) {
    switch (item.kind) {
        case WorldItem::Kind::Sprite:
            DrawSprite(static_cast<const SpriteRenderer&>(*item.component));
            break;
        case WorldItem::Kind::Trail:
            DrawTrail(static_cast<const TrailRenderer&>(*item.component));
            break;
        case WorldItem::Kind::Particles:
            DrawParticles(static_cast<const ParticleSystem&>(*item.component));
            break;
    }
}

void SceneRenderer::DrawMesh(const SpriteMesh& mesh, const Affine2& toScreen, Color tint) {
    const size_t n = mesh.positions.size();
    for (size_t i = 0; i + 2 < n; i += 3) {
        batch_.Triangle(
            nullptr, Vertex(toScreen.Apply(mesh.positions[i]), ToSdlColor(Tinted(mesh.colors[i], tint))),
            Vertex(toScreen.Apply(mesh.positions[i + 1]), ToSdlColor(Tinted(mesh.colors[i + 1], tint))),
            Vertex(toScreen.Apply(mesh.positions[i + 2]), ToSdlColor(Tinted(mesh.colors[i + 2], tint))));
    }
}

void SceneRenderer::DrawSprite(const SpriteRenderer& renderer) {
    const Affine3& m = renderer.transform().LocalToWorld();
    const Affine2 toWorld{m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.t.x, m.t.y};
    const Affine2 toScreen = worldToScreen_ * toWorld;
    const Sprite& sprite = *renderer.sprite;
    if (!sprite.imagePath.empty()) {
        if (SDL_Texture* texture = images_.Get(sprite.imagePath)) {
            const Vec2 lo{-sprite.pivot.x * sprite.imageSize.x, -sprite.pivot.y * sprite.imageSize.y};
            const Vec2 hi = lo + sprite.imageSize;
            const Vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
            DrawTexturedQuad(texture, corners, renderer.color, toScreen);
        }
    }
    if (!sprite.shapes.empty()) DrawVectorSprite(renderer.sprite, toScreen, renderer.color);
}

void SceneRenderer::DrawVectorSprite(const SpritePtr& sprite, const Affine2& toScreen, Color tint) {
    const SpriteMesh& mesh = meshes_.Get(sprite);
    // A texture holds the sprite upright at one scale: a turned or sheared sprite stays triangles.
    const bool upright = toScreen.b == 0.f && toScreen.c == 0.f;
    if (spriteTextures_ && upright && mesh.rasterisable &&
        rasters_.Draw(sprite, mesh, toScreen.a, toScreen.d, toScreen.tx, toScreen.ty, tint, height_,
                      batch_)) {
        return;
    }
    const float m[4] = {toScreen.a, toScreen.b, toScreen.c, toScreen.d};
    if (spriteTextures_ && !upright && mesh.rasterisable &&
        rasters_.DrawTurned(sprite, mesh, m, toScreen.tx, toScreen.ty, tint, height_, batch_)) {
        return;
    }
    DrawMesh(mesh, toScreen, tint);
}

void SceneRenderer::DrawTrail(const TrailRenderer& trail) {
    // Width and colour go from the start values at the newest point to the end values at the age of
    // `time`. While it emits, the stroke reaches on to where its object is now, so it never lags behind
    // what follows the object (a pencil) by the distance it has not yet recorded.
    const auto points = trail.Points();
    const float life = trail.time > 0.f ? trail.time : 1.f;
    const float k = worldToScreen_.a;
    ribbon_.clear();
    pending_.clear();
    const size_t count = points.size() + (trail.emitting ? 1 : 0);
    // Every segment costs a capsule's worth of rows, so points are thinned out: a point goes when it lies
    // within a pixel of the line from the last kept point to a later one, no farther than four widths on.
    // A finger's many points along a run come down to a few, while turns and corners stay.
    constexpr float kTolerance = 1.f;  // pixels
    const auto within = [&](Vec2 a, Vec2 b) {
        const Vec2 ab = b - a;
        const float len2 = ab.SqrMagnitude();
        for (const RibbonVertex& q : pending_) {
            const Vec2 aq = q.p - a;
            const float t = len2 > 0.f ? Clamp01((aq.x * ab.x + aq.y * ab.y) / len2) : 0.f;
            if ((q.p - (a + ab * t)).SqrMagnitude() > kTolerance * kTolerance) return false;
        }
        return true;
    };
    for (size_t i = 0; i < count; ++i) {
        const bool head = i == points.size();
        const Vec3 world = head ? trail.transform().Position() : points[i].position;
        const float t = head ? 0.f : Clamp01(points[i].age / life);
        const float half = 0.5f * k * (trail.startWidth + (trail.endWidth - trail.startWidth) * t);
        const RibbonVertex v{worldToScreen_.Apply(world.xy()), std::max(half, 0.f),
                             ToSdlColor(LerpColor(trail.startColor, trail.endColor, t))};
        if (ribbon_.empty()) {
            ribbon_.push_back(v);
            continue;
        }
        const Vec2 from = ribbon_.back().p;
        const float reach = std::max(8.f * v.half, 4.f);
        if ((v.p - from).SqrMagnitude() > reach * reach || !within(from, v.p)) {
            if (!pending_.empty()) ribbon_.push_back(pending_.back());
            pending_.clear();
        }
        pending_.push_back(v);
    }
    if (!pending_.empty()) ribbon_.push_back(pending_.back());
    DrawRibbon();
}

void SceneRenderer::DrawRibbon() {
    const size_t n = ribbon_.size();
    if (n == 0) return;
    strokePoints_.clear();
    for (const RibbonVertex& v : ribbon_) strokePoints_.push_back({{v.p.x, height_ - v.p.y}, v.half});
    // A segment takes the colour halfway along it.
    segmentColors_.clear();
    const auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    for (size_t i = 0; i + 1 < std::max<size_t>(n, 2); ++i) {
        const SDL_Color& a = ribbon_[i].color;
        const SDL_Color& b = ribbon_[std::min(i + 1, n - 1)].color;
        segmentColors_.push_back({mid(a.r, b.r), mid(a.g, b.g), mid(a.b, b.b), mid(a.a, b.a)});
    }
    const auto key = [this](uint32_t segment) {
        const SDL_Color& c = segmentColors_[segment];
        return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 |
               static_cast<uint32_t>(c.b) << 8 | c.a;
    };
    const auto spans = strokeSpans_.Build(strokePoints_, static_cast<int>(width_), static_cast<int>(height_),
                                          [&](uint32_t a, uint32_t b) { return key(a) == key(b); });
    if (WriteSpans(spans)) return;
    // Elsewhere one fill call per colour: a one-colour stroke is a single call.
    strokeRects_.clear();
    for (const StrokeSpans::Span& span : spans)
        strokeRects_.push_back({key(span.segment), SDL_Rect{span.x0, span.y, span.x1 - span.x0, 1}});
    std::stable_sort(strokeRects_.begin(), strokeRects_.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    batch_.Flush();
    fillRects_.clear();
    for (size_t i = 0; i < strokeRects_.size(); ++i) {
        fillRects_.push_back(strokeRects_[i].second);
        if (i + 1 < strokeRects_.size() && strokeRects_[i + 1].first == strokeRects_[i].first) continue;
        const uint32_t c = strokeRects_[i].first;
        const auto alpha = static_cast<Uint8>(c & 0xff);
        SDL_SetRenderDrawBlendMode(&renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(&renderer_, static_cast<Uint8>(c >> 24), static_cast<Uint8>(c >> 16),
                               static_cast<Uint8>(c >> 8), alpha);
        SDL_RenderFillRects(&renderer_, fillRects_.data(), static_cast<int>(fillRects_.size()));
        fillRects_.clear();
    }
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
}

bool SceneRenderer::BeginDirect() {
    SDL_Surface* surface = directTarget_;
    if (!surface || SDL_GetRenderTarget(&renderer_) != nullptr) return false;
    const SDL_PixelFormat& f = *surface->format;
    if (f.BytesPerPixel != 4 || f.Rloss != 0 || f.Gloss != 0 || f.Bloss != 0) return false;
    float scaleX = 1.f;
    float scaleY = 1.f;
    SDL_RenderGetScale(&renderer_, &scaleX, &scaleY);
    if (scaleX != 1.f || scaleY != 1.f) return false;
    SDL_RenderGetViewport(&renderer_, &directViewport_);
    directColor_ = {0, 0, 0, 0};  // the surface's format may have changed since the last colour was mapped
    // What was drawn before has to be in the pixels before this goes over it.
    batch_.Flush();
    SDL_RenderFlush(&renderer_);
    return !SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0;
}

void SceneRenderer::EndDirect() {
    if (SDL_MUSTLOCK(directTarget_)) SDL_UnlockSurface(directTarget_);
}

void SceneRenderer::DirectRow(int y, int x0, int x1, SDL_Color c) {
    SDL_Surface& surface = *directTarget_;
    const SDL_Rect& v = directViewport_;
    const int row = v.y + y;
    const int from = std::max(v.x + x0, std::max(v.x, 0));
    const int to = std::min(v.x + x1, std::min(surface.w, v.x + v.w));
    if (y < 0 || y >= v.h || row < 0 || row >= surface.h || from >= to) return;
    auto* pixels = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) +
                                             static_cast<ptrdiff_t>(row) * surface.pitch);
    const SDL_PixelFormat& f = *surface.format;
    if (c.a == 255) {
        if (c.r != directColor_.r || c.g != directColor_.g || c.b != directColor_.b ||
            directColor_.a != 255) {
            directColor_ = c;
            directPixel_ = SDL_MapRGBA(&f, c.r, c.g, c.b, 255);
        }
        std::fill(pixels + from, pixels + to, directPixel_);
        return;
    }
    if (c.a == 0) return;
    // As SDL blends: colour = src a + dst (1 - a), alpha = a + dst alpha (1 - a).
    const int a = c.a;
    const int keep = 255 - a;
    const auto mix = [&](int src, Uint32 p, Uint32 mask, Uint8 shift) {
        const auto dst = static_cast<int>((p & mask) >> shift);
        return static_cast<Uint32>((src * a + dst * keep + 127) / 255) << shift;
    };
    for (int x = from; x < to; ++x) {
        const Uint32 p = pixels[x];
        Uint32 out =
            mix(c.r, p, f.Rmask, f.Rshift) | mix(c.g, p, f.Gmask, f.Gshift) | mix(c.b, p, f.Bmask, f.Bshift);
        if (f.Amask) out |= mix(255, p, f.Amask, f.Ashift);
        pixels[x] = out;
    }
}

bool SceneRenderer::WriteSpans(std::span<const StrokeSpans::Span> spans) {
    if (!BeginDirect()) return false;
    for (const StrokeSpans::Span& span : spans)
        DirectRow(span.y, span.x0, span.x1, segmentColors_[span.segment]);
    EndDirect();
    return true;
}

void SceneRenderer::DrawParticles(const ParticleSystem& system) {
    const ParticleSystem::Settings& s = system.settings;
    const bool confetti = s.shape == ParticleSystem::Shape::Confetti;
    // Discs straight into the surface where there is one: the software renderer blends a small disc of
    // triangles at about ten microseconds.
    const bool direct = !confetti && BeginDirect();
    for (const ParticleSystem::Particle& p : system.Particles()) {
        const float size = worldToScreen_.a * system.SizeOf(p);
        if (size <= 0.f) continue;
        const SDL_Color color = ToSdlColor(system.ColorOf(p));
        if (color.a == 0) continue;
        const Vec2 c = worldToScreen_.Apply(p.position.xy());
        if (direct) {
            // The rows whose pixel centres the disc covers, in SDL's rows (y down).
            const float r = 0.5f * size;
            const float cy = height_ - c.y;
            const int first = static_cast<int>(std::ceil(cy - r - 0.5f));
            const int last = static_cast<int>(std::floor(cy + r - 0.5f));
            for (int row = first; row <= last; ++row) {
                const float dy = static_cast<float>(row) + 0.5f - cy;
                const float dx = std::sqrt(std::max(r * r - dy * dy, 0.f));
                DirectRow(row, static_cast<int>(std::ceil(c.x - dx - 0.5f)),
                          static_cast<int>(std::floor(c.x + dx - 0.5f)) + 1, color);
            }
            continue;
        }
        if (confetti) {
            // A strip twice as long as it is wide, turning as it falls.
            const double a = static_cast<double>(p.rotation) * std::numbers::pi / 180.0;
            const Vec2 along =
                Vec2{static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))} * (0.5f * size);
            const Vec2 across = Vec2{-along.y, along.x} * 0.5f;
            const SDL_Vertex q[4] = {Vertex(c - along - across, color), Vertex(c + along - across, color),
                                     Vertex(c + along + across, color), Vertex(c - along + across, color)};
            batch_.Quad(nullptr, q);
            continue;
        }
        const float radius = 0.5f * size;
        Vec2 prev{c.x + radius, c.y};
        for (int i = 1; i <= kParticleSegments; ++i) {
            const double a = 2.0 * std::numbers::pi * i / kParticleSegments;
            const Vec2 next{c.x + radius * static_cast<float>(std::cos(a)),
                            c.y + radius * static_cast<float>(std::sin(a))};
            batch_.Triangle(nullptr, Vertex(c, color), Vertex(prev, color), Vertex(next, color));
            prev = next;
        }
    }
    if (direct) EndDirect();
}

void SceneRenderer::DrawTexturedQuad(SDL_Texture* texture, const Vec2 (&corners)[4], Color color,
                                     const Affine2& map) {
    const SDL_Color c = ToSdlColor(color);
    if (map.b == 0.f && map.c == 0.f) {
        // Upright: one copy. The software renderer blits a rectangle several times faster than it maps a
        // texture onto two triangles, and a text or picture at its own size lands pixel for pixel.
        const Vec2 lo = map.Apply(corners[0]);
        const Vec2 hi = map.Apply(corners[2]);
        const int left = static_cast<int>(std::lround(std::fmin(lo.x, hi.x)));
        const int right = static_cast<int>(std::lround(std::fmax(lo.x, hi.x)));
        const int top = static_cast<int>(std::lround(height_ - std::fmax(lo.y, hi.y)));
        const int bottom = static_cast<int>(std::lround(height_ - std::fmin(lo.y, hi.y)));
        if (right <= left || bottom <= top) return;
        batch_.Flush();
        const SDL_Rect dst{left, top, right - left, bottom - top};
        const int flip = (hi.x < lo.x ? SDL_FLIP_HORIZONTAL : 0) | (hi.y < lo.y ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        if (flip == 0) {
            SDL_RenderCopy(&renderer_, texture, nullptr, &dst);
        } else {
            SDL_RenderCopyEx(&renderer_, texture, nullptr, &dst, 0.0, nullptr,
                             static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    // The vertices carry the colour; a copy may have left its own on the texture.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // Corners go round from the bottom left; the texture's first row is its top.
    const SDL_Vertex quad[4] = {
        Vertex(map.Apply(corners[0]), c, 0.f, 1.f), Vertex(map.Apply(corners[1]), c, 1.f, 1.f),
        Vertex(map.Apply(corners[2]), c, 1.f, 0.f), Vertex(map.Apply(corners[3]), c, 0.f, 0.f)};
    batch_.Quad(texture, quad);
}

// ---- UI ----

void SceneRenderer::CollectCanvases(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled())
        canvases_.push_back(canvas);
    for (const auto& child : object.Children()) CollectCanvases(*child);
}

void SceneRenderer::DrawCanvas(const Canvas& canvas) {
    // A canvas below another draws on its own, but the fade groups and effects above it still count.
    float alpha = 1.f;
    for (const SceneObject* up = canvas.Owner().Parent(); up; up = up->Parent()) {
        alpha *= OwnGroupAlpha(*up);
        if (const auto* effect = EnabledEffect(*up)) alpha *= effect->EffectFactor();
    }
    if (alpha <= 0.f) return;
    const UiContext ui{&canvas, canvas.ScaleFactor(), canvas.transform().LossyScale().x};
    DrawUiObject(canvas.Owner(), ui, alpha, Affine2{}, Rect{0.f, 0.f, width_, height_});
}

void SceneRenderer::DrawUiObject(const SceneObject& object, const UiContext& ui, float alpha,
                                 const Affine2& parentMap, Rect parentRect) {
    if (!object.ActiveInHierarchy()) return;
    if (const auto* canvas = object.GetComponent<Canvas>();
        canvas && canvas != ui.canvas && canvas->Enabled()) {
        return;  // drawn as a canvas of its own
    }
    alpha *= OwnGroupAlpha(object);
    if (alpha <= 0.f) return;

    const auto* rectTransform = object.GetComponent<RectTransform>();
    const Rect rect = rectTransform ? rectTransform->ScreenRect() : parentRect;
    const Vec2 pivotShare = rectTransform ? rectTransform->pivot : Vec2{0.5f, 0.5f};
    const Vec2 pivot{rect.x + pivotShare.x * rect.width, rect.y + pivotShare.y * rect.height};

    Affine2 map = parentMap;
    if (const auto* effect = EnabledEffect(object)) {
        const float f = effect->EffectFactor();
        if (f <= 0.f) return;
        alpha *= f;
        map = map * Affine2::ScaleAbout(pivot, f);
    }
    const float degrees = object.transform().LocalRotation().ZDegrees();
    if (degrees != 0.f) map = map * Affine2::RotateAbout(pivot, degrees);

    for (const auto& c : object.Components()) {
        if (!c->Enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
            DrawImage(*image, rect, alpha, map);
        } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
            DrawText(*text, ui, rect, alpha, map);
        }
    }
    for (const auto& child : object.Children()) DrawUiObject(*child, ui, alpha, map, rect);
}

void SceneRenderer::DrawImage(const Image& image, Rect rect, float alpha, const Affine2& map) {
    const Color color = image.color.WithAlpha(image.color.a * alpha);
    if (color.a <= 0.f || rect.width == 0.f || rect.height == 0.f) return;
    const Vec2 corners[4] = {{rect.x, rect.y},
                             {rect.x + rect.width, rect.y},
                             {rect.x + rect.width, rect.y + rect.height},
                             {rect.x, rect.y + rect.height}};
    if (!image.sprite) {
        const SDL_Color c = ToSdlColor(color);
        const SDL_Vertex quad[4] = {Vertex(map.Apply(corners[0]), c), Vertex(map.Apply(corners[1]), c),
                                    Vertex(map.Apply(corners[2]), c), Vertex(map.Apply(corners[3]), c)};
        batch_.Quad(nullptr, quad);
        return;
    }
    const Sprite& sprite = *image.sprite;
    if (!sprite.imagePath.empty()) {
        if (SDL_Texture* texture = images_.Get(sprite.imagePath))
            DrawTexturedQuad(texture, corners, color, map);
    }
    if (sprite.shapes.empty()) return;
    // A vector sprite is stretched so that its bounds fill the rectangle.
    const Rect bounds = sprite.LocalBounds();
    if (bounds.width <= 0.f || bounds.height <= 0.f) return;
    const float sx = rect.width / bounds.width;
    const float sy = rect.height / bounds.height;
    const Affine2 fit{sx, 0.f, 0.f, sy, rect.x - sx * bounds.x, rect.y - sy * bounds.y};
    DrawVectorSprite(image.sprite, map * fit, color);
}

void SceneRenderer::DrawText(const Text& text, const UiContext& ui, Rect rect, float alpha,
                             const Affine2& map) {
    const Color face = text.material.face.WithAlpha(text.material.face.a * alpha);
    if (face.a <= 0.f || text.text.empty()) return;
    // Glyphs are rendered at the canvas's pixel size and scaled as geometry, so press feedback and
    // transitions do not re-render the text every frame. The outline width is in canvas units.
    const float objectScale =
        ui.canvasScaleX != 0.f ? text.transform().LossyScale().x / ui.canvasScaleX : 1.f;
    if (objectScale == 0.f) return;
    const int pixelSize = static_cast<int>(std::lround(text.fontSize * ui.scale));
    const bool outlined = text.material.outlineWidth > 0.f && text.material.outline.a > 0.f;
    const int outlinePx =
        outlined ? std::max(1, static_cast<int>(std::lround(text.material.outlineWidth * ui.scale))) : 0;
    const int wrapWidth = std::max(0, static_cast<int>(std::lround(rect.width / objectScale)));
    const FontFace face0 = ChooseFontFace(text.font, text.text, contentFolder_);
    const TextImage* image =
        texts_.Get(face0, pixelSize, outlinePx, wrapWidth, ToTextAlign(text.alignment), text.text);
    if (!image) return;

    const float w = static_cast<float>(image->width) * objectScale;
    const float h = static_cast<float>(image->height) * objectScale;
    float x = rect.x + (rect.width - w) * 0.5f;
    if (text.alignment == TextAlignment::Left) x = rect.x;
    if (text.alignment == TextAlignment::Right) x = rect.x + rect.width - w;
    const float y = rect.y + (rect.height - h) * 0.5f;
    if (image->outline) {
        const float o = static_cast<float>(image->outlinePx) * objectScale;
        const Vec2 corners[4] = {
            {x - o, y - o}, {x + w + o, y - o}, {x + w + o, y + h + o}, {x - o, y + h + o}};
        DrawTexturedQuad(image->outline, corners,
                         text.material.outline.WithAlpha(text.material.outline.a * alpha), map);
    }
    const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    DrawTexturedQuad(image->face, corners, face, map);
}

// ---- overlay primitives ----

void SceneRenderer::FillRoundedRect(Rect screen, float cornerRadius, Color color) {
    scratch_.positions.clear();
    scratch_.colors.clear();
    Sprite shape;
    VectorShape rect;
    rect.kind = VectorShape::Kind::Rectangle;
    rect.center = screen.Center();
    rect.size = {screen.width, screen.height};
    rect.cornerRadius = cornerRadius;
    rect.fill = color;
    shape.shapes.push_back(std::move(rect));
    scratch_ = BuildSpriteMesh(shape);
    DrawMesh(scratch_, Affine2{}, Color{});
}

void SceneRenderer::DrawLabel(const std::string& text, Vec2 center, int pixelSize, Color color, bool bold) {
    const TextImage* image =
        texts_.Get(DefaultFontFace(text, bold), pixelSize, 0, 0, TextAlign::Center, text);
    if (!image) return;
    const float w = static_cast<float>(image->width);
    const float h = static_cast<float>(image->height);
    const Vec2 corners[4] = {{center.x - w * 0.5f, center.y - h * 0.5f},
                             {center.x + w * 0.5f, center.y - h * 0.5f},
                             {center.x + w * 0.5f, center.y + h * 0.5f},
                             {center.x - w * 0.5f, center.y + h * 0.5f}};
    DrawTexturedQuad(image->face, corners, color, Affine2{});
}

}  // namespace engine
