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
      log_(log),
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
    const size_t count = points.size() + (trail.emitting ? 1 : 0);
    const auto at = [&](size_t i) {
        const bool head = i == points.size();
        const Vec3 world = head ? trail.transform().Position() : points[i].position;
        const float t = head ? 0.f : Clamp01(points[i].age / life);
        const float half = 0.5f * k * (trail.startWidth + (trail.endWidth - trail.startWidth) * t);
        return RibbonVertex{worldToScreen_.Apply(world.xy()), std::max(half, 0.f),
                            ToSdlColor(LerpColor(trail.startColor, trail.endColor, t)), false};
    };
    // Points closer together than half the stroke's width make joins with nothing to join, and the
    // joins' inner corners need the room: on a run they are thinned out. A corner is kept (it stands in for
    // the kept point before it), and so is the newest point.
    constexpr float kCornerCosine = 0.866f;  // turns of more than 30 degrees
    for (size_t i = 0; i < count; ++i) {
        RibbonVertex v = at(i);
        const float minStep = std::max(1.f, v.half);
        if (ribbon_.empty() || (v.p - ribbon_.back().p).SqrMagnitude() >= minStep * minStep) {
            ribbon_.push_back(v);
            continue;
        }
        if (i + 1 < count) {
            const Vec2 in = v.p - ribbon_.back().p;
            const Vec2 out = at(i + 1).p - v.p;
            const float lengths = in.Magnitude() * out.Magnitude();
            v.corner = lengths > 0.f && in.x * out.x + in.y * out.y < kCornerCosine * lengths;
            if (!v.corner) continue;
        }
        if (ribbon_.size() > 1 && !ribbon_.back().corner) {
            ribbon_.back() = v;
        } else if (v.p != ribbon_.back().p) {
            ribbon_.push_back(v);
        }
    }
    DrawRibbon();
}

void SceneRenderer::AddFan(Vec2 pivot, Vec2 center, Vec2 from, Vec2 to, float radius, float sweep,
                           SDL_Color color) {
    // Arc points every 18 degrees or less, from `from` round to `to` (unit directions from `center`).
    constexpr float kStep = std::numbers::pi_v<float> / 10.f;
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kStep)));
    const float c = std::cos(sweep / static_cast<float>(steps));
    const float sn = std::sin(sweep / static_cast<float>(steps));
    Vec2 dir = from;
    Vec2 prev = center + from * radius;
    for (int i = 1; i <= steps; ++i) {
        dir = i == steps ? to : Vec2{dir.x * c - dir.y * sn, dir.x * sn + dir.y * c};
        const Vec2 next = center + dir * radius;
        batch_.Triangle(nullptr, Vertex(pivot, color), Vertex(prev, color), Vertex(next, color));
        prev = next;
    }
}

void SceneRenderer::DrawRibbon() {
    // Each segment is a quad; at a joint the outer side turns round an arc about the point, and the inner
    // side ends both quads on the corner where their inner edges cross, so nothing is filled twice and a
    // see-through stroke stays even. Where that corner lies beyond the shorter segment (a hairpin, or a
    // bend sharper than the stroke is wide) both quads end square and a whole disc fills the joint.
    const size_t n = ribbon_.size();
    if (n == 0) return;
    const float pi = std::numbers::pi_v<float>;
    if (n == 1) {
        const RibbonVertex& v = ribbon_[0];
        AddFan(v.p, v.p, {1.f, 0.f}, {1.f, 0.f}, v.half, 2.f * pi, v.color);
        return;
    }
    const auto direction = [&](size_t i) {
        const Vec2 d = ribbon_[i + 1].p - ribbon_[i].p;
        const float len = d.Magnitude();
        return len > 0.f ? d * (1.f / len) : Vec2{1.f, 0.f};
    };
    const auto normal = [](Vec2 d) { return Vec2{-d.y, d.x}; };

    Vec2 d0 = direction(0);
    Vec2 n0 = normal(d0);
    // The start cap, half a disc behind the first point. Caps fan out from one end of their diameter,
    // which is then whole as the quad's edge (a fan from the centre would meet the quad at a point in the
    // middle of its edge, and leave a crack there).
    const RibbonVertex& first = ribbon_[0];
    AddFan(first.p + n0 * first.half, first.p, n0, n0 * -1.f, first.half, pi, first.color);
    Vec2 left = first.p + n0 * first.half;
    Vec2 right = first.p - n0 * first.half;
    for (size_t i = 1; i < n; ++i) {
        const RibbonVertex& v = ribbon_[i];
        const RibbonVertex& u = ribbon_[i - 1];
        const auto quad = [&](Vec2 endLeft, Vec2 endRight) {
            const SDL_Vertex q[4] = {Vertex(left, u.color), Vertex(right, u.color), Vertex(endRight, v.color),
                                     Vertex(endLeft, v.color)};
            batch_.Quad(nullptr, q);
        };
        const float w = v.half;
        if (i + 1 == n) {
            quad(v.p + n0 * w, v.p - n0 * w);
            AddFan(v.p - n0 * w, v.p, n0 * -1.f, n0, w, pi, v.color);  // the end cap, ahead of the last point
            break;
        }
        const Vec2 d1 = direction(i);
        const Vec2 n1 = normal(d1);
        const float cosTurn = d0.x * d1.x + d0.y * d1.y;
        const float turn = std::atan2(d0.x * d1.y - d0.y * d1.x, cosTurn);  // counter-clockwise positive
        const float side = turn >= 0.f ? 1.f : -1.f;  // the inner side: +normal for a left turn
        const float shorter = std::min((v.p - u.p).Magnitude(), (ribbon_[i + 1].p - v.p).Magnitude());
        // The inner edges meet w tan(turn / 2) before the point along each segment.
        if (w * w * (1.f - cosTurn) <= shorter * shorter * (1.f + cosTurn)) {
            const Vec2 inner = v.p + (n0 + n1) * (side * w / (1.f + cosTurn));
            const Vec2 outer0 = v.p - n0 * (side * w);
            const Vec2 outer1 = v.p - n1 * (side * w);
            if (side > 0.f) {
                quad(inner, outer0);
                left = inner;
                right = outer1;
            } else {
                quad(outer0, inner);
                left = outer1;
                right = inner;
            }
            if (turn != 0.f) AddFan(inner, v.p, n0 * -side, n1 * -side, w, turn, v.color);
        } else {
            quad(v.p + n0 * w, v.p - n0 * w);
            AddFan(v.p, v.p, n1, n1, w, 2.f * pi, v.color);
            left = v.p + n1 * w;
            right = v.p - n1 * w;
        }
        d0 = d1;
        n0 = n1;
    }
}

void SceneRenderer::DrawParticles(const ParticleSystem& system) {
    const ParticleSystem::Settings& s = system.settings;
    const bool confetti = s.shape == ParticleSystem::Shape::Confetti;
    for (const ParticleSystem::Particle& p : system.Particles()) {
        const float size = worldToScreen_.a * system.SizeOf(p);
        if (size <= 0.f) continue;
        const SDL_Color color = ToSdlColor(system.ColorOf(p));
        if (color.a == 0) continue;
        const Vec2 c = worldToScreen_.Apply(p.position.xy());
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
