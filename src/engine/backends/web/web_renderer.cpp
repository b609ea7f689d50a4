/*
 * Turns the scene into one list of vertices and one list of draw commands, which Present hands to
 * the page together. Draw resets both lists, then adds the ground, the sorted world items and the
 * canvases, back to front; overlay shapes and labels may follow until Present. Solid shapes use
 * texture 0, while text is drawn as quads over images the page makes, cached in texts_ and freed
 * after a time without use. All positions are screen pixels with y up until Vertex flips them.
 */
#include "engine/backends/web/web_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/backends/web/js_imports.h"
#include "engine/text/font_choice.h"
#include "platform/transition_effect.h"

namespace engine {

namespace {

constexpr Color kNoCameraColor{0.12f, 0.13f, 0.16f, 1.f};
// A round particle is a fan of this many triangles, so each one costs 30 vertices.
constexpr int kParticleSegments = 10;
// Counted in calls of Draw: a text image that goes unused for longer is freed at the next sweep.
constexpr int64_t kKeepTextFrames = 120;

Color Tinted(Color c, Color tint, float alpha = 1.f) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

Color LerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Several enabled groups on one object multiply, so two at 0.5 give 0.25, and no group gives 1.
// Parents are not looked at; the callers multiply their share in.
float OwnGroupAlpha(const SceneObject& object) {
    float alpha = 1.f;
    for (const auto& c : object.Components()) {
        if (const auto* group = dynamic_cast<const FadeGroup*>(c.get()); group && group->Enabled())
            alpha *= group->alpha;
    }
    return alpha;
}

// Null for a disabled effect as well as a missing one, so callers need a single test.
const TransitionEffect* EnabledEffect(const SceneObject& object) {
    const auto* effect = object.GetComponent<TransitionEffect>();
    return effect && effect->Enabled() ? effect : nullptr;
}

/// The page's font for a face: the desktop's font file, subset for the site.
int32_t FontId(const FontFace& face) {
    // The index tells the faces within one font file apart: index 1 of "a.ttf" is asked for as
    // "a.ttf#1".
    const std::string key = face.path + "#" + std::to_string(face.index);
    return js::FontOpen(key.data(), static_cast<int32_t>(key.size()));
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';  // an empty line keeps its place
        out += lines[i];
    }
    return out;
}

}  // namespace

// Counterclockwise with y up. The last two numbers are the centre minus the rotated centre, which
// keeps the centre where it is. For 90 degrees about (10, 0) they are 10 and -10, so the point
// (11, 0) lands on (10, 1).
WebAffine WebAffine::RotateAbout(Vec2 center, float degrees) {
    const double rad = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const auto cs = static_cast<float>(std::cos(rad));
    const auto sn = static_cast<float>(std::sin(rad));
    return {
        cs, -sn, sn, cs, center.x - cs * center.x + sn * center.y, center.y - sn * center.x - cs * center.y};
}

// The map holds only the page's texture numbers, so each texture has to be given back by hand; an
// outline of 0 means there is none.
WebRenderer::~WebRenderer() {
    for (auto& [key, image] : texts_) {
        js::FreeTexture(image.face);
        if (image.outline) js::FreeTexture(image.outline);
    }
}

// Opens a run of count vertices, which the caller must add right afterwards. A command is three
// numbers: texture, first vertex, vertex count. Since vertices are only ever appended, a run with
// the same texture as the last command just raises that command's count: two solid triangles after
// each other turn {0, 0, 3} into {0, 0, 6}.
void WebRenderer::Begin(int32_t texture, int32_t count) {
    const auto first = static_cast<int32_t>(vertices_.size() / 8);
    // The texture is the third number from the end, and back() is the count.
    if (!commands_.empty() && commands_[commands_.size() - 3] == texture) {
        commands_.back() += count;
        return;
    }
    commands_.insert(commands_.end(), {texture, first, count});
}

// Adds eight floats: position, colour and texture coordinates. Begin and Present divide by that
// same 8, so the three must change together. The y axis turns here: at a height of 1280, y 100 is
// stored as 1180.
void WebRenderer::Vertex(Vec2 screen, Color c, float u, float v) {
    vertices_.insert(vertices_.end(), {screen.x, height_ - screen.y, c.r, c.g, c.b, c.a, u, v});
}

void WebRenderer::Triangle(int32_t texture, Vec2 a, Color ca, Vec2 b, Color cb, Vec2 c, Color cc) {
    Begin(texture, 3);
    Vertex(a, ca);
    Vertex(b, cb);
    Vertex(c, cc);
}

