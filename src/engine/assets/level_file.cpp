// The level file reader.
//
// Design note. Reading is three passes over the JSON document: the file's shared sprites and clips, then
// the object tree (objects and components in pre-order, references kept as paths), then the references,
// which may point anywhere in the file, are resolved to object and component indices. The result builds
// without any look-up by name. Problems are collected, not thrown, so one run reports all of them; only
// the guards of the JSON layer (size, nesting, value count, duplicate fields) stop early.
#include "engine/assets/level_file.h"

#include <cxxabi.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_key.h"
#include "platform/colliders.h"
#include "platform/render.h"

namespace engine {

namespace {

using json = nlohmann::json;

// ---- the JSON layer ----

struct JsonLimitError {
    std::string location;
    std::string message;
};

std::string EscapePointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

/// Builds the document like the library's own DOM reader, and follows it to know where it is, so the
/// guards can say where they hit. Frames are reused from object to object: reading allocates nothing here
/// once the deepest nesting has been seen.
class GuardedDomReader {
public:
    explicit GuardedDomReader(json& result) : dom_(result, true) {}

    bool null() { return Element() && dom_.null(); }
    bool boolean(bool v) { return Element() && dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return Element() && dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Element() && dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const std::string& s) { return Element() && dom_.number_float(v, s); }
    bool string(json::string_t& v) { return Element() && dom_.string(v); }
    bool binary(json::binary_t& v) { return Element() && dom_.binary(v); }
    bool start_object(std::size_t n) { return Enter(false) && dom_.start_object(n); }
    bool end_object() { return Leave() && dom_.end_object(); }
    bool start_array(std::size_t n) { return Enter(true) && dom_.start_array(n); }
    bool end_array() { return Leave() && dom_.end_array(); }
    bool key(json::string_t& k) {
        Frame& top = frames_[depth_ - 1];
        // Objects are small; a large one switches to a hash set so a hostile file costs no quadratic time.
        bool seen = false;
        if (top.hashed) {
            top.key = k;
            seen = !top.bigKeys.insert(k).second;
        } else {
            seen = std::find(top.keys.begin(), top.keys.end(), k) != top.keys.end();
            top.keys.push_back(k);
            if (top.keys.size() > 16) {
                top.hashed = true;
                top.bigKeys.insert(top.keys.begin(), top.keys.end());
            }
        }
        if (seen) throw JsonLimitError{Pointer(), "the field '" + k + "' appears twice in one object"};
        return dom_.key(k);
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        return dom_.parse_error(position, token, ex);
    }

private:
    struct Frame {
        bool array = false;
        size_t index = 0;
        std::string key;  // the current key once the keys are hashed; else the last of `keys`
        std::vector<std::string> keys;
        std::unordered_set<std::string> bigKeys;
        bool hashed = false;
    };
    bool Element() {
        if (++values_ > kMaxLevelFileValues) {
            throw JsonLimitError{Pointer(), "more than " + std::to_string(kMaxLevelFileValues) + " values"};
        }
        if (depth_ > 0 && frames_[depth_ - 1].array) ++frames_[depth_ - 1].index;
        return true;
    }
    bool Enter(bool array) {
        Element();
        if (depth_ >= static_cast<size_t>(kMaxLevelFileDepth)) {
            throw JsonLimitError{Pointer(), "nested deeper than " + std::to_string(kMaxLevelFileDepth) +
                                                " arrays and objects"};
        }
        if (frames_.size() <= depth_) frames_.emplace_back();
        Frame& f = frames_[depth_++];
        f.array = array;
        f.index = 0;
        f.keys.clear();
        f.bigKeys.clear();
        f.hashed = false;
        return true;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    std::string Pointer() const {
        std::string out;
        for (size_t i = 0; i < depth_; ++i) {
            const Frame& f = frames_[i];
            out += '/';
            if (f.array) {
                out += std::to_string(f.index == 0 ? 0 : f.index - 1);
            } else {
                out += EscapePointerToken(f.hashed ? f.key : f.keys.empty() ? std::string() : f.keys.back());
            }
        }
        return out;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::vector<Frame> frames_;
    size_t depth_ = 0;
    size_t values_ = 0;
};

/// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 1, column 2: ...".
LevelFileProblem SyntaxProblem(const std::string& what) {
    std::string text = what;
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find("] ");
        if (close != std::string::npos) text = text.substr(close + 2);
    }
    std::string location;
    const size_t at = text.find(" at line ");
    const size_t colon = text.find(": ", at == std::string::npos ? 0 : at);
    if (at != std::string::npos && colon != std::string::npos) {
        location = text.substr(at + 4, colon - at - 4);
        text = text.substr(0, at) + text.substr(colon);
        if (text.rfind("parse error: ", 0) == 0) text = text.substr(13);
    }
    return {location, "not valid JSON: " + text};
}

// ---- helpers ----

std::string FormatNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string TypeName(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "a text";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        default: return "something else";
    }
}

std::string KindName(const std::type_index& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    if (name.rfind("engine::", 0) == 0) name = name.substr(8);
    return name;
}

std::string JoinNames(const std::vector<std::string_view>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        out += (i == 0 ? "" : ", ");
        out += names[i];
    }
    return out;
}

const std::vector<std::string_view> kPropertyNames = {"PositionX", "PositionY", "PositionZ", "RotationZ",
                                                     "ScaleX",    "ScaleY",    "ScaleZ",    "ColorR",
                                                     "ColorG",    "ColorB",    "ColorA",    "Active"};
const std::vector<std::string_view> kWrapModeNames = {"Once", "Loop", "PingPong", "ClampForever"};
const std::vector<std::string_view> kShapeKinds = {"polygon", "circle", "rectangle", "polyline"};

// ---- the reader ----

class Reader {
public:
    Reader(const LevelFileOptions& options, std::vector<LevelFileProblem>& problems)
        : options_(options), problems_(problems) {}

