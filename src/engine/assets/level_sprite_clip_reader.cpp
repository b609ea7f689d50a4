// The level file's sprites, shapes and clips (see level_sprite_clip_reader.h).
#include "engine/assets/level_sprite_clip_reader.h"

#include <memory>
#include <utility>

#include "engine/assets/asset_key.h"

namespace engine::level_reading {

namespace {

// ReadClip casts the index of the matched name straight to AnimatedProperty, so the order here
// must follow that enum. "RotationZ" is entry 3 and becomes the enum value 3; a name put in the
// middle shifts those after it.
constexpr std::string_view kPropertyNames[] = {"PositionX", "PositionY", "PositionZ", "RotationZ",
                                               "ScaleX",    "ScaleY",    "ScaleZ",    "ColorR",
                                               "ColorG",    "ColorB",    "ColorA",    "Active"};
// Same rule as above: the index is cast to WrapMode.
constexpr std::string_view kWrapModeNames[] = {"Once", "Loop", "PingPong", "ClampForever"};
// The index of a kind is cast to VectorShape::Kind and also picks the wording from kShapeWhat, so
// both tables and the enum must keep one order.
constexpr std::string_view kShapeKinds[] = {"polygon", "circle", "rectangle", "polyline"};
constexpr std::string_view kShapeWhat[] = {"a polygon shape", "a circle shape", "a rectangle shape",
                                           "a polyline shape"};
// Holds the fields of both sprite forms; ReadSprite itself refuses "size" and "pivot" next to
// "shapes".
constexpr std::string_view kSpriteFields[] = {"shapes", "image", "size", "pivot"};
constexpr std::string_view kPolygonFields[] = {"kind", "fill", "outline", "outlineWidth", "paths"};
constexpr std::string_view kCircleFields[] = {"kind", "fill", "outline", "outlineWidth", "center", "radius"};
constexpr std::string_view kRectangleFields[] = {"kind",   "fill", "outline",     "outlineWidth",
                                                 "center", "size", "cornerRadius"};
constexpr std::string_view kPolylineFields[] = {"kind", "fill", "outline", "outlineWidth", "points", "width"};
constexpr std::string_view kClipFields[] = {"length", "wrapMode", "tracks"};
constexpr std::string_view kTrackFields[] = {"path", "property", "keys"};

}  // namespace

// A sprite that fails is left out of sprites_ and the loop goes on, so one bad sprite does not
// hide the problems of the next. The map key is a copy, since `name` is only a view into the
// parsed document.
void SpriteClipReader::ReadSprites(Value v, const Place& loc) {
    const auto object = ObjectOf(v);
    if (!object) {
        Problem(loc, "must be an object of named sprites, not " + TypeName(v));
        return;
    }
    for (auto [name, sprite] : *object) {
        if (SpritePtr s = ReadSprite(sprite, loc.Key(name), name)) sprites_[std::string(name)] = s;
    }
}

// Fills the map that ClipByName searches, so it has to run before anything that refers to clips by
// name. A clip that fails is not stored, and a later reference to it is then reported as well.
void SpriteClipReader::ReadClips(Value v, const Place& loc) {
    const auto object = ObjectOf(v);
    if (!object) {
        Problem(loc, "must be an object of named clips, not " + TypeName(v));
        return;
    }
    for (auto [name, clip] : *object) {
        if (AnimationClipPtr c = ReadClip(clip, loc.Key(name), name)) clips_[std::string(name)] = c;
    }
}

// Returns null if a problem was found in the sprite. `ok` gathers failures instead of returning at
// the first, so that one pass reports as many problems as it can; early returns are kept for cases
// where there is nothing sensible left to read.
SpritePtr SpriteClipReader::ReadSprite(Value v, const Place& loc, std::string_view name) {
    if (!Fields(v, loc, kSpriteFields, "a sprite")) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    const auto shapes = Field(v, "shapes");
    const auto image = Field(v, "image");
    // Equal means both are present or both are missing; either way it is unclear which form the
    // sprite has.
    if (shapes.has_value() == image.has_value()) {
        Problem(loc, "a sprite has either \"shapes\" or an \"image\"");
        return nullptr;
    }
    bool ok = true;
    if (shapes) {
        if (Field(v, "size") || Field(v, "pivot")) {
            Problem(loc, "\"size\" and \"pivot\" belong to image sprites");
            ok = false;
        }
        const auto list = ArrayOf(*shapes);
        if (!list || list->size() == 0) {
            Problem(loc.Key("shapes"), "must be a list of one or more shapes");
            return nullptr;
        }
        const Place at = loc.Key("shapes");
        sprite->shapes.reserve(list->size());
        // Counts the entries of the file, not the shapes kept, so the reported index stays right
        // after a bad shape was skipped.
        size_t i = 0;
        for (Value e : *list) {
            if (auto shape = ReadShape(e, at.Index(i++))) {
                sprite->shapes.push_back(std::move(*shape));
            } else {
                ok = false;
            }
        }
    } else {
        std::string reason;
        const Place at = loc.Key("image");
        if (!Text(*image, at, sprite->imagePath)) {
            ok = false;
        } else if (!IsWellFormedAssetKey(sprite->imagePath, reason)) {
            Problem(at, reason);
            // Without a content root only the form of the key is checked; with one, the key must
            // also resolve inside it.
            ok = false;
        } else if (!contentRoot_.empty()) {
            std::filesystem::path file;
            if (!ResolveAssetKey(contentRoot_, sprite->imagePath, file, reason)) {
                Problem(at, "'" + sprite->imagePath + "': " + reason);
                ok = false;
            }
        }
        const auto size = Field(v, "size");
        if (!size) {
            Problem(loc, "an image sprite needs its \"size\" in world units");
            ok = false;
        } else {
            // The call stands before `&& ok` so that it still runs, and reports, when something
            // earlier has failed. The other `&& ok` lines of this file keep the same order for the
            // same reason.
            ok = Vector2Of(*size, loc.Key("size"), sprite->imageSize) && ok;
            if (ok && (sprite->imageSize.x <= 0.f || sprite->imageSize.y <= 0.f)) {
                Problem(loc.Key("size"), "must be above 0 on both axes");
                ok = false;
            }
        }
        // Optional: without it the sprite keeps the default pivot of Sprite.
        if (const auto pivot = Field(v, "pivot"))
            ok = Vector2Of(*pivot, loc.Key("pivot"), sprite->pivot) && ok;
    }
    return ok ? sprite : nullptr;
}

// The kind is settled first, because it decides which fields are allowed, which are required and
// how messages name the shape. A missing or unknown kind therefore ends the reading of this shape
// at once.
std::optional<VectorShape> SpriteClipReader::ReadShape(Value v, const Place& loc) {
    if (v.type() != Type::OBJECT) {
        Problem(loc, "a shape must be an object, not " + TypeName(v));
        return std::nullopt;
    }
    const auto kindField = Field(v, "kind");
    int kind = 0;
    if (!kindField) {
        Problem(loc, "a shape needs its \"kind\": " + JoinNames(kShapeKinds));
        return std::nullopt;
    }
    if (!OneOf(*kindField, loc.Key("kind"), kShapeKinds, kind)) return std::nullopt;
    VectorShape shape;
    shape.kind = static_cast<VectorShape::Kind>(kind);
    Names allowed;
    switch (shape.kind) {
        case VectorShape::Kind::Polygon:
            allowed = kPolygonFields;
            break;
        case VectorShape::Kind::Circle:
            allowed = kCircleFields;
            break;
        case VectorShape::Kind::Rectangle:
            allowed = kRectangleFields;
            break;
        case VectorShape::Kind::Polyline:
            allowed = kPolylineFields;
            break;
    }
    const std::string_view what = kShapeWhat[static_cast<size_t>(kind)];
    Fields(v, loc, allowed, what);
    bool ok = true;
    // Fetches a required field. When it is missing, the problem is reported and `ok` cleared here,
    // so callers only handle the case where it is present.
    const auto need = [&](std::string_view key) -> std::optional<Value> {
        auto f = Field(v, key);
        if (!f) {
            Problem(loc, std::string(what) + " needs \"" + std::string(key) + "\"");
            ok = false;
        }
        return f;
    };
    switch (shape.kind) {
        case VectorShape::Kind::Polygon:
            if (const auto p = need("paths")) ok = PathsOf(*p, loc.Key("paths"), shape.paths) && ok;
            break;
        case VectorShape::Kind::Circle:
            // "center" is optional for circles and rectangles; when missing, the default of
            // VectorShape stays.
            if (const auto c = Field(v, "center")) ok = Vector2Of(*c, loc.Key("center"), shape.center) && ok;
            if (const auto r = need("radius")) ok = Positive(*r, loc.Key("radius"), shape.radius) && ok;
            break;
        case VectorShape::Kind::Rectangle:
            if (const auto c = Field(v, "center")) ok = Vector2Of(*c, loc.Key("center"), shape.center) && ok;
            if (const auto s = need("size")) {
                if (Vector2Of(*s, loc.Key("size"), shape.size) &&
                    (shape.size.x <= 0.f || shape.size.y <= 0.f)) {
                    Problem(loc.Key("size"), "must be above 0 on both axes");
                    ok = false;
                }
            }
            if (const auto r = Field(v, "cornerRadius")) {
                ok = NonNegative(*r, loc.Key("cornerRadius"), shape.cornerRadius) && ok;
            }
            break;
        case VectorShape::Kind::Polyline:
            if (const auto p = need("points")) ok = PointsOf(*p, loc.Key("points"), shape.points, 2) && ok;
            if (const auto w = need("width")) ok = Positive(*w, loc.Key("width"), shape.lineWidth) && ok;
            break;
    }
    const auto fill = Field(v, "fill");
    const auto outline = Field(v, "outline");
    if (!fill && !outline) {
        Problem(loc, std::string(what) + " needs a \"fill\" or an \"outline\" colour, or both");
        ok = false;
    }
    // One scratch colour serves both fields. It is copied into the shape only after a successful
    // read, so an unset shape.fill or shape.outline means the colour was missing or bad.
    Color c;
    if (fill && ColorOf(*fill, loc.Key("fill"), c)) shape.fill = c;
    if (outline && ColorOf(*outline, loc.Key("outline"), c)) shape.outline = c;
    if (const auto w = Field(v, "outlineWidth")) {
        ok = NonNegative(*w, loc.Key("outlineWidth"), shape.outlineWidth) && ok;
    }
    // A colour that is in the file but did not reach the shape failed to read, and that fails the
    // shape. A colour that is simply absent does not.
    if ((fill && !shape.fill) || (outline && !shape.outline)) ok = false;
    if (!ok) return std::nullopt;
    return shape;
}

// "length" and "wrapMode" are optional and keep the defaults of AnimationClip, while at least one
// track is required. A bad track or key is skipped after its problem is reported, so the rest is
// still checked, but the clip as a whole then comes back null.
AnimationClipPtr SpriteClipReader::ReadClip(Value v, const Place& loc, std::string_view name) {
    if (!Fields(v, loc, kClipFields, "a clip")) return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    bool ok = true;
    if (const auto l = Field(v, "length")) ok = NonNegative(*l, loc.Key("length"), clip->length) && ok;
    if (const auto w = Field(v, "wrapMode")) {
        int mode = 0;
        if (OneOf(*w, loc.Key("wrapMode"), kWrapModeNames, mode)) {
            clip->wrapMode = static_cast<WrapMode>(mode);
        } else {
            ok = false;
        }
    }
    const auto tracksField = Field(v, "tracks");
    // A missing field and one that is not a list both end up as nullopt and share the message
    // below.
    const auto tracks = tracksField ? ArrayOf(*tracksField) : std::nullopt;
    if (!tracks || tracks->size() == 0) {
        Problem(loc.Key("tracks"), "a clip needs a list of one or more tracks");
        return nullptr;
    }
    const Place tracksAt = loc.Key("tracks");
    size_t i = 0;
    for (Value t : *tracks) {
        const Place at = tracksAt.Index(i++);
        if (!Fields(t, at, kTrackFields, "a track")) {
            ok = false;
            continue;
        }
        AnimationTrack track;
        // "path" may be left out; track.path then keeps its default.
        if (const auto p = Field(t, "path")) ok = Text(*p, at.Key("path"), track.path) && ok;
        const auto property = Field(t, "property");
        int prop = 0;
        if (!property) {
            Problem(at, "a track needs its \"property\"");
            ok = false;
        } else if (OneOf(*property, at.Key("property"), kPropertyNames, prop)) {
            track.property = static_cast<AnimatedProperty>(prop);
        } else {
            ok = false;
        }
        const auto keysField = Field(t, "keys");
        const auto keys = keysField ? ArrayOf(*keysField) : std::nullopt;
        if (!keys || keys->size() == 0) {
            Problem(at.Key("keys"), "a track needs a list of one or more [time, value] keys");
            ok = false;
            continue;
        }
        const Place keysAt = at.Key("keys");
        track.keys.reserve(keys->size());
        size_t k = 0;
        for (Value key : *keys) {
            const Place kat = keysAt.Index(k++);
            const auto pair = ArrayOf(key);
            Keyframe frame;
            if (!pair || pair->size() != 2) {
                Problem(kat, "a key is [time, value]");
                ok = false;
                continue;
            }
            // The array is walked with its iterator, as simdjson's DOM arrays have no
            // constant-time indexing. The size check above makes both reads valid.
            auto it = pair->begin();
            const Value time = *it;
            const Value value = *++it;
            // The value is looked at only when the time is good. A key that fails here is not
            // stored, so the next one is compared with the last good key.
            if (!NonNegative(time, kat.Index(0), frame.time) || !Float(value, kat.Index(1), frame.value)) {
                ok = false;
                continue;
            }
            // Equal times pass, which allows two values at one moment. A key that steps back is
            // reported but still stored, and the next is compared with it: times 1, 0.5, 0.75 give
            // one problem, at 0.5, since 0.75 is not below 0.5.
            if (!track.keys.empty() && frame.time < track.keys.back().time) {
                Problem(kat, "keys are in time order");
                ok = false;
            }
            track.keys.push_back(frame);
        }
        clip->tracks.push_back(std::move(track));
    }
    return ok ? clip : nullptr;
}

// Returns the shared clip that ReadClips stored, so references to one name share one object. Null
// means a problem has been reported.
AnimationClipPtr SpriteClipReader::ClipByName(Value v, const Place& loc) {
    if (v.type() != Type::STRING) {
        Problem(loc, "must be a text, not " + TypeName(v));
        return nullptr;
    }
    const std::string_view name = TextOf(v);
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        Problem(loc, "names the clip '" + std::string(name) + "', which the file's \"clips\" do not define");
        return nullptr;
    }
    return it->second;
}

// The result has one entry for each entry of the list, in the same positions: a null or an unknown
// name adds a null pointer instead of being dropped. For ["Run", null, "Walk"], "Walk" stays at
// index 2. Callers must expect null entries. A value that is not a list gives an empty result and
// a problem.
std::vector<AnimationClipPtr> SpriteClipReader::ClipList(Value v, const Place& loc, bool allowEmptyEntries) {
    std::vector<AnimationClipPtr> out;
    const auto list = ArrayOf(v);
    if (!list) {
        Problem(loc, "must be a list of clip names, not " + TypeName(v));
        return out;
    }
    size_t i = 0;
    for (Value e : *list) {
        const Place at = loc.Index(i++);
        if (e.is_null()) {
            // `allowEmptyEntries` decides only whether a null is reported; the slot is kept either
            // way.
            if (!allowEmptyEntries) Problem(at, "this list has no empty entries");
            out.push_back(nullptr);
            continue;
        }
        out.push_back(ClipByName(e, at));
    }
    return out;
}

// Reports nothing itself: null tells the caller that no sprite of this name was stored, either
// because the file has none or because it failed to read. Useful only after ReadSprites.
SpritePtr SpriteClipReader::FindSprite(std::string_view name) const {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

}  // namespace engine::level_reading