// Needs a main camera for the world only; without one the canvases are still drawn, over a plain
// ground.
void WebRenderer::Draw(const World& world, int width, int height) {
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    vertices_.clear();
    commands_.clear();
    const Camera* camera = Camera::FindMain(world);
    // Alpha is forced to 1 so that the ground is opaque whatever the camera's colour says.
    const Color ground = camera ? camera->background.WithAlpha(1.f) : kNoCameraColor;
    const Vec2 full[4] = {{0.f, 0.f}, {width_, 0.f}, {width_, height_}, {0.f, height_}};
    Triangle(0, full[0], ground, full[1], ground, full[2], ground);
    Triangle(0, full[0], ground, full[2], ground, full[3], ground);

    if (camera) {
        const Vec3 eye = camera->transform().Position();
        // Pixels per world unit, as orthographicSize is half of the visible height: size 5 on 1280
        // pixels gives 128. A size of 0 or less gives 0 instead of a division by zero, and
        // everything shrinks to a point.
        const float k = camera->orthographicSize > 0.f ? height_ / (2.f * camera->orthographicSize) : 0.f;
        // The offsets put the camera's own position at the middle of the screen.
        worldToScreen_ = {k, 0.f, 0.f, k, width_ * 0.5f - k * eye.x, height_ * 0.5f - k * eye.y};
        items_.clear();
        for (const auto& scene : world.Scenes()) {
            for (const auto& root : scene->Roots()) CollectWorld(*root);
        }
        // Layer decides first, then order. The sort is stable, so items equal in both keep the
        // order in which the hierarchy was walked, and do not swap from frame to frame.
        std::stable_sort(items_.begin(), items_.end(), [](const WorldItem& x, const WorldItem& y) {
            return x.layer != y.layer ? x.layer < y.layer : x.order < y.order;
        });
        for (const WorldItem& item : items_) {
            // CollectWorld stores the kind beside the pointer it belongs to, which is what makes
            // these casts valid; a new kind needs both places.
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
    }

    canvases_.clear();
    for (const auto& scene : world.Scenes()) {
        for (const auto& root : scene->Roots()) CollectCanvases(*root);
    }
    // Stable again: canvases with the same sortOrder stay in hierarchy order.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* x, const Canvas* y) { return x->sortOrder < y->sortOrder; });
    for (const Canvas* canvas : canvases_) DrawCanvas(*canvas);

    ++frames_;
    layouter_.EndFrame();
    // With a sweep every 30 frames, an image goes when it has been unused for 121 to 150 frames.
    // Images used by the commands of this frame have an age of 1, so no texture is freed between
    // its queueing here and Present.
    if (frames_ % 30 == 0) {
        std::erase_if(texts_, [&](auto& kv) {
            if (frames_ - kv.second.lastUsed <= kKeepTextFrames) return false;
            js::FreeTexture(kv.second.face);
            if (kv.second.outline) js::FreeTexture(kv.second.outline);
            return true;
        });
    }
    if (frames_ % 120 == 0) meshes_.DropUnused();
}

// Sends the totals as vertices (8 floats each) and commands (3 numbers each). The lists are not
// cleared here but by the next Draw, so the overlay must be complete before this call.
void WebRenderer::Present() {
    js::DrawFrame(vertices_.data(), static_cast<int32_t>(vertices_.size() / 8), commands_.data(),
                  static_cast<int32_t>(commands_.size() / 3));
}

// ---- world ----

void WebRenderer::CollectWorld(const SceneObject& object) {
    // Returning here leaves out the children too, so an inactive object hides its whole subtree.
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components()) {
        if (!c->Enabled()) continue;
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get())) {
            // DrawSprite dereferences the sprite without a test, so a renderer without one must
            // not get into the list.
            if (sprite->sprite) {
                items_.push_back(
                    {WorldItem::Kind::Sprite, sprite->sortingLayerId, sprite->sortingOrder, sprite});
            }
        } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(c.get())) {
            // A trail without points still counts while it emits, because DrawTrail adds the
            // object's own position as a point.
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

void WebRenderer::DrawMesh(const SpriteMesh& mesh, const WebAffine& toScreen, Color tint) {
    // Cut down to whole triangles: 8 positions give 6. Begin is told exactly the number that the
    // loop adds.
    const size_t n = mesh.positions.size() / 3 * 3;
    if (n == 0) return;
    Begin(0, static_cast<int32_t>(n));
    for (size_t i = 0; i < n; ++i) Vertex(toScreen.Apply(mesh.positions[i]), Tinted(mesh.colors[i], tint));
}

void WebRenderer::DrawSprite(const SpriteRenderer& renderer) {
    const Affine3& m = renderer.transform().LocalToWorld();
    // Takes the x and y part of the 3D transform; depth is dropped, as order on screen comes from
    // the sort.
    const WebAffine toWorld{m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.t.x, m.t.y};
    // The right-hand map applies first: local to world, then world to screen.
    const WebAffine toScreen = worldToScreen_ * toWorld;
    const Sprite& sprite = *renderer.sprite;
    // Pictures from files are not part of the built-in content; vector shapes are.
    if (!sprite.shapes.empty()) DrawMesh(meshes_.Get(renderer.sprite), toScreen, renderer.color);
}

void WebRenderer::DrawTrail(const TrailRenderer& trail) {
    // As the desktop draws it: width and colour from the newest point to the oldest, the stroke reaching
    // on to its object while it emits, points within a pixel of the line between their neighbours left
    // out, and each pixel of the stroke owned once, by the newest segment over it.
    const auto points = trail.Points();
    // Guards the division below; a trail time of 0 or less is treated as 1.
    const float life = trail.time > 0.f ? trail.time : 1.f;
    const float k = worldToScreen_.a;
    struct RibbonVertex {
        Vec2 p;
        float half;
        Color color;
    };
    std::vector<RibbonVertex> ribbon;
    std::vector<RibbonVertex> pending;
    // While emitting, one extra point stands for the object itself, with age 0. With 5 points the
    // head is i = 5, which is never read from points.
    const size_t count = points.size() + (trail.emitting ? 1 : 0);
    for (size_t i = 0; i < count; ++i) {
        const bool head = i == points.size();
        const Vec3 world = head ? trail.transform().Position() : points[i].position;
        const float t = head ? 0.f : Clamp01(points[i].age / life);
        // Half the width in pixels: from 0.2 to 0 at t = 0.5 with 128 pixels per unit gives 0.5 *
        // 128 * 0.1 = 6.4.
        const float half = 0.5f * k * (trail.startWidth + (trail.endWidth - trail.startWidth) * t);
        const RibbonVertex v{worldToScreen_.Apply(world.xy()), std::max(half, 0.f),
                             LerpColor(trail.startColor, trail.endColor, t)};
        AddThinned(v, ribbon, pending);
    }
    // The ribbon is complete only after this call, so its size must not be read earlier.
    FinishThinned(ribbon, pending);
    const size_t n = ribbon.size();
    if (n == 0) return;
    strokePoints_.clear();
    // The span builder counts rows from the top, so y is flipped here and turned back when the
    // spans become quads.
    for (const RibbonVertex& v : ribbon) strokePoints_.push_back({{v.p.x, height_ - v.p.y}, v.half});
    segmentColors_.clear();
    // One colour per segment, the middle of its two ends, so 4 points give 3 colours. A single
    // point still gets one, because the limit is at least 2 and the second index is clamped to the
    // first.
    for (size_t i = 0; i + 1 < std::max<size_t>(n, 2); ++i)
        segmentColors_.push_back(LerpColor(ribbon[i].color, ribbon[std::min(i + 1, n - 1)].color, 0.5f));
    // An exact comparison is enough: equal start and end colours blend to the same numbers at
    // every t, so all segments of such a trail match.
    const auto same = [&](uint32_t a, uint32_t b) {
        const Color& x = segmentColors_[a];
        const Color& y = segmentColors_[b];
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    const auto spans =
        strokeSpans_.Build(strokePoints_, static_cast<int>(width_), static_cast<int>(height_), same);
    if (spans.empty()) return;
    // Each span is a quad one pixel high, made of two triangles, hence 6 vertices.
    Begin(0, static_cast<int32_t>(spans.size() * 6));
    for (const StrokeSpans::Span& s : spans) {
        const Color c = segmentColors_[s.segment];
        // Rows from the top here; Vertex flips y back.
        const auto x0 = static_cast<float>(s.x0);
        const auto x1 = static_cast<float>(s.x1);
        // Row 0 lies directly under the top edge: at a height of 1280, row 10 runs from y 1270
        // down to 1269.
        const float top = height_ - static_cast<float>(s.y);
        const float bottom = top - 1.f;
        Vertex({x0, bottom}, c);
        Vertex({x1, bottom}, c);
        Vertex({x1, top}, c);
        Vertex({x0, bottom}, c);
        Vertex({x1, top}, c);
        Vertex({x0, top}, c);
    }
}

void WebRenderer::DrawParticles(const ParticleSystem& system) {
    const ParticleSystem::Settings& s = system.settings;
    const bool confetti = s.shape == ParticleSystem::Shape::Confetti;
    for (const ParticleSystem::Particle& p : system.Particles()) {
        const float size = worldToScreen_.a * system.SizeOf(p);
        if (size <= 0.f) continue;
        const Color color = system.ColorOf(p);
        if (color.a <= 0.f) continue;
        const Vec2 c = worldToScreen_.Apply(p.position.xy());
        if (confetti) {
            const double a = static_cast<double>(p.rotation) * std::numbers::pi / 180.0;
            // Half the length, along the particle's rotation. The vector across it is half as long
            // again, so a size of 8 pixels gives a piece of 8 by 4.
            const Vec2 along =
                Vec2{static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))} * (0.5f * size);
            const Vec2 across = Vec2{-along.y, along.x} * 0.5f;
            Triangle(0, c - along - across, color, c + along - across, color, c + along + across, color);
            Triangle(0, c - along - across, color, c + along + across, color, c - along + across, color);
            continue;
        }
        const float radius = 0.5f * size;
        // The fan starts at angle 0 and advances 36 degrees a step; the tenth step comes back to
        // the start and closes the circle.
        Vec2 prev{c.x + radius, c.y};
        for (int i = 1; i <= kParticleSegments; ++i) {
            const double a = 2.0 * std::numbers::pi * i / kParticleSegments;
            const Vec2 next{c.x + radius * static_cast<float>(std::cos(a)),
                            c.y + radius * static_cast<float>(std::sin(a))};
            Triangle(0, c, color, prev, color, next, color);
            prev = next;
        }
    }
}