    std::shared_ptr<const LevelTemplate> Read(const json& doc);

private:
    struct PendingReference {
        size_t component;
        size_t value;
        FieldKind kind;
        std::type_index target;
        std::vector<std::pair<std::string, std::string>> entries;  // path ("\x01" for null), location
    };
    struct PendingTracks {
        int object;
        std::vector<AnimationClipPtr> clips;
        std::string location;
    };

    void Problem(std::string location, std::string message) {
        problems_.push_back({std::move(location), std::move(message)});
    }

    /// Checks that `v` is an object whose fields are all in `allowed`.
    bool Fields(const json& v, const std::string& loc, const std::vector<std::string_view>& allowed,
                std::string_view what) {
        if (!v.is_object()) {
            Problem(loc, std::string(what) + " must be an object, not " + TypeName(v));
            return false;
        }
        for (const auto& [key, value] : v.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
                Problem(loc + "/" + EscapePointerToken(key),
                        "unknown field '" + key + "' of " + std::string(what) + " (known: " + JoinNames(allowed) + ")");
            }
        }
        return true;
    }
    static const json* Field(const json& v, std::string_view key) {
        auto it = v.find(key);
        return it == v.end() ? nullptr : &*it;
    }

    bool Number(const json& v, const std::string& loc, double& out) {
        if (!v.is_number()) {
            Problem(loc, "must be a number, not " + TypeName(v));
            return false;
        }
        out = v.get<double>();
        if (!std::isfinite(out) || std::fabs(out) > static_cast<double>(FLT_MAX)) {
            Problem(loc, "the number " + FormatNumber(out) + " is out of range");
            return false;
        }
        return true;
    }
    bool Float(const json& v, const std::string& loc, float& out) {
        double d = 0.0;
        if (!Number(v, loc, d)) return false;
        out = static_cast<float>(d);
        return true;
    }
    bool Positive(const json& v, const std::string& loc, float& out) {
        if (!Float(v, loc, out)) return false;
        if (out > 0.f) return true;
        Problem(loc, "must be above 0");
        return false;
    }
    bool NonNegative(const json& v, const std::string& loc, float& out) {
        if (!Float(v, loc, out)) return false;
        if (out >= 0.f) return true;
        Problem(loc, "must not be below 0");
        return false;
    }
    bool Int(const json& v, const std::string& loc, int32_t& out) {
        if (!v.is_number_integer()) {
            Problem(loc, "must be a whole number, not " + (v.is_number() ? "a fraction" : TypeName(v)));
            return false;
        }
        if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)
                                   : (v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)) {
            Problem(loc, "the number is out of the 32-bit range");
            return false;
        }
        out = static_cast<int32_t>(v.get<int64_t>());
        return true;
    }
    bool Boolean(const json& v, const std::string& loc, bool& out) {
        if (!v.is_boolean()) {
            Problem(loc, "must be true or false, not " + TypeName(v));
            return false;
        }
        out = v.get<bool>();
        return true;
    }
    bool Text(const json& v, const std::string& loc, std::string& out) {
        if (!v.is_string()) {
            Problem(loc, "must be a text, not " + TypeName(v));
            return false;
        }
        out = v.get<std::string>();
        return true;
    }
    bool OneOf(const json& v, const std::string& loc, const std::vector<std::string_view>& names, int& out) {
        std::string text;
        if (!Text(v, loc, text)) return false;
        auto it = std::find(names.begin(), names.end(), text);
        if (it == names.end()) {
            Problem(loc, "'" + text + "' is not one of " + JoinNames(names));
            return false;
        }
        out = static_cast<int>(it - names.begin());
        return true;
    }
    bool Vector(const json& v, const std::string& loc, Vec3& out, bool allow3, float defaultZ) {
        const size_t max = allow3 ? 3 : 2;
        if (!v.is_array() || v.size() < 2 || v.size() > max) {
            Problem(loc, allow3 ? "must be [x, y] or [x, y, z]" : "must be [x, y]");
            return false;
        }
        float c[3] = {0.f, 0.f, defaultZ};
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            // Points are most of a file: the location is only spelt out when there is a problem.
            if (!FastFloat(v[i], c[i])) ok = Float(v[i], loc + "/" + std::to_string(i), c[i]) && ok;
        }
        if (ok) out = {c[0], c[1], c[2]};
        return ok;
    }
    static bool FastFloat(const json& v, float& out) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
        out = static_cast<float>(d);
        return true;
    }
    bool Vector2Of(const json& v, const std::string& loc, Vec2& out) {
        Vec3 p;
        if (!Vector(v, loc, p, false, 0.f)) return false;
        out = p.xy();
        return true;
    }
    /// Element `index` of the list at `parent` as [x, y].
    bool Vector2At(const json& v, const std::string& parent, size_t index, Vec2& out) {
        if (v.is_array() && v.size() == 2 && FastFloat(v[0], out.x) && FastFloat(v[1], out.y)) return true;
        return Vector2Of(v, parent + "/" + std::to_string(index), out);
    }
    bool ColorOf(const json& v, const std::string& loc, Color& out) {
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                             std::all_of(s.begin() + 1, s.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); });
            if (!hex) {
                Problem(loc, "a colour text is \"#rrggbb\" or \"#rrggbbaa\", not '" + s + "'");
                return false;
            }
            float ch[4] = {1.f, 1.f, 1.f, 1.f};
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                ch[i / 2] = static_cast<float>(std::stoi(s.substr(i + 1, 2), nullptr, 16)) / 255.f;
            }
            out = {ch[0], ch[1], ch[2], ch[3]};
            return true;
        }
        if (!v.is_array() || v.size() < 3 || v.size() > 4) {
            Problem(loc, "a colour is \"#rrggbb\", \"#rrggbbaa\", [r, g, b] or [r, g, b, a]");
            return false;
        }
        float ch[4] = {1.f, 1.f, 1.f, 1.f};
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string at = loc + "/" + std::to_string(i);
            if (!Float(v[i], at, ch[i])) {
                ok = false;
            } else if (ch[i] < 0.f || ch[i] > 1.f) {
                Problem(at, "colour channels lie in [0, 1]");
                ok = false;
            }
        }
        if (ok) out = {ch[0], ch[1], ch[2], ch[3]};
        return ok;
    }
    bool PointsOf(const json& v, const std::string& loc, std::vector<Vec2>& out, size_t minCount) {
        if (!v.is_array()) {
            Problem(loc, "must be a list of [x, y] points, not " + TypeName(v));
            return false;
        }
        if (v.size() < minCount) {
            Problem(loc, "needs at least " + std::to_string(minCount) + " points");
            return false;
        }
        out.clear();
        out.reserve(v.size());
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            Vec2 p;
            if (Vector2At(v[i], loc, i, p)) {
                out.push_back(p);
            } else {
                ok = false;
            }
        }
        return ok;
    }
    bool PathsOf(const json& v, const std::string& loc, std::vector<std::vector<Vec2>>& out) {
        if (!v.is_array() || v.empty()) {
            Problem(loc, "must be a list of one or more closed paths");
            return false;
        }
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            std::vector<Vec2> path;
            if (PointsOf(v[i], loc + "/" + std::to_string(i), path, 3)) {
                out.push_back(std::move(path));
            } else {
                ok = false;
            }
        }
        return ok;
    }
    bool SortingLayer(const json& v, const std::string& loc, int& out) {
        std::vector<std::string_view> names(kSortingLayers.begin(), kSortingLayers.end());
        return OneOf(v, loc, names, out);
    }

    // The file's parts.
    void ReadSprites(const json& v, const std::string& loc);
    void ReadClips(const json& v, const std::string& loc);
    SpritePtr ReadSprite(const json& v, const std::string& loc, const std::string& name);
    std::optional<VectorShape> ReadShape(const json& v, const std::string& loc);
    AnimationClipPtr ReadClip(const json& v, const std::string& loc, const std::string& name);
    AnimationClipPtr ClipByName(const json& v, const std::string& loc);
    std::vector<AnimationClipPtr> ClipList(const json& v, const std::string& loc, bool allowEmptyEntries);
    void ReadObject(const json& v, const std::string& loc, int parent);
    void ReadComponent(const json& v, const std::string& loc, int object);
    bool ReadBuiltin(const std::string& type, const json& v, const std::string& loc, TemplateComponent& out,
                     std::vector<std::type_index>& kinds);
    void ReadRegistered(const ComponentType& type, const json& v, const std::string& loc, TemplateComponent& out);

    // References.
    int ResolvePath(const std::string& path, const std::string& loc);
    void ResolveReferences();
    void CheckTracks();

    const LevelFileOptions& options_;
    std::vector<LevelFileProblem>& problems_;
    std::vector<TemplateObject> objects_;
    std::vector<std::vector<int>> children_;
    std::vector<TemplateComponent> components_;
    std::vector<std::vector<std::type_index>> kinds_;
    std::map<std::string, SpritePtr, std::less<>> sprites_;
    std::map<std::string, AnimationClipPtr, std::less<>> clips_;
    std::vector<PendingReference> references_;
    std::vector<PendingTracks> tracks_;
    bool tooManyObjects_ = false;
};

