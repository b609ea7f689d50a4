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
            if (trail->Points().size() >= 2) {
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
    DrawMesh(mesh, toScreen, tint);
}

void SceneRenderer::DrawTrail(const TrailRenderer& trail) {
    // A ribbon through the points, oldest first; width and colour go from the start values at the newest
    // point to the end values at the age of `time`.
    const auto points = trail.Points();
    const size_t n = points.size();
    const float life = trail.time > 0.f ? trail.time : 1.f;
    const float k = worldToScreen_.a;
    Vec2 prevLeft, prevRight;
    SDL_Color prevColor{};
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = worldToScreen_.Apply(points[i].position.xy());
        const Vec2 before = worldToScreen_.Apply(points[i > 0 ? i - 1 : i].position.xy());
        const Vec2 after = worldToScreen_.Apply(points[i + 1 < n ? i + 1 : i].position.xy());
        Vec2 dir = after - before;
        const float len = dir.Magnitude();
        dir = len > 0.f ? dir * (1.f / len) : Vec2{1.f, 0.f};
        const float t = Clamp01(points[i].age / life);
        const float half = 0.5f * k * (trail.startWidth + (trail.endWidth - trail.startWidth) * t);
        const Vec2 normal{-dir.y * half, dir.x * half};
        const Vec2 left = p + normal;
        const Vec2 right = p - normal;
        const SDL_Color color = ToSdlColor(LerpColor(trail.startColor, trail.endColor, t));
        if (i > 0) {
            const SDL_Vertex quad[4] = {Vertex(prevLeft, prevColor), Vertex(prevRight, prevColor),
                                        Vertex(right, color), Vertex(left, color)};
            batch_.Quad(nullptr, quad);
        }
        prevLeft = left;
        prevRight = right;
        prevColor = color;
    }
}

void SceneRenderer::DrawParticles(const ParticleSystem& system) {
    const ParticleSystem::Settings& s = system.settings;
    for (const ParticleSystem::Particle& p : system.Particles()) {
        const float t = p.lifetime > 0.f ? Clamp01(p.age / p.lifetime) : 1.f;
        const float radius = 0.5f * worldToScreen_.a * (s.startSize + (s.endSize - s.startSize) * t);
        if (radius <= 0.f) continue;
        const SDL_Color color = ToSdlColor(LerpColor(s.startColor, s.endColor, t));
        const Vec2 c = worldToScreen_.Apply(p.position.xy());
        Vec2 prev{c.x + radius, c.y};
        for (int i = 1; i <= kParticleSegments; ++i) {
            const double a = 2.0 * std::numbers::pi * i / kParticleSegments;
            const Vec2 next{c.x + radius * static_cast<float>(std::cos(a)),
                            c.y + radius * static_cast<float>(std::sin(a))};
            batch_.Triangle(nullptr, Vertex(c, color), Vertex(prev, color), Vertex(next, color));
            prev = next;
        }
    }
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