void WebRenderer::DrawTexturedQuad(int32_t texture, const Vec2 (&corners)[4], Color color,
                                   const WebAffine& map) {
    // Texture 0 stands for a solid fill in the commands, so a missing image would otherwise show
    // as a coloured box.
    if (texture == 0) return;
    Begin(texture, 6);
    // Corners go round from the bottom left; the texture's first row is its top.
    const Vec2 p[4] = {map.Apply(corners[0]), map.Apply(corners[1]), map.Apply(corners[2]),
                       map.Apply(corners[3])};
    Vertex(p[0], color, 0.f, 1.f);
    Vertex(p[1], color, 1.f, 1.f);
    Vertex(p[2], color, 1.f, 0.f);
    Vertex(p[0], color, 0.f, 1.f);
    Vertex(p[2], color, 1.f, 0.f);
    Vertex(p[3], color, 0.f, 0.f);
}

// ---- UI ----

void WebRenderer::CollectCanvases(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled())
        canvases_.push_back(canvas);
    for (const auto& child : object.Children()) CollectCanvases(*child);
}

void WebRenderer::DrawCanvas(const Canvas& canvas) {
    float alpha = 1.f;
    // Drawing starts at the canvas's own object, so fades from its ancestors are gathered here
    // first. A parent group at 0.5 under an effect at 0.5 gives 0.25. The canvas's own fade is
    // left to DrawUiObject, which would otherwise count it twice.
    for (const SceneObject* up = canvas.Owner().Parent(); up; up = up->Parent()) {
        alpha *= OwnGroupAlpha(*up);
        if (const auto* effect = EnabledEffect(*up)) alpha *= effect->EffectFactor();
    }
    if (alpha <= 0.f) return;
    // The canvas's own x scale goes along so that DrawText can divide it out of a text's scale.
    const UiContext ui{&canvas, canvas.ScaleFactor(), canvas.transform().LossyScale().x};
    DrawUiObject(canvas.Owner(), ui, alpha, WebAffine{}, Rect{0.f, 0.f, width_, height_});
}

