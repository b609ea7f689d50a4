// 2D rendering as the game sees it: sprites (vector drawings or images) drawn by sprite renderers in
// sorting layers and orders, the orthographic camera and its screen-to-world conversion, the trail that
// follows a finger, and particle effects. Backends draw what these components describe; the components
// themselves never draw.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace engine {

// ---- sorting layers ----

/// The project's sorting layers, back to front. A layer's id is its position in this list.
inline constexpr std::array<std::string_view, 6> kSortingLayers = {"Background", "Default", "Level",
                                                                   "Custom",     "Effects", "Foreground"};
/// The id of the layer called `name`, or -1 when there is none.
int SortingLayerId(std::string_view name);
/// The name of layer `id`, or "" when there is no such layer.
std::string_view SortingLayerName(int id);

// ---- sprites ----

/// One vector shape of a sprite, in the sprite's local units (world units at scale 1).
struct VectorShape {
    enum class Kind : uint8_t { Polygon, Circle, Rectangle, Polyline };
    Kind kind = Kind::Polygon;
    /// Polygon: one or more closed paths, filled with the even-odd rule (a path inside another is a hole).
    std::vector<std::vector<Vec2>> paths;
    /// Polyline: an open path drawn with `lineWidth`.
    std::vector<Vec2> points;
    Vec2 center;               // Circle, Rectangle
    float radius = 0.f;        // Circle
    Vec2 size;                 // Rectangle
    float cornerRadius = 0.f;  // Rectangle
    float lineWidth = 0.f;     // Polyline
    std::optional<Color> fill;
    std::optional<Color> outline;
    float outlineWidth = 0.f;
};

/// A sprite: a vector drawing, or an image file. Shared, immutable once built.
class Sprite {
public:
    std::string name;
    std::vector<VectorShape> shapes;
    /// An image file inside the content folder (an alternative to shapes), its size in world units and the
    /// point of the image (0..1 on each axis) that sits at the object's position.
    std::string imagePath;
    Vec2 imageSize;
    Vec2 pivot{0.5f, 0.5f};

    /// The local bounds of everything the sprite draws (outlines and line widths included). Strokes are
    /// centred on their path with round joins and caps: an outline reaches `outlineWidth / 2` beyond its
    /// shape (counted only when `outline` is set), a polyline `lineWidth / 2` from its points, plus half its
    /// outline. An image spans `imageSize` placed so that `pivot` sits at the origin. A sprite that draws
    /// nothing has an empty rectangle at the origin.
    Rect LocalBounds() const;
};
using SpritePtr = std::shared_ptr<const Sprite>;

/// Something whose colour an animation or a fade can set (sprite renderers, UI images and texts).
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color c) = 0;
};

/// Draws a sprite at its object's transform, tinted by `color`. Renderers draw back to front by sorting
/// layer, then by order within the layer, then in hierarchy order.
class SpriteRenderer final : public Component, public ColorTarget {
public:
    SpritePtr sprite;
    Color color;
    int sortingLayerId = 1;  // "Default"
    int32_t sortingOrder = 0;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    /// The world-space axis-aligned bounds of the drawn sprite (z size 0); an empty box at the object's
    /// position without a sprite.
    Bounds WorldBounds() const;
};

// ---- camera ----

/// An orthographic camera looking down the z axis. `orthographicSize` is half the visible height in world
/// units; the visible width follows the screen's aspect.
class Camera final : public Component {
public:
    float orthographicSize = 8.f;
    Color background{0.98f, 0.97f, 0.94f, 1.f};
    /// The camera the game draws with and converts pointer positions through.
    bool isMain = true;

    float PixelWidth() const;
    float PixelHeight() const;
    /// Screen pixels (x right, y up, origin bottom left) to world units; z is ignored and the result lies
    /// on the drawing plane (z = 0). The view is centred on the camera object's world position; its
    /// rotation and scale are not applied.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// World units to screen pixels; the inverse of ScreenToWorldPoint (z of the result is 0).
    Vec3 WorldToScreenPoint(Vec3 world) const;

    /// The first active, enabled main camera of the loaded scenes, or nullptr.
    static Camera* FindMain(const World& world);
};

// ---- trail ----

/// A ribbon that follows its object: each frame the object's position is added as a point once it has
/// moved `minVertexDistance`; points fade out over `time` seconds and are then dropped.
///
/// Each Update first ages every point by the scaled frame time and drops those whose age has reached
/// `time`, then, while `emitting`, adds the object's world position when there is no point yet or the
/// newest point is at least `minVertexDistance` away. Points are kept oldest first. Width and colour go
/// linearly from the start values (newest point) to the end values (age `time`). The point list keeps its
/// capacity across Clear, so a steady trail allocates nothing per frame.
///
/// It is drawn as one stroke through its points and, while emitting, on to where its object is now (age
/// 0), so whatever the object carries is never ahead of the stroke: round caps at both ends, round joins
/// at every turn, each part of a see-through stroke filled once except where it folds back on itself
/// (a hairpin tighter than its width). A single point is a round dot.
class TrailRenderer final : public Component {
public:
    struct Point {
        Vec3 position;
        float age = 0.f;  // seconds since the point was added
    };