constexpr const char* kNullPath = "\x01";

std::shared_ptr<const LevelTemplate> Reader::Read(const json& doc) {
    if (!Fields(doc, "", {"format", "version", "kind", "sprites", "clips", "root"}, "a level file")) return nullptr;
    const json* format = Field(doc, "format");
    if (!format || *format != "inkling-level") {
        Problem("/format", "a level file starts with \"format\": \"inkling-level\"");
    }
    const json* version = Field(doc, "version");
    if (!version || *version != 1) Problem("/version", "this reader knows version 1 only");
    bool isLevel = true;
    if (const json* kind = Field(doc, "kind")) {
        int k = 0;
        if (OneOf(*kind, "/kind", {"level", "plain"}, k)) isLevel = k == 0;
    }
    if (const json* sprites = Field(doc, "sprites")) ReadSprites(*sprites, "/sprites");
    if (const json* clips = Field(doc, "clips")) ReadClips(*clips, "/clips");
    const json* root = Field(doc, "root");
    if (!root) {
        Problem("", "the file has no \"root\" object");
        return nullptr;
    }
    ReadObject(*root, "/root", -1);
    if (objects_.empty()) return nullptr;
    ResolveReferences();
    CheckTracks();
    if (!problems_.empty()) return nullptr;
    return std::make_shared<LevelTemplate>(std::move(objects_), std::move(components_), isLevel);
}

void Reader::ReadSprites(const json& v, const std::string& loc) {
    if (!v.is_object()) {
        Problem(loc, "must be an object of named sprites, not " + TypeName(v));
        return;
    }
    for (const auto& [name, sprite] : v.items()) {
        if (SpritePtr s = ReadSprite(sprite, loc + "/" + EscapePointerToken(name), name)) sprites_[name] = s;
    }
}

void Reader::ReadClips(const json& v, const std::string& loc) {
    if (!v.is_object()) {
        Problem(loc, "must be an object of named clips, not " + TypeName(v));
        return;
    }
    for (const auto& [name, clip] : v.items()) {
        if (AnimationClipPtr c = ReadClip(clip, loc + "/" + EscapePointerToken(name), name)) clips_[name] = c;
    }
}