// Walks the tree with alpha, map and rectangle handed down by value or const reference, so what an
// object changes reaches its children but not its siblings.
void WebRenderer::DrawUiObject(const SceneObject& object, const UiContext& ui, float alpha,
                               const WebAffine& parentMap, Rect parentRect) {
    if (!object.ActiveInHierarchy()) return;
    // A nested enabled canvas has its own entry in canvases_ and would be drawn twice. A disabled
    // one is walked through like an ordinary object.
    if (const auto* canvas = object.GetComponent<Canvas>();
        canvas && canvas != ui.canvas && canvas->Enabled()) {
        return;
    }
    alpha *= OwnGroupAlpha(object);
    if (alpha <= 0.f) return;

    const auto* rectTransform = object.GetComponent<RectTransform>();
    // An object without a RectTransform passes its parent's rectangle on and turns about the
    // middle of it.
    const Rect rect = rectTransform ? rectTransform->ScreenRect() : parentRect;
    const Vec2 pivotShare = rectTransform ? rectTransform->pivot : Vec2{0.5f, 0.5f};
    const Vec2 pivot{rect.x + pivotShare.x * rect.width, rect.y + pivotShare.y * rect.height};

    WebAffine map = parentMap;
    if (const auto* effect = EnabledEffect(object)) {
        const float f = effect->EffectFactor();
        if (f <= 0.f) return;
        alpha *= f;
        // Multiplied on the right, so the object's own change applies before its ancestors'. The
        // factor both fades and scales about the pivot: at 0.5 the object is half as large and
        // half as opaque.
        map = map * WebAffine::ScaleAbout(pivot, f);
    }
    // Only the local turn is taken, as the parents' turns are already in the map.
    const float degrees = object.transform().LocalRotation().ZDegrees();
    if (degrees != 0.f) map = map * WebAffine::RotateAbout(pivot, degrees);

    // Components come before children, so children lie on top of their parent.
    for (const auto& c : object.Components()) {
        if (!c->Enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
            DrawImage(*image, rect, alpha, map);
        } else if (const auto* text = dynamic_cast<const engine::Text*>(c.get())) {
            DrawText(*text, ui, rect, alpha, map);
        }
    }
    for (const auto& child : object.Children()) DrawUiObject(*child, ui, alpha, map, rect);
}

