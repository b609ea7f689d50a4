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
// A stroke's rows go to the batch in bands this high (stroke_spans.h).
constexpr int kStrokeBandRows = 32;

Color Tinted(Color c, Color tint, float alpha = 1.f) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

Color LerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The product of the alphas of the enabled fade groups on one object.
float OwnGroupAlpha(const SceneObject& object, ComponentKinds& kinds) {
    float alpha = 1.f;
    for (const auto& c : object.Components()) {
        if (const auto* group = kinds.As<FadeGroup>(*c); group && group->Enabled()) alpha *= group->alpha;
    }
    return alpha;
}

const TransitionEffect* EnabledEffect(const SceneObject& object, ComponentKinds& kinds) {
    const auto* effect = kinds.Find<TransitionEffect>(object);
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
    : contentFolder_(std::move(contentFolder)),
      batch_(renderer),
      rasters_(renderer),
      images_(renderer, log, contentFolder_),
      fonts_(&log),
      layouter_(fonts_),
      texts_(renderer, fonts_) {}

void SceneRenderer::Draw(const World& world, int width, int height) {
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    batch_.BeginFrame();
    const Camera* camera = Camera::FindMain(world);
    batch_.Fill({0, 0, width, height},
                ToSdlColor(camera ? camera->background.WithAlpha(1.f) : kNoCameraColor));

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

    texts_.EndFrame();
    layouter_.EndFrame();
    rasters_.EndFrame();
    // Sprites go away with their levels; their meshes follow now and then.
    if (++frames_ % 120 == 0) meshes_.DropUnused();
}

std::vector<SDL_Rect> SceneRenderer::Changes(Redraw redraw) {
    const SDL_Rect bounds{0, 0, static_cast<int>(width_), static_cast<int>(height_)};
    std::vector<SDL_Rect> rects = batch_.Damage(bounds, redraw == Redraw::Whole);
    if (redraw == Redraw::WholeIfChanged && !rects.empty()) rects = {bounds};
    return rects;
}

// ---- world ----

void SceneRenderer::CollectWorld(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components()) {
        if (!c->Enabled()) continue;
        if (const auto* sprite = kinds_.As<SpriteRenderer>(*c)) {
            if (sprite->sprite) {
                items_.push_back(
                    {WorldItem::Kind::Sprite, sprite->sortingLayerId, sprite->sortingOrder, sprite});
            }
        } else if (const auto* trail = kinds_.As<TrailRenderer>(*c)) {
            if (!trail->Points().empty() || trail->emitting) {
                items_.push_back({WorldItem::Kind::Trail, trail->sortingLayerId, trail->sortingOrder, trail});
            }
        } else if (const auto* particles = kinds_.As<ParticleSystem>(*c)) {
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
    const bool upright = toScreen.b == 0.f && toScreen.c == 0.f;
    size_t box = 0;
    for (size_t i = 0; i + 2 < n; i += 3) {
        if (upright && box < mesh.boxes.size() && mesh.boxes[box].first == i / 3) {
            const SpriteMesh::Box& b = mesh.boxes[box++];
            const SDL_Color c = ToSdlColor(Tinted(b.color, tint));
            if (c.a == 255) {
                // The pixels whose centres the rectangle covers, as the triangles would fill them.
                const Vec2 p0 = toScreen.Apply(b.min);
                const Vec2 p1 = toScreen.Apply(b.max);
                const auto edge = [](float v) {
                    return static_cast<int>(std::ceil(std::fmin(std::fmax(v - 0.5f, -1e6f), 1e6f)));
                };
                const int left = edge(std::fmin(p0.x, p1.x));
                const int right = edge(std::fmax(p0.x, p1.x));
                const int top = edge(height_ - std::fmax(p0.y, p1.y));
                const int bottom = edge(height_ - std::fmin(p0.y, p1.y));
                if (right > left && bottom > top) batch_.Fill({left, top, right - left, bottom - top}, c);
                i += 3 * (b.count - 1);
                continue;
            }
        }
        batch_.Triangle(
            nullptr, Vertex(toScreen.Apply(mesh.positions[i]), ToSdlColor(Tinted(mesh.colors[i], tint))),
            Vertex(toScreen.Apply(mesh.positions[i + 1]), ToSdlColor(Tinted(mesh.colors[i + 1], tint))),
            Vertex(toScreen.Apply(mesh.positions[i + 2]), ToSdlColor(Tinted(mesh.colors[i + 2], tint))));
    }
    // A command of its own: when only this sprite changes, only its bounds are drawn again.
    batch_.Flush();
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
    // Built for the scale it is drawn at: curves as fine as it needs, edges anti-aliased.
    const float pixelsPerUnit = std::sqrt(std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
    const SpriteMesh& mesh = meshes_.Get(sprite, pixelsPerUnit);
    // A texture holds the sprite upright at one scale: copied where the map is upright, else drawn as a
    // turned quad.
    const bool upright = toScreen.b == 0.f && toScreen.c == 0.f;
    if (spriteTextures_ && upright &&
        rasters_.Draw(sprite, mesh, toScreen.a, toScreen.d, toScreen.tx, toScreen.ty, tint, height_,
                      batch_)) {
        return;
    }
    const float m[4] = {toScreen.a, toScreen.b, toScreen.c, toScreen.d};
    if (spriteTextures_ && !upright &&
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
    for (size_t i = 0; i < count; ++i) {
        const bool head = i == points.size();
        const Vec3 world = head ? trail.transform().Position() : points[i].position;
        const float t = head ? 0.f : Clamp01(points[i].age / life);
        const float half = 0.5f * k * (trail.startWidth + (trail.endWidth - trail.startWidth) * t);
        const RibbonVertex v{worldToScreen_.Apply(world.xy()), std::max(half, 0.f),
                             ToSdlColor(LerpColor(trail.startColor, trail.endColor, t))};
        AddThinned(v, ribbon_, pending_);
    }
    FinishThinned(ribbon_, pending_);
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
    const auto same = [this](uint32_t a, uint32_t b) {
        const SDL_Color& x = segmentColors_[a];
        const SDL_Color& y = segmentColors_[b];
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    const auto spans =
        strokeSpans_.Build(strokePoints_, static_cast<int>(width_), static_cast<int>(height_), same);
    // A command for each band of rows of the screen, empty ones too: as the stroke goes on, the bands it
    // has left stay as they were and are not drawn again, and one it reaches is not taken for a change of
    // all that follow.
    size_t next = 0;
    for (int top = 0; top < static_cast<int>(height_); top += kStrokeBandRows) {
        rows_.clear();
        for (; next < spans.size() && spans[next].y < top + kStrokeBandRows; ++next) {
            const StrokeSpans::Span& span = spans[next];
            rows_.push_back({span.y, span.x0, span.x1, segmentColors_[span.segment]});
        }
        batch_.Rows(rows_, true);
    }
}

void SceneRenderer::DrawParticles(const ParticleSystem& system) {
    const ParticleSystem::Settings& s = system.settings;
    const bool confetti = s.shape == ParticleSystem::Shape::Confetti;
    // Discs as rows of pixels where they go straight into the surface: the software renderer blends a
    // small disc of triangles at about ten microseconds.
    const bool rows = !confetti && batch_.WritesRows();
    rows_.clear();
    for (const ParticleSystem::Particle& p : system.Particles()) {
        const float size = worldToScreen_.a * system.SizeOf(p);
        if (size <= 0.f) continue;
        const SDL_Color color = ToSdlColor(system.ColorOf(p));
        if (color.a == 0) continue;
        const Vec2 c = worldToScreen_.Apply(p.position.xy());
        if (rows) {
            // The rows whose pixel centres the disc covers, in SDL's rows (y down).
            const float r = 0.5f * size;
            const float cy = height_ - c.y;
            const int first = static_cast<int>(std::ceil(cy - r - 0.5f));
            const int last = static_cast<int>(std::floor(cy + r - 0.5f));
            for (int row = first; row <= last; ++row) {
                const float dy = static_cast<float>(row) + 0.5f - cy;
                const float dx = std::sqrt(std::max(r * r - dy * dy, 0.f));
                const int x0 = static_cast<int>(std::ceil(c.x - dx - 0.5f));
                const int x1 = static_cast<int>(std::floor(c.x + dx - 0.5f)) + 1;
                if (x0 < x1) rows_.push_back({row, x0, x1, color});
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
    // Overlapping discs blend in their order.
    if (rows) batch_.Rows(rows_, false);
    // A command of its own, as a sprite's: the effect moves while what is around it stays.
    batch_.Flush();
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
        const int flip = (hi.x < lo.x ? SDL_FLIP_HORIZONTAL : 0) | (hi.y < lo.y ? SDL_FLIP_VERTICAL : 0);
        batch_.Copy(texture, {left, top, right - left, bottom - top}, c, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // Corners go round from the bottom left; the texture's first row is its top.
    const SDL_Vertex quad[4] = {
        Vertex(map.Apply(corners[0]), c, 0.f, 1.f), Vertex(map.Apply(corners[1]), c, 1.f, 1.f),
        Vertex(map.Apply(corners[2]), c, 1.f, 0.f), Vertex(map.Apply(corners[3]), c, 0.f, 0.f)};
    batch_.Quad(texture, quad);
}

// ---- UI ----

void SceneRenderer::CollectCanvases(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    if (const auto* canvas = kinds_.Find<Canvas>(object); canvas && canvas->Enabled())
        canvases_.push_back(canvas);
    for (const auto& child : object.Children()) CollectCanvases(*child);
}

void SceneRenderer::DrawCanvas(const Canvas& canvas) {
    // A canvas below another draws on its own, but the fade groups and effects above it still count.
    float alpha = 1.f;
    for (const SceneObject* up = canvas.Owner().Parent(); up; up = up->Parent()) {
        alpha *= OwnGroupAlpha(*up, kinds_);
        if (const auto* effect = EnabledEffect(*up, kinds_)) alpha *= effect->EffectFactor();
    }
    if (alpha <= 0.f) return;
    const UiContext ui{&canvas, canvas.ScaleFactor(), canvas.transform().LossyScale().x};
    DrawUiObject(canvas.Owner(), ui, alpha, Affine2{}, Rect{0.f, 0.f, width_, height_});
}

void SceneRenderer::DrawUiObject(const SceneObject& object, const UiContext& ui, float alpha,
                                 const Affine2& parentMap, Rect parentRect) {
    if (!object.ActiveInHierarchy()) return;
    if (const auto* canvas = kinds_.Find<Canvas>(object);
        canvas && canvas != ui.canvas && canvas->Enabled()) {
        return;  // drawn as a canvas of its own
    }
    alpha *= OwnGroupAlpha(object, kinds_);
    if (alpha <= 0.f) return;

    const auto* rectTransform = kinds_.Find<RectTransform>(object);
    const Rect rect = rectTransform ? rectTransform->ScreenRect() : parentRect;
    const Vec2 pivotShare = rectTransform ? rectTransform->pivot : Vec2{0.5f, 0.5f};
    const Vec2 pivot{rect.x + pivotShare.x * rect.width, rect.y + pivotShare.y * rect.height};

    Affine2 map = parentMap;
    if (const auto* effect = EnabledEffect(object, kinds_)) {
        const float f = effect->EffectFactor();
        if (f <= 0.f) return;
        alpha *= f;
        map = map * Affine2::ScaleAbout(pivot, f);
    }
    const float degrees = object.transform().LocalRotation().ZDegrees();
    if (degrees != 0.f) map = map * Affine2::RotateAbout(pivot, degrees);

    for (const auto& c : object.Components()) {
        if (!c->Enabled()) continue;
        if (const auto* image = kinds_.As<Image>(*c)) {
            DrawImage(*image, rect, alpha, map);
        } else if (const auto* text = kinds_.As<Text>(*c)) {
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
    const Color drawn = text.DrawnColor();
    const Color face = drawn.WithAlpha(drawn.a * alpha);
    if (face.a <= 0.f || text.text.empty()) return;
    // Glyphs are rendered at the canvas's pixel size and scaled as geometry, so press feedback and
    // transitions do not re-render the text every frame. The outline width is in canvas units.
    const float objectScale =
        ui.canvasScaleX != 0.f ? text.transform().LossyScale().x / ui.canvasScaleX : 1.f;
    if (objectScale == 0.f) return;
    const bool outlined = text.material.outlineWidth > 0.f && text.material.outline.a > 0.f;
    const int outlinePx =
        outlined ? std::max(1, static_cast<int>(std::lround(text.material.outlineWidth * ui.scale))) : 0;
    const float scale = std::abs(objectScale);
    const TextLayout& layout =
        layouter_.LayOut(RequestFor(text, rect.width / scale, rect.height / scale, ui.scale, contentFolder_));
    const TextImage* image = texts_.Get(layout, outlinePx, ToTextAlign(text.alignment));
    if (!image) return;

    // The block is the layout's; the outline texture is larger by the outline on every side.
    const float w = static_cast<float>(layout.width) * objectScale;
    const float h = static_cast<float>(layout.height) * objectScale;
    float x = rect.x + (rect.width - w) * 0.5f;
    if (text.alignment == TextAlignment::Left) x = rect.x;
    if (text.alignment == TextAlignment::Right) x = rect.x + rect.width - w;
    const float y = rect.y + (rect.height - h) * 0.5f;
    if (image->outline) {
        const float o = static_cast<float>(image->outlinePx) * objectScale;
        const Vec2 corners[4] = {
            {x - o, y - o}, {x + w + o, y - o}, {x + w + o, y + h + o}, {x - o, y + h + o}};
        const Color outline = text.material.outline;
        DrawTexturedQuad(image->outline, corners, outline.WithAlpha(outline.a * alpha), map);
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
    scratch_ = BuildSpriteMesh(shape, 1.f);
    DrawMesh(scratch_, Affine2{}, Color{});
}

void SceneRenderer::DrawLabel(const std::string& text, Vec2 center, int pixelSize, Color color, bool bold) {
    TextLayoutRequest request;
    request.text = text;
    request.face = request.fallback = DefaultFontFace(text, bold);
    request.pixelSize = request.minPixelSize = pixelSize;
    request.boxWidth = request.boxHeight = 1 << 20;  // one line, as long as it is
    const TextImage* image = texts_.Get(layouter_.LayOut(request), 0, TextAlign::Center);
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