SpritePtr Reader::ReadSprite(const json& v, const std::string& loc, const std::string& name) {
    if (!Fields(v, loc, {"shapes", "image", "size", "pivot"}, "a sprite")) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    const json* shapes = Field(v, "shapes");
    const json* image = Field(v, "image");
    if ((shapes == nullptr) == (image == nullptr)) {
        Problem(loc, "a sprite has either \"shapes\" or an \"image\"");
        return nullptr;
    }
    bool ok = true;
    if (shapes) {
        if (Field(v, "size") || Field(v, "pivot")) {
            Problem(loc, "\"size\" and \"pivot\" belong to image sprites");
            ok = false;
        }
        if (!shapes->is_array() || shapes->empty()) {
            Problem(loc + "/shapes", "must be a list of one or more shapes");
            return nullptr;
        }
        for (size_t i = 0; i < shapes->size(); ++i) {
            if (auto shape = ReadShape((*shapes)[i], loc + "/shapes/" + std::to_string(i))) {
                sprite->shapes.push_back(std::move(*shape));
            } else {
                ok = false;
            }
        }
    } else {
        std::string reason;
        if (!Text(*image, loc + "/image", sprite->imagePath)) {
            ok = false;
        } else if (!IsWellFormedAssetKey(sprite->imagePath, reason)) {
            Problem(loc + "/image", reason);
            ok = false;
        } else if (!options_.contentRoot.empty()) {
            std::filesystem::path file;
            if (!ResolveAssetKey(options_.contentRoot, sprite->imagePath, file, reason)) {
                Problem(loc + "/image", "'" + sprite->imagePath + "': " + reason);
                ok = false;
            }
        }
        const json* size = Field(v, "size");
        if (!size) {
            Problem(loc, "an image sprite needs its \"size\" in world units");
            ok = false;
        } else {
            ok = Vector2Of(*size, loc + "/size", sprite->imageSize) && ok;
            if (ok && (sprite->imageSize.x <= 0.f || sprite->imageSize.y <= 0.f)) {
                Problem(loc + "/size", "must be above 0 on both axes");
                ok = false;
            }
        }
        if (const json* pivot = Field(v, "pivot")) ok = Vector2Of(*pivot, loc + "/pivot", sprite->pivot) && ok;
    }
    return ok ? sprite : nullptr;
}

std::optional<VectorShape> Reader::ReadShape(const json& v, const std::string& loc) {
    if (!v.is_object()) {
        Problem(loc, "a shape must be an object, not " + TypeName(v));
        return std::nullopt;
    }
    const json* kindField = Field(v, "kind");
    int kind = 0;
    if (!kindField) {
        Problem(loc, "a shape needs its \"kind\": " + JoinNames(kShapeKinds));
        return std::nullopt;
    }
    if (!OneOf(*kindField, loc + "/kind", kShapeKinds, kind)) return std::nullopt;
    VectorShape shape;
    shape.kind = static_cast<VectorShape::Kind>(kind);
    std::vector<std::string_view> allowed = {"kind", "fill", "outline", "outlineWidth"};
    switch (shape.kind) {
        case VectorShape::Kind::Polygon: allowed.push_back("paths"); break;
        case VectorShape::Kind::Circle: allowed.insert(allowed.end(), {"center", "radius"}); break;
        case VectorShape::Kind::Rectangle: allowed.insert(allowed.end(), {"center", "size", "cornerRadius"}); break;
        case VectorShape::Kind::Polyline: allowed.insert(allowed.end(), {"points", "width"}); break;
    }
    const std::string what = "a " + std::string(kShapeKinds[static_cast<size_t>(kind)]) + " shape";
    Fields(v, loc, allowed, what);
    bool ok = true;
    const auto need = [&](std::string_view key) -> const json* {
        const json* f = Field(v, key);
        if (!f) {
            Problem(loc, what + " needs \"" + std::string(key) + "\"");
            ok = false;
        }
        return f;
    };
    switch (shape.kind) {
        case VectorShape::Kind::Polygon:
            if (const json* p = need("paths")) ok = PathsOf(*p, loc + "/paths", shape.paths) && ok;
            break;
        case VectorShape::Kind::Circle:
            if (const json* c = Field(v, "center")) ok = Vector2Of(*c, loc + "/center", shape.center) && ok;
            if (const json* r = need("radius")) ok = Positive(*r, loc + "/radius", shape.radius) && ok;
            break;
        case VectorShape::Kind::Rectangle:
            if (const json* c = Field(v, "center")) ok = Vector2Of(*c, loc + "/center", shape.center) && ok;
            if (const json* s = need("size")) {
                if (Vector2Of(*s, loc + "/size", shape.size) && (shape.size.x <= 0.f || shape.size.y <= 0.f)) {
                    Problem(loc + "/size", "must be above 0 on both axes");
                    ok = false;
                }
            }
            if (const json* r = Field(v, "cornerRadius")) ok = NonNegative(*r, loc + "/cornerRadius", shape.cornerRadius) && ok;
            break;
        case VectorShape::Kind::Polyline:
            if (const json* p = need("points")) ok = PointsOf(*p, loc + "/points", shape.points, 2) && ok;
            if (const json* w = need("width")) ok = Positive(*w, loc + "/width", shape.lineWidth) && ok;
            break;
    }
    const json* fill = Field(v, "fill");
    const json* outline = Field(v, "outline");
    if (!fill && !outline) {
        Problem(loc, what + " needs a \"fill\" or an \"outline\" colour, or both");
        ok = false;
    }
    Color c;
    if (fill && ColorOf(*fill, loc + "/fill", c)) shape.fill = c;
    if (outline && ColorOf(*outline, loc + "/outline", c)) shape.outline = c;
    if (const json* w = Field(v, "outlineWidth")) ok = NonNegative(*w, loc + "/outlineWidth", shape.outlineWidth) && ok;
    if ((fill && !shape.fill) || (outline && !shape.outline)) ok = false;
    if (!ok) return std::nullopt;
    return shape;
}