void WebRenderer::DrawImage(const Image& image, Rect rect, float alpha, const WebAffine& map) {
    const Color color = image.color.WithAlpha(image.color.a * alpha);
    if (color.a <= 0.f || rect.width == 0.f || rect.height == 0.f) return;
    const Vec2 corners[4] = {{rect.x, rect.y},
                             {rect.x + rect.width, rect.y},
                             {rect.x + rect.width, rect.y + rect.height},
                             {rect.x, rect.y + rect.height}};
    // An image without a sprite is a plain rectangle in its colour.
    if (!image.sprite) {
        const Vec2 p[4] = {map.Apply(corners[0]), map.Apply(corners[1]), map.Apply(corners[2]),
                           map.Apply(corners[3])};
        Triangle(0, p[0], color, p[1], color, p[2], color);
        Triangle(0, p[0], color, p[2], color, p[3], color);
        return;
    }
    const Sprite& sprite = *image.sprite;
    if (sprite.shapes.empty()) return;
    const Rect bounds = sprite.LocalBounds();
    // Both sizes are divisors below.
    if (bounds.width <= 0.f || bounds.height <= 0.f) return;
    const float sx = rect.width / bounds.width;
    const float sy = rect.height / bounds.height;
    // Stretches the sprite's bounds onto the rectangle, each axis by its own factor. Bounds from
    // -1 to 1 on a rectangle at x 100 with width 50 give sx = 25 and an offset of 125, so -1 lands
    // on 100 and 1 on 150.
    const WebAffine fit{sx, 0.f, 0.f, sy, rect.x - sx * bounds.x, rect.y - sy * bounds.y};
    DrawMesh(meshes_.Get(image.sprite), map * fit, color);
}

// Finds or makes the image for a laid-out text. Colour is not in the key: it is applied at the
// vertices, so a fading text keeps using one image. Null means there is nothing to draw or the
// page gave no font or image; that result is not stored, so the next call tries again. The pointer
// leads into texts_ and holds until a sweep removes the entry.
const WebRenderer::TextImage* WebRenderer::Text(const TextLayout& layout, int outlinePx, int align) {
    if (!layout.drawable || layout.lines.empty() || layout.width <= 0 || layout.height <= 0) return nullptr;
    const std::string lines = Joined(layout.lines);
    const TextKey key{layout.face, layout.pixelSize, outlinePx, align, lines};
    if (auto it = texts_.find(key); it != texts_.end()) {
        // The new stamp is what keeps an image in use out of the sweep.
        it->second.lastUsed = frames_;
        return &it->second;
    }
    const int32_t font = FontId(layout.face);
    if (font < 0) return nullptr;
    int32_t outline = 0;
    const int32_t face =
        js::MakeText(lines.data(), static_cast<int32_t>(lines.size()), font, layout.pixelSize,
                     layout.lineSkip, layout.width, layout.height, outlinePx, align, &outline);
    if (face == 0) return nullptr;
    // Without an outline texture the width is stored as 0, whatever was asked for.
    TextImage image{face, outline, layout.width, layout.height, outline ? outlinePx : 0, frames_};
    return &texts_.emplace(key, image).first->second;
}