    float time = 0.35f;
    float startWidth = 0.18f;
    float endWidth = 0.04f;
    Color startColor{0.16f, 0.18f, 0.24f, 1.f};
    Color endColor{0.16f, 0.18f, 0.24f, 0.f};
    float minVertexDistance = 0.02f;
    bool emitting = true;
    int sortingLayerId = 4;  // "Effects"
    int32_t sortingOrder = 0;

    /// Removes every point at once.
    void Clear();
    std::span<const Point> Points() const { return points_; }

    void Update() override;

private:
    std::vector<Point> points_;
};

// ---- particles ----

/// A particle effect: emits particles from its object while emitting, simulates them each frame, and
/// keeps playing until every particle has died after Stop.
///
/// - Emission cycles last `duration` seconds of scaled time, counted from Play: each cycle starts with
///   `burstCount` particles, then emits `rateOverTime` per second (exactly floor(rate x elapsed) by any
///   point of a cycle). A looping system starts the next cycle at once; otherwise emission ends with the
///   first cycle. Emission skips particles beyond `maxParticles` alive.
/// - A particle starts at a uniformly drawn point of the disc of `shapeRadius` around the object's world
///   position, moving away from the disc's centre (in a uniformly drawn direction) at a speed drawn from
///   [startSpeedMin, startSpeedMax]. Particles live in world space: moving the emitter leaves them be.
///   Each Update ages them by the scaled frame time, drops those that reached `startLifetime`, then
///   applies `gravity` to the velocity and moves them.
/// - Size and colour go linearly from the start to the end values over a particle's life (SizeOf, ColorOf);
///   with `tints`, each particle's colour is that gradient multiplied by one tint drawn uniformly from them
///   (confetti in several colours from one effect).
/// - `drag` slows a particle by that share of its velocity per second (so confetti floats down); a
///   `Confetti` particle is a little rectangle (`startSize` wide, half as high) that starts at a uniformly
///   drawn angle and turns at a speed drawn from [-startSpin, startSpin] degrees per second.
/// - `playOnAwake`: plays at Start, and again each time it is enabled after that.
/// - Randomness comes from its own generator (splitmix64), seeded in OnCreate from the path of its
///   object (names and sibling positions from the scene root) and its position among the object's
///   components: the same effect in the same place draws the same particles in every run, and the game's
///   shared random source is never touched.
/// - Particles are stored in a vector reserved for `maxParticles` at Play: steady play allocates nothing.
class ParticleSystem final : public Component {
public:
    enum class Shape : uint8_t { Disc, Confetti };
    struct Settings {
        float duration = 1.f;  // seconds of one emission cycle
        bool looping = false;
        bool playOnAwake = false;
        float rateOverTime = 0.f;  // particles per second while emitting
        int burstCount = 0;        // particles emitted at the start of each cycle
        float startLifetime = 0.6f;
        float startSpeedMin = 1.f;
        float startSpeedMax = 3.f;
        float startSize = 0.15f;
        float endSize = 0.f;
        Color startColor{1.f, 0.8f, 0.2f, 1.f};
        Color endColor{1.f, 0.8f, 0.2f, 0.f};
        float gravity = 0.f;      // world units per second squared, downwards
        float drag = 0.f;         // share of the velocity lost per second
        float shapeRadius = 0.f;  // particles start on a disc of this radius
        Shape shape = Shape::Disc;
        float startSpin = 0.f;  // Confetti: the fastest turn, degrees per second
        std::vector<Color> tints = {};
        int maxParticles = 200;
        int sortingLayerId = 4;  // "Effects"
        int32_t sortingOrder = 0;
    };
    struct Particle {
        Vec3 position;
        Vec2 velocity;
        float age = 0.f;
        float lifetime = 0.f;
        float rotation = 0.f;  // degrees (Confetti)
        float spin = 0.f;      // degrees per second (Confetti)
        Color tint;
    };

    Settings settings;

    /// Starts emitting from the start of a cycle; does nothing while already emitting.
    void Play();
    /// Plays this effect and every enabled effect on the active objects below its own: an effect made of
    /// several (confetti in layers) plays as one.
    void PlayWithChildren();
    /// Stops emitting; live particles go on until they die.
    void Stop();
    /// Removes every live particle.
    void Clear();
    bool IsEmitting() const { return emitting_; }
    /// Emitting, or particles still alive.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    std::span<const Particle> Particles() const { return particles_; }
    /// A particle's size and colour at its present age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void Emit();
    void Spawn(int64_t count);
    float NextUnit();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool burstDue_ = false;
    bool started_ = false;
    Nanos cycleStart_ = 0;                  // scaled clock at the start of the current cycle
    int64_t emittedInCycle_ = 0;            // particles of the rate emitted in the current cycle
    uint64_t rng_ = 0x9E3779B97F4A7C15ull;  // its own generator: effects never disturb the game's draws
};

}  // namespace engine