AnimationClipPtr Reader::ReadClip(const json& v, const std::string& loc, const std::string& name) {
    if (!Fields(v, loc, {"length", "wrapMode", "tracks"}, "a clip")) return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    bool ok = true;
    if (const json* l = Field(v, "length")) ok = NonNegative(*l, loc + "/length", clip->length) && ok;
    if (const json* w = Field(v, "wrapMode")) {
        int mode = 0;
        if (OneOf(*w, loc + "/wrapMode", kWrapModeNames, mode)) {
            clip->wrapMode = static_cast<WrapMode>(mode);
        } else {
            ok = false;
        }
    }
    const json* tracks = Field(v, "tracks");
    if (!tracks || !tracks->is_array() || tracks->empty()) {
        Problem(loc + "/tracks", "a clip needs a list of one or more tracks");
        return nullptr;
    }
    for (size_t i = 0; i < tracks->size(); ++i) {
        const json& t = (*tracks)[i];
        const std::string at = loc + "/tracks/" + std::to_string(i);
        if (!Fields(t, at, {"path", "property", "keys"}, "a track")) {
            ok = false;
            continue;
        }
        AnimationTrack track;
        if (const json* p = Field(t, "path")) ok = Text(*p, at + "/path", track.path) && ok;
        const json* property = Field(t, "property");
        int prop = 0;
        if (!property) {
            Problem(at, "a track needs its \"property\"");
            ok = false;
        } else if (OneOf(*property, at + "/property", kPropertyNames, prop)) {
            track.property = static_cast<AnimatedProperty>(prop);
        } else {
            ok = false;
        }
        const json* keys = Field(t, "keys");
        if (!keys || !keys->is_array() || keys->empty()) {
            Problem(at + "/keys", "a track needs a list of one or more [time, value] keys");
            ok = false;
            continue;
        }
        for (size_t k = 0; k < keys->size(); ++k) {
            const std::string kat = at + "/keys/" + std::to_string(k);
            const json& key = (*keys)[k];
            Keyframe frame;
            if (!key.is_array() || key.size() != 2) {
                Problem(kat, "a key is [time, value]");
                ok = false;
                continue;
            }
            if (!NonNegative(key[0], kat + "/0", frame.time) || !Float(key[1], kat + "/1", frame.value)) {
                ok = false;
                continue;
            }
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

AnimationClipPtr Reader::ClipByName(const json& v, const std::string& loc) {
    std::string name;
    if (!Text(v, loc, name)) return nullptr;
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        Problem(loc, "names the clip '" + name + "', which the file's \"clips\" do not define");
        return nullptr;
    }
    return it->second;
}

std::vector<AnimationClipPtr> Reader::ClipList(const json& v, const std::string& loc, bool allowEmptyEntries) {
    std::vector<AnimationClipPtr> out;
    if (!v.is_array()) {
        Problem(loc, "must be a list of clip names, not " + TypeName(v));
        return out;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string at = loc + "/" + std::to_string(i);
        if (v[i].is_null()) {
            if (!allowEmptyEntries) Problem(at, "this list has no empty entries");
            out.push_back(nullptr);
            continue;
        }
        out.push_back(ClipByName(v[i], at));
    }
    return out;
}

void Reader::ReadObject(const json& v, const std::string& loc, int parent) {
    if (!Fields(v, loc, {"name", "position", "rotation", "scale", "active", "components", "children"},
                "a scene object")) {
        return;
    }
    if (objects_.size() >= kMaxTemplateObjects) {
        if (!tooManyObjects_) Problem(loc, "a template has at most " + std::to_string(kMaxTemplateObjects) + " objects");
        tooManyObjects_ = true;
        return;
    }
    TemplateObject object;
    object.parent = parent;
    object.location = loc;
    if (const json* name = Field(v, "name"); !name) {
        Problem(loc, "a scene object needs its \"name\"");
    } else if (Text(*name, loc + "/name", object.name)) {
        if (object.name.empty() || object.name.find('/') != std::string::npos) {
            Problem(loc + "/name", "a name is not empty and has no '/' (paths are made of names)");
        }
    }
    if (const json* p = Field(v, "position")) Vector(*p, loc + "/position", object.position, true, 0.f);
    if (const json* r = Field(v, "rotation")) {
        float degrees = 0.f;
        if (Float(*r, loc + "/rotation", degrees)) object.rotation = Quaternion::FromZDegrees(degrees);
    }
    if (const json* s = Field(v, "scale")) Vector(*s, loc + "/scale", object.scale, true, 1.f);
    if (const json* a = Field(v, "active")) Boolean(*a, loc + "/active", object.active);

    const int index = static_cast<int>(objects_.size());
    objects_.push_back(std::move(object));
    children_.emplace_back();
    if (parent >= 0) children_[static_cast<size_t>(parent)].push_back(index);

    if (const json* components = Field(v, "components")) {
        if (!components->is_array()) {
            Problem(loc + "/components", "must be a list of components, not " + TypeName(*components));
        } else {
            for (size_t i = 0; i < components->size(); ++i) {
                ReadComponent((*components)[i], loc + "/components/" + std::to_string(i), index);
            }
        }
    }
    if (const json* children = Field(v, "children")) {
        if (!children->is_array()) {
            Problem(loc + "/children", "must be a list of scene objects, not " + TypeName(*children));
        } else {
            for (size_t i = 0; i < children->size(); ++i) {
                ReadObject((*children)[i], loc + "/children/" + std::to_string(i), index);
            }
        }
    }
}

void Reader::ReadComponent(const json& v, const std::string& loc, int object) {
    if (!v.is_object()) {
        Problem(loc, "a component must be an object, not " + TypeName(v));
        return;
    }
    const json* typeField = Field(v, "type");
    std::string type;
    if (!typeField) {
        Problem(loc, "a component needs its \"type\"");
        return;
    }
    if (!Text(*typeField, loc + "/type", type)) return;

    TemplateComponent component;
    component.object = object;
    component.typeName = type;
    component.location = loc;
    if (const json* e = Field(v, "enabled")) Boolean(*e, loc + "/enabled", component.enabled);
    std::vector<std::type_index> kinds;
    const size_t problemsBefore = problems_.size();
    if (const ComponentType* registered = options_.registry ? options_.registry->Find(type) : nullptr) {
        component.type = registered;
        kinds = registered->kinds;
        components_.push_back(std::move(component));
        kinds_.push_back(kinds);
        // References are recorded against the component's final index, so it is stored first.
        ReadRegistered(*registered, v, loc, components_.back());
        kinds_.back().push_back(typeid(Component));
        return;
    }
    if (!ReadBuiltin(type, v, loc, component, kinds)) {
        if (problems_.size() == problemsBefore) {
            std::vector<std::string_view> names = {"SpriteRenderer", "PolygonCollider2D", "CircleCollider2D",
                                                   "BoxCollider2D", "Animation", "AnimationStatePlayer",
                                                   "ParticleSystem"};
            if (options_.registry) {
                for (const auto& t : options_.registry->Types()) names.push_back(t->name);
            }
            Problem(loc + "/type", "unknown component type '" + type + "' (known: " + JoinNames(names) + ")");
        }
        return;
    }
    kinds.push_back(typeid(Component));
    components_.push_back(std::move(component));
    kinds_.push_back(std::move(kinds));
}

bool Reader::ReadBuiltin(const std::string& type, const json& v, const std::string& loc, TemplateComponent& out,
                         std::vector<std::type_index>& kinds) {
    bool ok = true;
    if (type == "SpriteRenderer") {
        Fields(v, loc, {"type", "enabled", "sprite", "color", "sortingLayer", "sortingOrder"}, "a SpriteRenderer");
        SpritePtr sprite;
        Color color;
        int layer = 1;
        int32_t order = 0;
        const json* s = Field(v, "sprite");
        if (!s) {
            Problem(loc, "a SpriteRenderer needs its \"sprite\": a name from the file's \"sprites\" or a sprite");
            ok = false;
        } else if (s->is_string()) {
            auto it = sprites_.find(s->get<std::string>());
            if (it == sprites_.end()) {
                Problem(loc + "/sprite", "names the sprite '" + s->get<std::string>() +
                                             "', which the file's \"sprites\" do not define");
                ok = false;
            } else {
                sprite = it->second;
            }
        } else {
            sprite = ReadSprite(*s, loc + "/sprite", objects_[static_cast<size_t>(out.object)].name);
            ok = sprite != nullptr && ok;
        }
        if (const json* c = Field(v, "color")) ok = ColorOf(*c, loc + "/color", color) && ok;
        if (const json* l = Field(v, "sortingLayer")) ok = SortingLayer(*l, loc + "/sortingLayer", layer) && ok;
        if (const json* o = Field(v, "sortingOrder")) ok = Int(*o, loc + "/sortingOrder", order) && ok;
        out.createBuiltin = [sprite, color, layer, order](SceneObject& o) -> Component& {
            auto& r = o.AddComponent<SpriteRenderer>();
            r.sprite = sprite;
            r.color = color;
            r.sortingLayerId = layer;
            r.sortingOrder = order;
            return r;
        };
        kinds = {typeid(SpriteRenderer), typeid(ColorTarget)};
    } else if (type == "PolygonCollider2D") {
        Fields(v, loc, {"type", "enabled", "offset", "paths"}, "a PolygonCollider2D");
        Vec2 offset;
        std::vector<std::vector<Vec2>> paths;
        if (const json* o = Field(v, "offset")) ok = Vector2Of(*o, loc + "/offset", offset) && ok;
        if (const json* p = Field(v, "paths")) {
            ok = PathsOf(*p, loc + "/paths", paths) && ok;
        } else {
            Problem(loc, "a PolygonCollider2D needs its \"paths\"");
            ok = false;
        }
        out.createBuiltin = [offset, paths](SceneObject& o) -> Component& {
            auto& c = o.AddComponent<PolygonCollider2D>();
            c.offset = offset;
            c.SetPaths(paths);
            return c;
        };
        kinds = {typeid(PolygonCollider2D), typeid(Collider2D)};
    } else if (type == "CircleCollider2D") {
        Fields(v, loc, {"type", "enabled", "offset", "radius"}, "a CircleCollider2D");
        Vec2 offset;
        float radius = 0.5f;
        if (const json* o = Field(v, "offset")) ok = Vector2Of(*o, loc + "/offset", offset) && ok;
        if (const json* r = Field(v, "radius")) ok = Positive(*r, loc + "/radius", radius) && ok;
        out.createBuiltin = [offset, radius](SceneObject& o) -> Component& {
            auto& c = o.AddComponent<CircleCollider2D>();
            c.offset = offset;
            c.radius = radius;
            return c;
        };
        kinds = {typeid(CircleCollider2D), typeid(Collider2D)};
    } else if (type == "BoxCollider2D") {
        Fields(v, loc, {"type", "enabled", "offset", "size"}, "a BoxCollider2D");
        Vec2 offset;
        Vec2 size{1.f, 1.f};
        if (const json* o = Field(v, "offset")) ok = Vector2Of(*o, loc + "/offset", offset) && ok;
        if (const json* s = Field(v, "size")) {
            if (!Vector2Of(*s, loc + "/size", size)) {
                ok = false;
            } else if (size.x <= 0.f || size.y <= 0.f) {
                Problem(loc + "/size", "must be above 0 on both axes");
                ok = false;
            }
        }
        out.createBuiltin = [offset, size](SceneObject& o) -> Component& {
            auto& c = o.AddComponent<BoxCollider2D>();
            c.offset = offset;
            c.size = size;
            return c;
        };
        kinds = {typeid(BoxCollider2D), typeid(Collider2D)};
    } else if (type == "Animation") {
        Fields(v, loc, {"type", "enabled", "clips", "clip", "playAutomatically"}, "an Animation");
        std::vector<AnimationClipPtr> clips;
        AnimationClipPtr defaultClip;
        bool playAutomatically = true;
        if (const json* c = Field(v, "clips")) clips = ClipList(*c, loc + "/clips", false);
        if (const json* c = Field(v, "clip")) {
            defaultClip = ClipByName(*c, loc + "/clip");
            ok = defaultClip != nullptr && ok;
        }
        if (const json* p = Field(v, "playAutomatically")) ok = Boolean(*p, loc + "/playAutomatically", playAutomatically) && ok;
        std::vector<AnimationClipPtr> all = clips;
        if (defaultClip && std::find(all.begin(), all.end(), defaultClip) == all.end()) all.push_back(defaultClip);
        std::erase(all, nullptr);
        tracks_.push_back({out.object, all, loc});
        out.createBuiltin = [all, defaultClip, playAutomatically](SceneObject& o) -> Component& {
            auto& a = o.AddComponent<Animation>();
            for (const auto& clip : all) a.AddClip(clip);
            a.clip = defaultClip;
            a.playAutomatically = playAutomatically;
            return a;
        };
        kinds = {typeid(Animation)};
    } else if (type == "AnimationStatePlayer") {
        Fields(v, loc, {"type", "enabled", "speed", "states"}, "an AnimationStatePlayer");
        std::vector<AnimationClipPtr> states;
        float speed = 1.f;
        if (const json* s = Field(v, "states")) states = ClipList(*s, loc + "/states", false);
        if (const json* s = Field(v, "speed")) ok = Float(*s, loc + "/speed", speed) && ok;
        std::erase(states, nullptr);
        tracks_.push_back({out.object, states, loc});
        out.createBuiltin = [states, speed](SceneObject& o) -> Component& {
            auto& p = o.AddComponent<AnimationStatePlayer>();
            for (const auto& s : states) p.AddState(s);
            p.speed = speed;
            return p;
        };
        kinds = {typeid(AnimationStatePlayer)};
    } else if (type == "ParticleSystem") {
        Fields(v, loc,
               {"type", "enabled", "duration", "looping", "playOnAwake", "rateOverTime", "burstCount", "startLifetime",
                "startSpeedMin", "startSpeedMax", "startSize", "endSize", "startColor", "endColor", "gravity",
                "shapeRadius", "maxParticles", "sortingLayer", "sortingOrder"},
               "a ParticleSystem");
        ParticleSystem::Settings s;
        const auto num = [&](const char* key, float& out2, bool nonNegative) {
            if (const json* f = Field(v, key)) {
                ok = (nonNegative ? NonNegative(*f, loc + "/" + key, out2) : Float(*f, loc + "/" + key, out2)) && ok;
            }
        };
        const auto whole = [&](const char* key, int& out2) {
            int32_t n = 0;
            if (const json* f = Field(v, key)) {
                if (Int(*f, loc + "/" + key, n) && n >= 0) {
                    out2 = n;
                } else {
                    if (n < 0) Problem(loc + "/" + key, "must not be below 0");
                    ok = false;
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
        num("shapeRadius", s.shapeRadius, true);
        whole("burstCount", s.burstCount);
        whole("maxParticles", s.maxParticles);
        if (const json* f = Field(v, "looping")) ok = Boolean(*f, loc + "/looping", s.looping) && ok;
        if (const json* f = Field(v, "playOnAwake")) ok = Boolean(*f, loc + "/playOnAwake", s.playOnAwake) && ok;
        if (const json* f = Field(v, "startColor")) ok = ColorOf(*f, loc + "/startColor", s.startColor) && ok;
        if (const json* f = Field(v, "endColor")) ok = ColorOf(*f, loc + "/endColor", s.endColor) && ok;
        if (const json* f = Field(v, "sortingLayer")) ok = SortingLayer(*f, loc + "/sortingLayer", s.sortingLayerId) && ok;
        if (const json* f = Field(v, "sortingOrder")) ok = Int(*f, loc + "/sortingOrder", s.sortingOrder) && ok;
        out.createBuiltin = [s](SceneObject& o) -> Component& {
            auto& p = o.AddComponent<ParticleSystem>();
            p.settings = s;
            return p;
        };
        kinds = {typeid(ParticleSystem)};
    } else {
        return false;
    }
    (void)ok;  // problems are recorded; a component with problems never builds, since the file fails
    return true;
}

void Reader::ReadRegistered(const ComponentType& type, const json& v, const std::string& loc, TemplateComponent& out) {
    const size_t componentIndex = components_.size() - 1;
    std::vector<std::string_view> allowed = {"type", "enabled"};
    for (const FieldSpec& f : type.fields) allowed.push_back(f.name);
    Fields(v, loc, allowed, "a " + type.name);
    for (const FieldSpec& spec : type.fields) {
        const json* f = Field(v, spec.name);
        const bool isReference = spec.kind == FieldKind::Object || spec.kind == FieldKind::Component;
        if (!f || (isReference && f->is_null())) {
            if (spec.required) Problem(loc, type.name + " needs \"" + spec.name + "\"");
            continue;
        }
        const std::string at = loc + "/" + EscapePointerToken(spec.name);
        AuthoredValue value;
        value.spec = &spec;
        bool ok = true;
        switch (spec.kind) {
            case FieldKind::Number: ok = Number(*f, at, value.number); break;
            case FieldKind::Integer: {
                int32_t n = 0;
                ok = Int(*f, at, n);
                value.number = n;
                break;
            }
            case FieldKind::Bool: {
                bool b = false;
                ok = Boolean(*f, at, b);
                value.number = b ? 1.0 : 0.0;
                break;
            }
            case FieldKind::Text: ok = Text(*f, at, value.text); break;
            case FieldKind::Choice: {
                std::vector<std::string_view> names(spec.choices.begin(), spec.choices.end());
                int index = 0;
                ok = OneOf(*f, at, names, index);
                value.number = index;
                break;
            }
            case FieldKind::Vector2: ok = Vector(*f, at, value.vector, false, 0.f); break;
            case FieldKind::Vector3: ok = Vector(*f, at, value.vector, true, 0.f); break;
            case FieldKind::Color: ok = ColorOf(*f, at, value.color); break;
            case FieldKind::Box: {
                if (!Fields(*f, at, {"center", "size"}, "a box")) {
                    ok = false;
                    break;
                }
                if (const json* c = Field(*f, "center")) ok = Vector(*c, at + "/center", value.box.center, true, 0.f);
                if (const json* s = Field(*f, "size")) ok = Vector(*s, at + "/size", value.box.size, true, 0.f) && ok;
                break;
            }
            case FieldKind::Points: ok = PointsOf(*f, at, value.points, 0); break;
            case FieldKind::Object:
            case FieldKind::Component: {
                std::string path;
                ok = Text(*f, at, path);
                if (ok) {
                    value.indices = {-1};
                    references_.push_back({componentIndex, out.values.size(), spec.kind, spec.target, {{path, at}}});
                }
                break;
            }
            case FieldKind::Objects:
            case FieldKind::Components: {
                if (!f->is_array()) {
                    Problem(at, "must be a list of paths, not " + TypeName(*f));
                    ok = false;
                    break;
                }
                PendingReference ref{componentIndex, out.values.size(), spec.kind, spec.target, {}};
                for (size_t i = 0; i < f->size(); ++i) {
                    const json& e = (*f)[i];
                    const std::string eat = at + "/" + std::to_string(i);
                    if (e.is_null()) {
                        if (!spec.allowEmptyEntries) {
                            Problem(eat, "this list has no empty entries");
                            ok = false;
                        }
                        ref.entries.emplace_back(kNullPath, eat);
                    } else if (e.is_string()) {
                        ref.entries.emplace_back(e.get<std::string>(), eat);
                    } else {
                        Problem(eat, "must be a path (a text), not " + TypeName(e));
                        ok = false;
                    }
                }
                value.indices.assign(ref.entries.size(), -1);
                if (ok) references_.push_back(std::move(ref));
                break;
            }
            case FieldKind::Clip:
                if (f->is_null()) {
                    if (spec.required) Problem(at, type.name + " needs \"" + spec.name + "\"");
                    continue;
                }
                value.clips = {ClipByName(*f, at)};
                ok = value.clips.front() != nullptr;
                break;
            case FieldKind::Clips: {
                const size_t before = problems_.size();
                value.clips = ClipList(*f, at, spec.allowEmptyEntries);
                ok = problems_.size() == before;
                break;
            }
        }
        if (ok) out.values.push_back(std::move(value));
    }
}

int Reader::ResolvePath(const std::string& path, const std::string& loc) {
    int current = 0;
    if (path.empty()) return current;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        int found = -1;
        int matches = 0;
        for (int child : children_[static_cast<size_t>(current)]) {
            if (objects_[static_cast<size_t>(child)].name == name) {
                if (found < 0) found = child;
                ++matches;
            }
        }
        std::string under = "the root";
        if (current != 0) {
            under.assign(1, '\'');
            under.append(path, 0, start - 1);
            under += '\'';
        }
        if (matches == 0) {
            Problem(loc, "names '" + path + "', which does not exist: " + under + " has no child '" + name + "'");
            return -1;
        }
        if (matches > 1) {
            Problem(loc, "names '" + path + "', which is ambiguous: " + under + " has " + std::to_string(matches) +
                             " children named '" + name + "'");
            return -1;
        }
        current = found;
        if (slash == std::string::npos) return current;
        start = slash + 1;
    }
}

void Reader::ResolveReferences() {
    for (const PendingReference& ref : references_) {
        AuthoredValue& value = components_[ref.component].values[ref.value];
        for (size_t i = 0; i < ref.entries.size(); ++i) {
            const auto& [path, loc] = ref.entries[i];
            if (path == kNullPath) continue;
            const int object = ResolvePath(path, loc);
            if (object < 0) continue;
            if (ref.kind == FieldKind::Object || ref.kind == FieldKind::Objects) {
                value.indices[i] = object;
                continue;
            }
            int found = -1;
            for (size_t c = 0; c < components_.size() && found < 0; ++c) {
                if (components_[c].object != object) continue;
                const auto& kinds = kinds_[c];
                if (std::find(kinds.begin(), kinds.end(), ref.target) != kinds.end()) found = static_cast<int>(c);
            }
            if (found < 0) {
                Problem(loc, "names '" + path + "', which carries no " + KindName(ref.target));
                continue;
            }
            value.indices[i] = found;
        }
    }
}

void Reader::CheckTracks() {
    // A track names its target from the animated object; a typo would animate nothing, silently.
    for (const PendingTracks& p : tracks_) {
        for (const AnimationClipPtr& clip : p.clips) {
            for (const AnimationTrack& track : clip->tracks) {
                int current = p.object;
                std::string_view rest = track.path;
                while (!rest.empty()) {
                    const size_t slash = rest.find('/');
                    const std::string_view name = rest.substr(0, slash);
                    int next = -1;
                    for (int child : children_[static_cast<size_t>(current)]) {
                        if (objects_[static_cast<size_t>(child)].name == name) next = child;
                    }
                    if (next < 0) {
                        Problem(p.location, "the clip '" + clip->name + "' animates '" + track.path +
                                                "', which is not below this object");
                        break;
                    }
                    current = next;
                    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
                }
            }
        }
    }
}

}  // namespace

LevelFileResult ParseLevelFile(std::string_view text, const LevelFileOptions& options) {
    LevelFileResult result;
    if (text.size() > kMaxLevelFileBytes) {
        result.problems.push_back({"", "the file is larger than " + std::to_string(kMaxLevelFileBytes >> 20) + " MiB"});
        return result;
    }
    json doc;
    try {
        GuardedDomReader reader(doc);
        json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const JsonLimitError& e) {
        result.problems.push_back({e.location, e.message});
        return result;
    } catch (const json::exception& e) {
        result.problems.push_back(SyntaxProblem(e.what()));
        return result;
    }
    Reader reader(options, result.problems);
    result.level = reader.Read(doc);
    if (!result.problems.empty()) result.level.reset();
    return result;
}

LevelFileResult ReadLevelFile(const std::filesystem::path& path, const LevelFileOptions& options) {
    LevelFileResult result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.problems.push_back({"", "cannot be read"});
        return result;
    }
    // Read one byte past the cap, so an oversized file is known without reading all of it.
    std::string text(kMaxLevelFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        result.problems.push_back({"", "cannot be read"});
        return result;
    }
    return ParseLevelFile(text, options);
}

}  // namespace engine