void WebRenderer::DrawText(const engine::Text& text, const UiContext& ui, Rect rect, float alpha,
                           const WebAffine& map) {
    const Color drawn = text.DrawnColor();
    const Color face = drawn.WithAlpha(drawn.a * alpha);
    if (face.a <= 0.f || text.text.empty()) return;
    // The text's scale relative to its canvas, whose scale reaches the layout separately through
    // ui.scale. A text at 1 on a canvas at 0.5 gives 2; a canvas scale of 0 counts as a relative
    // scale of 1.
    const float objectScale =
        ui.canvasScaleX != 0.f ? text.transform().LossyScale().x / ui.canvasScaleX : 1.f;
    if (objectScale == 0.f) return;
    const bool outlined = text.material.outlineWidth > 0.f && text.material.outline.a > 0.f;
    // At least 1 pixel, so an outline that would round to 0 still shows; 0 is kept for no outline.
    const int outlinePx =
        outlined ? std::max(1, static_cast<int>(std::lround(text.material.outlineWidth * ui.scale))) : 0;
    // The layout works in the unscaled box and the corners scale the result back: a 300 pixel box
    // at scale 1.5 is laid out 200 wide. Only the layout takes the positive value; the sign stays
    // in objectScale, where a negative one swaps the corners and mirrors the text.
    const float scale = std::abs(objectScale);
    const TextLayout& layout =
        layouter_.LayOut(RequestFor(text, rect.width / scale, rect.height / scale, ui.scale, contentFolder_));
    // The page takes 0 for left, 1 for centre and 2 for right.
    const int align = text.alignment == TextAlignment::Left    ? 0
                      : text.alignment == TextAlignment::Right ? 2
                                                               : 1;
    const TextImage* image = Text(layout, outlinePx, align);
    if (!image) return;
    const float w = static_cast<float>(layout.width) * objectScale;
    const float h = static_cast<float>(layout.height) * objectScale;
    // Centred unless the alignment says left or right; vertically the text is always centred.
    float x = rect.x + (rect.width - w) * 0.5f;
    if (text.alignment == TextAlignment::Left) x = rect.x;
    if (text.alignment == TextAlignment::Right) x = rect.x + rect.width - w;
    const float y = rect.y + (rect.height - h) * 0.5f;
    // Drawn before the face so that the letters lie on top. Its quad is wider by the outline on
    // every side: 200 by 40 with 3 pixels becomes 206 by 46.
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

void WebRenderer::FillRoundedRect(Rect screen, float cornerRadius, Color color) {
    Sprite shape;
    VectorShape rect;
    rect.kind = VectorShape::Kind::Rectangle;
    rect.center = screen.Center();
    rect.size = {screen.width, screen.height};
    rect.cornerRadius = cornerRadius;
    rect.fill = color;
    shape.shapes.push_back(std::move(rect));
    scratch_ = BuildSpriteMesh(shape);
    DrawMesh(scratch_, WebAffine{}, Color{});
}

void WebRenderer::DrawLabel(const std::string& text, Vec2 center, int pixelSize, Color color, bool bold) {
    TextLayoutRequest request;
    request.text = text;
    request.face = request.fallback = DefaultFontFace(text, bold);
    // With the smallest size equal to the wanted one, the layout has no room to shrink the label.
    request.pixelSize = request.minPixelSize = pixelSize;
    request.boxWidth = request.boxHeight = 1 << 20;  // one line, as long as it is
    // No outline, centred lines; the image comes from the same cache as the game's texts, so a
    // countdown makes a new one only when its text changes.
    const TextImage* image = Text(layouter_.LayOut(request), 0, 1);
    if (!image) return;
    const float w = static_cast<float>(image->width);
    const float h = static_cast<float>(image->height);
    const Vec2 corners[4] = {{center.x - w * 0.5f, center.y - h * 0.5f},
                             {center.x + w * 0.5f, center.y - h * 0.5f},
                             {center.x + w * 0.5f, center.y + h * 0.5f},
                             {center.x - w * 0.5f, center.y + h * 0.5f}};
    DrawTexturedQuad(image->face, corners, color, WebAffine{});
}

}  // namespace engine
