/*
 * Builds four object templates in code: a win burst, a checkmark, a cross and the drawing trail.
 * Each public function returns a FunctionTemplate around a lambda; running it creates a root
 * through Root, adds children and components, links them to one another and returns the root. The
 * pictures are vector shapes put together by Disc and Line from one shared palette, with no image
 * loaded here. Names tie some parts together: the checkmark's animation clip finds its children as
 * "Badge" and "Ring".
 */
#include "gameplay/effect_templates.h"

#include <memory>
#include <string>
#include <vector>

#include "gameplay/checkmark.h"
#include "gameplay/pencil.h"
#include "gameplay/trail_draw.h"
#include "levels/config_manager.h"
#include "platform/animation.h"
#include "platform/render.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::VectorShape;

// Unpacks a 0xRRGGBB value into channels from 0 to 1, with alpha given separately. For example,
// 0xff7d5c splits into 255, 125 and 92, which become 1, about 0.49 and about 0.36.
constexpr Color Hex(uint32_t rgb, float alpha = 1.f) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
            static_cast<float>(rgb & 0xff) / 255.f, alpha};
}

// The levels' palette (docs/style.md).
constexpr Color kInk = Hex(0x292e3d);
constexpr Color kWhite = Hex(0xffffff);
constexpr Color kCoral = Hex(0xff7d5c);
constexpr Color kTeal = Hex(0x29b3a8);
constexpr Color kSky = Hex(0x8ecae6);
constexpr Color kSea = Hex(0x219ebc);
constexpr Color kSun = Hex(0xffb703);
constexpr Color kOrange = Hex(0xfb8500);
constexpr Color kBerry = Hex(0xef476f);
constexpr Color kLeaf = Hex(0x06d6a0);
constexpr Color kPlum = Hex(0x9b5de5);

constexpr float kOutline = 0.08f;  // every filled shape's ink outline
constexpr float kStroke = 0.22f;   // a drawn line: the levels' missing parts and the trail

// Called only while a template is being run, so the layer names are looked up then and not during
// static initialisation.
int Layer(const char* name) {
    return engine::SortingLayerId(name);
}

// With a parent the new object becomes its child; with null it is created directly in the scene.
engine::SceneObject& Root(engine::Scene& scene, engine::SceneObject* parent, const char* name) {
    return parent ? parent->CreateChild(name) : scene.CreateObject(name);
}

// The result is shared: the checkmark's white and blue badge, for instance, is held both by the
// Checkmark and by the renderer that shows it.
engine::SpritePtr Sprite(std::string name, std::vector<VectorShape> shapes) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    sprite->shapes = std::move(shapes);
    return sprite;
}

// Fill and outline are each optional. Without an outline the stored width is forced to 0 whatever
// was passed, so a shape never carries a width with no colour for it.
VectorShape Disc(float radius, std::optional<Color> fill, std::optional<Color> outline, float width) {
    VectorShape s;
    s.kind = VectorShape::Kind::Circle;
    s.radius = radius;
    s.fill = fill;
    s.outline = outline;
    s.outlineWidth = outline ? width : 0.f;
    return s;
}

// A polyline takes its colour from `fill`, not from `outline`, and its thickness from `lineWidth`.
VectorShape Line(std::vector<Vec2> points, float width, Color color) {
    VectorShape s;
    s.kind = VectorShape::Kind::Polyline;
    s.points = std::move(points);
    s.lineWidth = width;
    s.fill = color;
    return s;
}

// Returns the renderer so that the caller can go on adjusting it (the ring's colour) or keep a
// link to it (the badge and the pencil).
engine::SpriteRenderer& AddRenderer(engine::SceneObject& o, engine::SpritePtr sprite, const char* layer,
                                    int order) {
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingLayerId = Layer(layer);
    r.sortingOrder = order;
    return r;
}

// ---- the checkmark ----

constexpr float kBadgeRadius = 0.62f;

/// A badge of `disc` with a tick of `tick`.
engine::SpritePtr Badge(const char* name, Color disc, Color tick) {
    // The tick drops from its left end to the corner at (-0.08, -0.22) and rises to (0.32, 0.26).
    // That end lies about 0.41 from the centre; with half the stroke, 0.11, it reaches about 0.52
    // and so stays inside the 0.62 disc.
    return Sprite(name, {Disc(kBadgeRadius, disc, kInk, kOutline),
                         Line({{-0.3f, 0.02f}, {-0.08f, -0.22f}, {0.32f, 0.26f}}, kStroke, tick)});
}

