// The engine's own component kinds as the level file reader knows them: one entry per kind with its
// name, its fields and its reader. The table sits beside the game's ComponentRegistry and is looked up
// the same way (level_component_reader.cpp); an engine kind builds in one step, so its reader leaves a
// whole build in TemplateComponent::createBuiltin rather than authored values.
//
// A reader records a problem for every wrong field and builds its component from the rest: a file with
// problems builds nothing, so a component with problems never builds either.
#include <algorithm>
#include <span>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/level_component_reader.h"
#include "platform/colliders.h"
#include "platform/render.h"

namespace engine::level_reading {

namespace {

// Each list holds the keys its reader looks up, plus "type" and "enabled", which the readers here
// do not look up themselves. The lists reach in.Fields through the table at the end, so a key
// added to a reader has to be added to its list too.
constexpr std::string_view kSpriteRendererFields[] = {"type",  "enabled",      "sprite",
                                                      "color", "sortingLayer", "sortingOrder"};
constexpr std::string_view kPolygonColliderFields[] = {"type", "enabled", "offset", "paths"};
constexpr std::string_view kCircleColliderFields[] = {"type", "enabled", "offset", "radius"};
constexpr std::string_view kBoxColliderFields[] = {"type", "enabled", "offset", "size"};
constexpr std::string_view kAnimationFields[] = {"type", "enabled", "clips", "clip", "playAutomatically"};
constexpr std::string_view kStatePlayerFields[] = {"type", "enabled", "speed", "states"};
constexpr std::string_view kParticleFields[] = {
    "type",       "enabled",       "duration",      "looping",       "playOnAwake", "rateOverTime",
    "burstCount", "startLifetime", "startSpeedMin", "startSpeedMax", "startSize",   "endSize",
    "startColor", "endColor",      "gravity",       "drag",          "shapeRadius", "shape",
    "startSpin",  "tints",         "maxParticles",  "sortingLayer",  "sortingOrder"};
// The order matters: ReadParticleSystem casts a name's position to ParticleSystem::Shape, so
// "disc" has to match value 0 and "confetti" value 1.
constexpr std::string_view kParticleShapes[] = {"disc", "confetti"};

// Reads all values now and leaves a closure that holds them, so building an object later does not
// go back to the parsed file. The other readers follow the same pattern.
void ReadSpriteRenderer(const ComponentEntry& entry, ComponentReading& r) {
    SpriteClipReader& in = r.in;
    const Value v = r.value;
    const Place& loc = r.place;
    in.Fields(v, loc, entry.fields, entry.what);
    SpritePtr sprite;
    Color color;
    // The initial values are the defaults: Field gives nothing for an absent key, and the variable
    // then keeps what it has here, layer 1 and order 0.
    int layer = 1;
    int32_t order = 0;
    const auto s = Field(v, "sprite");
    if (!s) {
        // A missing sprite is recorded but does not end the reading, so wrong values in the later
        // fields are reported in the same pass.
        in.Problem(loc,
                   "a SpriteRenderer needs its \"sprite\": a name from the file's \"sprites\" or a sprite");
    } else if (s->type() == Type::STRING) {
        // A string refers to a sprite defined elsewhere in the file, which lets several renderers
        // name the same one.
        sprite = in.FindSprite(TextOf(*s));
        if (!sprite) {
            in.Problem(loc.Key("sprite"), "names the sprite '" + std::string(TextOf(*s)) +
                                              "', which the file's \"sprites\" do not define");
        }
    } else {
        // Every value that is not a string lands here, a number as much as an inline sprite, so
        // ReadSprite has to deal with wrong types.
        sprite = in.ReadSprite(*s, loc.Key("sprite"), r.objectName);
    }
    if (const auto c = Field(v, "color")) in.ColorOf(*c, loc.Key("color"), color);
    if (const auto l = Field(v, "sortingLayer")) in.SortingLayer(*l, loc.Key("sortingLayer"), layer);
    if (const auto o = Field(v, "sortingOrder")) in.Int(*o, loc.Key("sortingOrder"), order);
    // Captures by value, because the closure runs after this function has returned and its locals
    // are gone.
    r.out.createBuiltin = [sprite, color, layer, order](SceneObject& o) -> Component& {
        auto& renderer = o.AddComponent<SpriteRenderer>();
        renderer.sprite = sprite;
        renderer.color = color;
        renderer.sortingLayerId = layer;
        renderer.sortingOrder = order;
        return renderer;
    };
}

// Only "paths" is required; a collider without "offset" keeps the default Vec2.
void ReadPolygonCollider(const ComponentEntry& entry, ComponentReading& r) {
    SpriteClipReader& in = r.in;
    const Value v = r.value;
    const Place& loc = r.place;
    in.Fields(v, loc, entry.fields, entry.what);
    Vec2 offset;
    std::vector<std::vector<Vec2>> paths;
    if (const auto o = Field(v, "offset")) in.Vector2Of(*o, loc.Key("offset"), offset);
    if (const auto p = Field(v, "paths")) {
        in.PathsOf(*p, loc.Key("paths"), paths);
    } else {
        in.Problem(loc, "a PolygonCollider2D needs its \"paths\"");
    }
    // The paths move into the closure to spare a copy. Its call operator is const, so SetPaths
    // cannot take them away and a further build starts from the same paths.
    r.out.createBuiltin = [offset, paths = std::move(paths)](SceneObject& o) -> Component& {
        auto& c = o.AddComponent<PolygonCollider2D>();
        c.offset = offset;
        c.SetPaths(paths);
        return c;
    };
}

void ReadCircleCollider(const ComponentEntry& entry, ComponentReading& r) {
    SpriteClipReader& in = r.in;
    const Value v = r.value;
    const Place& loc = r.place;
    in.Fields(v, loc, entry.fields, entry.what);
    Vec2 offset;
    // Without a "radius" the circle is 1 across, as wide as the box collider's default.
    float radius = 0.5f;
    if (const auto o = Field(v, "offset")) in.Vector2Of(*o, loc.Key("offset"), offset);
    if (const auto rad = Field(v, "radius")) in.Positive(*rad, loc.Key("radius"), radius);
    r.out.createBuiltin = [offset, radius](SceneObject& o) -> Component& {
        auto& c = o.AddComponent<CircleCollider2D>();
        c.offset = offset;
        c.radius = radius;
        return c;
    };
}

void ReadBoxCollider(const ComponentEntry& entry, ComponentReading& r) {
    SpriteClipReader& in = r.in;
    const Value v = r.value;
    const Place& loc = r.place;
    in.Fields(v, loc, entry.fields, entry.what);
    Vec2 offset;
    Vec2 size{1.f, 1.f};
    if (const auto o = Field(v, "offset")) in.Vector2Of(*o, loc.Key("offset"), offset);
    if (const auto s = Field(v, "size")) {
        // The range check runs only if Vector2Of succeeded, so it never judges a size that could
        // not be read. Zero is refused along with negative values: 2 by 0 is a problem because of
        // its y.
        if (in.Vector2Of(*s, loc.Key("size"), size) && (size.x <= 0.f || size.y <= 0.f)) {
            in.Problem(loc.Key("size"), "must be above 0 on both axes");
        }
    }
    r.out.createBuiltin = [offset, size](SceneObject& o) -> Component& {
        auto& c = o.AddComponent<BoxCollider2D>();
        c.offset = offset;
        c.size = size;
        return c;
    };
}

// Joins the clips of "clips" with the default named by "clip", so the component gets the default
// through AddClip even when the list leaves it out.
void ReadAnimation(const ComponentEntry& entry, ComponentReading& r) {
    SpriteClipReader& in = r.in;
    const Value v = r.value;
    const Place& loc = r.place;
    in.Fields(v, loc, entry.fields, entry.what);
    std::vector<AnimationClipPtr> clips;
    AnimationClipPtr defaultClip;
    bool playAutomatically = true;
    if (const auto c = Field(v, "clips")) clips = in.ClipList(*c, loc.Key("clips"), false);
    if (const auto c = Field(v, "clip")) defaultClip = in.ClipByName(*c, loc.Key("clip"));
    if (const auto p = Field(v, "playAutomatically")) {
        in.Boolean(*p, loc.Key("playAutomatically"), playAutomatically);
    }
    std::vector<AnimationClipPtr> all = clips;
    // With clips A and B, a default of C gives A, B, C, while a default of B leaves A, B. The
    // comparison is by pointer, so a different clip object with an equal name is still appended.
    if (defaultClip && std::find(all.begin(), all.end(), defaultClip) == all.end())
        all.push_back(defaultClip);
    // Drops null entries before the list is shared, so neither r.tracks nor AddClip receives one.
    std::erase(all, nullptr);
    // Copied rather than moved, since the closure below needs the same list.
    r.tracks.push_back({r.out.object, all, loc.Pointer()});
    r.out.createBuiltin = [all, defaultClip, playAutomatically](SceneObject& o) -> Component& {
        auto& a = o.AddComponent<Animation>();
        for (const auto& clip : all) a.AddClip(clip);
        // Stays null when the file gives no "clip"; the clips added above do not stand in for it.
        a.clip = defaultClip;
        a.playAutomatically = playAutomatically;
        return a;
    };
}

// Works like ReadAnimation without a default clip: nothing here picks a state, so one plays only
// after a call to AnimationStatePlayer::Play.
void ReadStatePlayer(const ComponentEntry& entry, ComponentReading& r) {
    SpriteClipReader& in = r.in;
    const Value v = r.value;
    const Place& loc = r.place;
    in.Fields(v, loc, entry.fields, entry.what);
    std::vector<AnimationClipPtr> states;
    float speed = 1.f;
    if (const auto s = Field(v, "states")) states = in.ClipList(*s, loc.Key("states"), false);
    // AnimationStatePlayer::Update multiplies elapsed time by this, so 2 runs the clips at twice
    // the pace and 0 holds them still.
    if (const auto s = Field(v, "speed")) in.Float(*s, loc.Key("speed"), speed);
    std::erase(states, nullptr);
    r.tracks.push_back({r.out.object, states, loc.Pointer()});
    r.out.createBuiltin = [states, speed](SceneObject& o) -> Component& {
        auto& p = o.AddComponent<AnimationStatePlayer>();
        // AddState replaces a state of the same name, so of two equally named states the later one
        // in the file is kept, in the earlier one's position.
        for (const auto& s : states) p.AddState(s);
        p.speed = speed;
        return p;
    };
}

// Starts from the defaults of ParticleSystem::Settings and overwrites only what the file gives, so
// a changed default there reaches each level that leaves the field out.
void ReadParticleSystem(const ComponentEntry& entry, ComponentReading& r) {
    SpriteClipReader& in = r.in;
    const Value v = r.value;
    const Place& loc = r.place;
    in.Fields(v, loc, entry.fields, entry.what);
    ParticleSystem::Settings s;
    // Reads one optional float into its setting. The flag selects the check: speeds and gravity
    // may be negative, while durations, sizes, rates and the like may not.
    const auto num = [&](std::string_view key, float& out, bool nonNegative) {
        if (const auto f = Field(v, key)) {
            if (nonNegative) {
                in.NonNegative(*f, loc.Key(key), out);
            } else {
                in.Float(*f, loc.Key(key), out);
            }
        }
    };
    // Reads an optional count. A value of -3 records a problem and leaves the default in place,
    // while 0 is accepted. `n` starts at 0 so that a failed Int which leaves it untouched does not
    // add the range message as well.
    const auto whole = [&](std::string_view key, int& out) {
        int32_t n = 0;
        if (const auto f = Field(v, key)) {
            if (in.Int(*f, loc.Key(key), n) && n >= 0) {
                out = n;
            } else if (n < 0) {
                in.Problem(loc.Key(key), "must not be below 0");
            }
        }
    };
    num("duration", s.duration, true);
    num("rateOverTime", s.rateOverTime, true);
    num("startLifetime", s.startLifetime, true);
    num("startSpeedMin", s.startSpeedMin, false);
    num("startSpeedMax", s.startSpeedMax, false);
    num("startSize", s.startSize, true);
    num("endSize", s.endSize, true);
    num("gravity", s.gravity, false);
    num("drag", s.drag, true);
    num("shapeRadius", s.shapeRadius, true);
    num("startSpin", s.startSpin, true);
    if (const auto f = Field(v, "shape")) {
        int shape = 0;
        // The cast relies on kParticleShapes being in the order of the enum. An unknown name
        // leaves the default shape.
        if (in.OneOf(*f, loc.Key("shape"), kParticleShapes, shape))
            s.shape = static_cast<ParticleSystem::Shape>(shape);
    }
    if (const auto f = Field(v, "tints")) {
        const Place at = loc.Key("tints");
        if (const auto list = ArrayOf(*f)) {
            size_t i = 0;
            for (Value tint : *list) {
                Color c;
                // The index advances for unreadable tints too, so a problem points at the right
                // entry: if the second of three is wrong it is reported at index 1, the third is
                // still index 2, and s.tints ends up with two colours.
                if (in.ColorOf(tint, at.Index(i++), c)) s.tints.push_back(c);
            }
        } else {
            in.Problem(at, "must be a list of colours, not " + TypeName(*f));
        }
    }
    whole("burstCount", s.burstCount);
    whole("maxParticles", s.maxParticles);
    if (const auto f = Field(v, "looping")) in.Boolean(*f, loc.Key("looping"), s.looping);
    if (const auto f = Field(v, "playOnAwake")) in.Boolean(*f, loc.Key("playOnAwake"), s.playOnAwake);
    if (const auto f = Field(v, "startColor")) in.ColorOf(*f, loc.Key("startColor"), s.startColor);
    if (const auto f = Field(v, "endColor")) in.ColorOf(*f, loc.Key("endColor"), s.endColor);
    if (const auto f = Field(v, "sortingLayer"))
        in.SortingLayer(*f, loc.Key("sortingLayer"), s.sortingLayerId);
    if (const auto f = Field(v, "sortingOrder")) in.Int(*f, loc.Key("sortingOrder"), s.sortingOrder);
    // The closure keeps its own copy of the settings, tints included, and each system built gets
    // another, so changing one system at run time does not affect the next build.
    r.out.createBuiltin = [s](SceneObject& o) -> Component& {
        auto& p = o.AddComponent<ParticleSystem>();
        p.settings = s;
        return p;
    };
}

}  // namespace

// The function's statics are initialised once, even if several threads make the first call
// together, and live until the program ends, so the returned span stays valid for callers that
// keep it.
std::span<const ComponentEntry> BuiltinComponents() {
    // A type_index is made at run time, so the table is made on first use.
    static const std::type_index spriteRenderer[] = {typeid(SpriteRenderer), typeid(ColorTarget)};
    // The three colliders list the shared Collider2D after their own type, as the sprite renderer
    // does with ColorTarget; the remaining kinds list just themselves.
    static const std::type_index polygonCollider[] = {typeid(PolygonCollider2D), typeid(Collider2D)};
    static const std::type_index circleCollider[] = {typeid(CircleCollider2D), typeid(Collider2D)};
    static const std::type_index boxCollider[] = {typeid(BoxCollider2D), typeid(Collider2D)};
    static const std::type_index animation[] = {typeid(Animation)};
    static const std::type_index statePlayer[] = {typeid(AnimationStatePlayer)};
    static const std::type_index particles[] = {typeid(ParticleSystem)};
    // Entries are filled by position, so their values have to follow the order of ComponentEntry's
    // members. A new kind needs a type array, a field list, a reader and a row here, and its name
    // must match the "type" written in level files.
    static const ComponentEntry table[] = {
        {"SpriteRenderer", spriteRenderer, nullptr, kSpriteRendererFields, "a SpriteRenderer",
         &ReadSpriteRenderer},
        {"PolygonCollider2D", polygonCollider, nullptr, kPolygonColliderFields, "a PolygonCollider2D",
         &ReadPolygonCollider},
        {"CircleCollider2D", circleCollider, nullptr, kCircleColliderFields, "a CircleCollider2D",
         &ReadCircleCollider},
        {"BoxCollider2D", boxCollider, nullptr, kBoxColliderFields, "a BoxCollider2D", &ReadBoxCollider},
        {"Animation", animation, nullptr, kAnimationFields, "an Animation", &ReadAnimation},
        {"AnimationStatePlayer", statePlayer, nullptr, kStatePlayerFields, "an AnimationStatePlayer",
         &ReadStatePlayer},
        {"ParticleSystem", particles, nullptr, kParticleFields, "a ParticleSystem", &ReadParticleSystem},
    };
    return table;
}

}  // namespace engine::level_reading