// The track names must match the children CheckmarkTemplate creates; renaming a child there means
// renaming its tracks here. Each key is a time followed by a value.
std::shared_ptr<engine::AnimationClip> PopClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "CheckmarkPop";
    using P = engine::AnimatedProperty;
    // Grows from nothing past full size to 1.25, dips to 0.9 and settles at 1. The X and Y tracks
    // share these keys, which keeps the badge round throughout.
    const std::vector<engine::Keyframe> scale = {{0.f, 0.f}, {0.16f, 1.25f}, {0.28f, 0.9f}, {0.38f, 1.f}};
    clip->tracks.push_back({"Badge", P::ScaleX, scale});
    clip->tracks.push_back({"Badge", P::ScaleY, scale});
    // Swings from -30 degrees through upright to 8 and comes to rest at 0.38, the moment the scale
    // settles too.
    clip->tracks.push_back({"Badge", P::RotationZ, {{0.f, -30.f}, {0.2f, 8.f}, {0.38f, 0.f}}});
    // At its last key the ring is 1.9 times its drawn size, a radius of about 1.18 against the
    // badge's 0.62.
    const std::vector<engine::Keyframe> ring = {{0.f, 0.6f}, {0.1f, 0.9f}, {0.55f, 1.9f}};
    clip->tracks.push_back({"Ring", P::ScaleX, ring});
    clip->tracks.push_back({"Ring", P::ScaleY, ring});
    // Transparent at both ends: the ring appears during the first 0.1 and has faded out by 0.55,
    // exactly when its growth stops, so no ring is left around the badge.
    clip->tracks.push_back({"Ring", P::ColorA, {{0.f, 0.f}, {0.1f, 1.f}, {0.55f, 0.f}}});
    return clip;
}

// ---- the burst ----

engine::ParticleSystem& AddConfetti(engine::SceneObject& o) {
    auto& burst = o.AddComponent<engine::ParticleSystem>();
    engine::ParticleSystem::Settings& s = burst.settings;
    s.duration = 0.1f;
    s.burstCount = 110;
    // Equal to burstCount, so the whole burst fits under the cap; change the two together.
    s.maxParticles = 110;
    s.startLifetime = 2.4f;
    s.startSpeedMin = 4.f;
    s.startSpeedMax = 10.f;
    s.startSize = 0.26f;
    s.endSize = 0.2f;
    s.startColor = kWhite;
    // Same colour as at the start but with alpha 0, so the pieces fade out as they age.
    s.endColor = kWhite.WithAlpha(0.f);
    s.gravity = 6.f;
    s.drag = 1.6f;
    s.shapeRadius = 0.4f;
    s.shape = engine::ParticleSystem::Shape::Confetti;
    s.startSpin = 540.f;
    s.tints = {kSun, kCoral, kTeal, kSky, kBerry, kLeaf, kPlum};
    s.sortingLayerId = Layer("Foreground");
    s.sortingOrder = 10;
    return burst;
}

// A shorter flash than the confetti: these live 0.7 against 2.4. They vanish by shrinking to size
// 0, since their end colour still has an alpha of 0.2. Their sorting order is one above the
// confetti's.
void AddSparks(engine::SceneObject& o) {
    auto& sparks = o.AddComponent<engine::ParticleSystem>();
    engine::ParticleSystem::Settings& s = sparks.settings;
    s.duration = 0.1f;
    s.burstCount = 36;
    s.maxParticles = 36;
    s.startLifetime = 0.7f;
    s.startSpeedMin = 3.f;
    s.startSpeedMax = 7.f;
    s.startSize = 0.22f;
    s.endSize = 0.f;
    s.startColor = kWhite;
    s.endColor = kWhite.WithAlpha(0.2f);
    s.drag = 3.f;
    s.shapeRadius = 0.2f;
    s.tints = {kSun, kOrange, kWhite};
    s.sortingLayerId = Layer("Foreground");
    s.sortingOrder = 11;
}

}  // namespace

engine::FunctionTemplate WinBurstTemplate() {
    return engine::FunctionTemplate(
        [](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
            engine::SceneObject& root = Root(scene, parent, "WinBurst");
            // The sparks' object is a child of this root, so the offset moves both particle
            // systems together.
            root.transform().SetLocalPosition({0.f, 1.5f, 0.f});
            AddConfetti(root);
            AddSparks(root.CreateChild("Sparks"));
            return root;
        });
}

engine::FunctionTemplate CheckmarkTemplate() {
    return engine::FunctionTemplate(
        [](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
            engine::SceneObject& root = Root(scene, parent, "Checkmark");
            // Switched off before the components are added, so the half-built checkmark is not on
            // show.
            root.SetActive(false);
            auto& checkmark = root.AddComponent<Checkmark>();
            // All five colour variants are built up front, although the renderer below starts with
            // only the white and blue one.
            checkmark.whiteBlueCheckmark = Badge("checkmarkWhiteBlue", kWhite, kSea);
            checkmark.greenCheckmark = Badge("checkmarkGreen", kLeaf, kWhite);
            checkmark.yellowCheckmark = Badge("checkmarkYellow", kSun, kWhite);
            checkmark.redCheckmark = Badge("checkmarkRed", kBerry, kWhite);
            checkmark.purpleCheckmark = Badge("checkmarkPurple", kPlum, kWhite);

            engine::SceneObject& ring = root.CreateChild("Ring");
            // An outline with no fill. It starts at alpha 0, like the clip's first key, and sorts
            // one step behind the badge, at 199 against 200.
            AddRenderer(ring, Sprite("checkmarkRing", {Disc(kBadgeRadius, std::nullopt, kSun, 0.1f)}),
                        "Foreground", 199)
                .color = kWhite.WithAlpha(0.f);
            engine::SceneObject& badge = root.CreateChild("Badge");
            badge.transform().SetLocalScale({0.f, 0.f, 1.f});  // the pop's first pose
            // The Checkmark gets the renderer on the "Badge" child, the same object the clip
            // scales and turns.
            checkmark.checkmarkSprite = &AddRenderer(badge, checkmark.whiteBlueCheckmark, "Foreground", 200);

            // Sits on the root, since its tracks name the root's children "Badge" and "Ring".
            auto& pop = root.AddComponent<engine::Animation>();
            pop.clip = PopClip();
            return root;
        });
}

engine::FunctionTemplate CrossTemplate() {
    return engine::FunctionTemplate(
        [](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
            engine::SceneObject& root = Root(scene, parent, "Cross");
            root.SetActive(false);
            // Unlike the checkmark, the cross has its renderer on the root itself and no
            // animation. Its two strokes join opposite corners at 0.25 from each axis, about 0.35
            // from the centre, which keeps them within the disc.
            AddRenderer(root,
                        Sprite("cross", {Disc(kBadgeRadius, kWhite, kInk, kOutline),
                                         Line({{-0.25f, -0.25f}, {0.25f, 0.25f}}, kStroke, kBerry),
                                         Line({{-0.25f, 0.25f}, {0.25f, -0.25f}}, kStroke, kBerry)}),
                        "Effects", 200);
            return root;
        });
}

// The lambda captures references to the three managers themselves, not to `wiring`, so a temporary
// TrailWiring is fine. The managers must outlive the template and the objects it builds, because
// TrailDraw and Pencil keep pointers to them.
engine::FunctionTemplate TrailTemplate(const TrailWiring& wiring) {
    return engine::FunctionTemplate(
        [&data = wiring.data, &config = wiring.config, &events = wiring.events](
            engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
            engine::SceneObject& root = Root(scene, parent, "Trail");
            // The renderer before TrailDraw: it records where the object was, TrailDraw then moves it, and
            // the drawn stroke reaches on to where it is now.
            auto& trail = root.AddComponent<engine::TrailRenderer>();
            trail.time = 60.f;  // ink stays: the stroke is cleared when the finger lifts
            // Equal widths at both ends keep the stroke from tapering.
            trail.startWidth = trail.endWidth = kStroke;
            trail.startColor = trail.endColor = kInk;
            trail.minVertexDistance = 0.02f;
            trail.sortingLayerId = Layer("Effects");
            trail.sortingOrder = 100;
            auto& draw = root.AddComponent<TrailDraw>(data);

            engine::SceneObject& sparks = root.CreateChild("TrailParticles");
            auto& particles = sparks.AddComponent<engine::ParticleSystem>();
            engine::ParticleSystem::Settings& s = particles.settings;
            s.looping = true;
            // At 45 a second and a lifetime of 0.6, about 27 sparks are alive at once, well under
            // the cap of 48.
            s.rateOverTime = 45.f;
            s.maxParticles = 48;
            s.startLifetime = 0.6f;
            s.startSpeedMin = 0.4f;
            s.startSpeedMax = 1.2f;
            s.startSize = 0.17f;
            s.endSize = 0.f;
            s.startColor = kWhite;
            s.endColor = kWhite.WithAlpha(0.4f);
            s.gravity = -1.f;  // they drift up, off the line
            s.drag = 1.5f;
            s.shapeRadius = 0.08f;
            s.tints = {kSun, kCoral, kTeal, kSky};
            s.sortingLayerId = Layer("Effects");
            // One below the trail's 100 on the same layer, which puts the sparks behind the ink.
            s.sortingOrder = 99;
            // TrailDraw starts and stops the particles through this link.
            draw.m_effectTrail = &particles;

            engine::SceneObject& pencilObject = root.CreateChild("Pencil");
            pencilObject.transform().SetLocalRotation(engine::Quaternion::FromZDegrees(-20.f));
            // With no skins configured the renderer is created with a null sprite instead of
            // reading past the end of an empty list.
            auto& view = AddRenderer(
                pencilObject, config.pencilConfigs.empty() ? nullptr : config.pencilConfigs[0].pencilInGame,
                "Foreground", 100);
            // Only the renderer is off; the object stays active. TrailDraw switches the renderer
            // on while the pointer is held.
            view.SetEnabled(false);
            auto& pencil = pencilObject.AddComponent<Pencil>(data, config, events);
            pencil.spriteView = &view;
            // TrailDraw reaches the sprite through the Pencil's `spriteView`, so both links are
            // needed for the pencil to show.
            draw._pencil = &pencil;
            return root;
        });
}
