// The level file reader: its passes and its entry points.
//
// Design note. Reading is three passes over the JSON document: the file's shared sprites and clips, then
// the object tree (objects and components in pre-order, references kept as paths), then the references,
// which may point anywhere in the file, are resolved to object and component indices, and the paths that
// clips animate are checked. The result builds without any look-up by name. Problems are collected, not
// thrown, so one run reports all of them; only the guards of the JSON layer (size, nesting, value count,
// duplicate fields) stop early.
//
// The parts: level_json.h (the guarded JSON layer), level_field_reader.h (typed values),
// level_sprite_clip_reader.h (sprites, shapes, clips), level_component_reader.h (one component, by its
// type's entry: builtin_components.cpp for the engine's kinds, the ComponentRegistry for the game's).
// This file holds the passes.
//
// Places in the file are passed down as parent-linked JsonPlaces and spelt out only for a problem (and
// once per object and component, which keep theirs): most of a file is points, and a pointer string for
// each of them cost more than the rest of the reading.
#include "engine/assets/level_file.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/level_component_reader.h"
#include "engine/assets/level_json.h"
#include "engine/core/json_text.h"

namespace engine {

namespace {

using namespace level_reading;

std::string KindName(const std::type_index& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    if (name.rfind("engine::", 0) == 0) name = name.substr(8);
    return name;
}

constexpr std::string_view kKindNames[] = {"level", "plain"};
constexpr std::string_view kFileFields[] = {"format", "version", "kind", "sprites", "clips", "root"};
constexpr std::string_view kObjectFields[] = {"name",   "position",   "rotation", "scale",
                                              "active", "components", "children"};

// ---- the reader ----

class Reader : public SpriteClipReader {
public:
    Reader(const LevelFileOptions& options, std::vector<LevelFileProblem>& problems)
        : SpriteClipReader(options.contentRoot, problems), options_(options) {}

    std::shared_ptr<const LevelTemplate> Read(Value doc);

private:
    // The object tree.
    void ReadObject(Value v, const Place& loc, int parent);
    void ReadComponent(Value v, const Place& loc, int object);

    // References.
    int ResolvePath(const std::string& path, const std::string& loc);
    void ResolveReferences();
    void CheckTracks();

    const LevelFileOptions& options_;
    std::vector<TemplateObject> objects_;
    std::vector<std::vector<int>> children_;
    std::vector<TemplateComponent> components_;
    std::vector<std::vector<std::type_index>> kinds_;
    std::vector<PendingReference> references_;
    std::vector<PendingTracks> tracks_;
    bool tooManyObjects_ = false;
};

std::shared_ptr<const LevelTemplate> Reader::Read(Value doc) {
    const Place top;
    if (!Fields(doc, top, kFileFields, "a level file")) return nullptr;
    const auto format = Field(doc, "format");
    if (!format || !IsText(*format, "inkling-level")) {
        Problem("/format", "a level file starts with \"format\": \"inkling-level\"");
    }
    const auto version = Field(doc, "version");
    if (!version || !IsNumber(*version) || NumberOf(*version) != 1.0) {
        Problem("/version", "this reader knows version 1 only");
    }
    bool isLevel = true;
    if (const auto kind = Field(doc, "kind")) {
        int k = 0;
        if (OneOf(*kind, top.Key("kind"), kKindNames, k)) isLevel = k == 0;
    }
    if (const auto sprites = Field(doc, "sprites")) ReadSprites(*sprites, top.Key("sprites"));
    if (const auto clips = Field(doc, "clips")) ReadClips(*clips, top.Key("clips"));
    const auto root = Field(doc, "root");
    if (!root) {
        Problem("", "the file has no \"root\" object");
        return nullptr;
    }
    ReadObject(*root, top.Key("root"), -1);
    if (objects_.empty()) return nullptr;
    ResolveReferences();
    CheckTracks();
    if (ProblemCount() != 0) return nullptr;
    return std::make_shared<LevelTemplate>(std::move(objects_), std::move(components_), isLevel);
}

void Reader::ReadObject(Value v, const Place& loc, int parent) {
    if (!Fields(v, loc, kObjectFields, "a scene object")) return;
    if (objects_.size() >= kMaxTemplateObjects) {
        if (!tooManyObjects_)
            Problem(loc, "a template has at most " + std::to_string(kMaxTemplateObjects) + " objects");
        tooManyObjects_ = true;
        return;
    }
    TemplateObject object;
    object.parent = parent;
    object.location = loc.Pointer();
    if (const auto name = Field(v, "name"); !name) {
        Problem(loc, "a scene object needs its \"name\"");
    } else if (Text(*name, loc.Key("name"), object.name)) {
        if (object.name.empty() || object.name.find('/') != std::string::npos) {
            Problem(loc.Key("name"), "a name is not empty and has no '/' (paths are made of names)");
        }
    }
    if (const auto p = Field(v, "position")) Vector(*p, loc.Key("position"), object.position, true, 0.f);
    if (const auto r = Field(v, "rotation")) {
        float degrees = 0.f;
        if (Float(*r, loc.Key("rotation"), degrees)) object.rotation = Quaternion::FromZDegrees(degrees);
    }
    if (const auto s = Field(v, "scale")) Vector(*s, loc.Key("scale"), object.scale, true, 1.f);
    if (const auto a = Field(v, "active")) Boolean(*a, loc.Key("active"), object.active);

    const int index = static_cast<int>(objects_.size());
    objects_.push_back(std::move(object));
    children_.emplace_back();
    if (parent >= 0) children_[static_cast<size_t>(parent)].push_back(index);

    if (const auto components = Field(v, "components")) {
        const Place at = loc.Key("components");
        if (const auto list = ArrayOf(*components)) {
            size_t i = 0;
            for (Value c : *list) ReadComponent(c, at.Index(i++), index);
        } else {
            Problem(at, "must be a list of components, not " + TypeName(*components));
        }
    }
    if (const auto children = Field(v, "children")) {
        const Place at = loc.Key("children");
        if (const auto list = ArrayOf(*children)) {
            children_[static_cast<size_t>(index)].reserve(list->size());
            size_t i = 0;
            for (Value c : *list) ReadObject(c, at.Index(i++), index);
        } else {
            Problem(at, "must be a list of scene objects, not " + TypeName(*children));
        }
    }
}

void Reader::ReadComponent(Value v, const Place& loc, int object) {
    if (v.type() != Type::OBJECT) {
        Problem(loc, "a component must be an object, not " + TypeName(v));
        return;
    }
    const auto typeField = Field(v, "type");
    std::string type;
    if (!typeField) {
        Problem(loc, "a component needs its \"type\"");
        return;
    }
    if (!Text(*typeField, loc.Key("type"), type)) return;

    TemplateComponent component;
    component.object = object;
    component.typeName = type;
    component.location = loc.Pointer();
    if (const auto e = Field(v, "enabled")) Boolean(*e, loc.Key("enabled"), component.enabled);
    const std::optional<ComponentEntry> entry = FindComponentType(type, options_.registry);
    if (!entry) {
        Problem(loc.Key("type"), "unknown component type '" + type +
                                     "' (known: " + JoinNames(KnownComponentTypes(options_.registry)) + ")");
        return;
    }
    component.type = entry->registered;
    // References are recorded against the component's final index, so it is stored first.
    components_.push_back(std::move(component));
    kinds_.emplace_back(entry->kinds.begin(), entry->kinds.end());
    kinds_.back().push_back(typeid(Component));
    ComponentReading reading{*this,
                             v,
                             loc,
                             objects_[static_cast<size_t>(object)].name,
                             components_.size() - 1,
                             components_.back(),
                             references_,
                             tracks_};
    entry->read(*entry, reading);
}

int Reader::ResolvePath(const std::string& path, const std::string& loc) {
    int current = 0;
    if (path.empty()) return current;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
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
            Problem(loc,
                    "names '" + path + "', which does not exist: " + under + " has no child '" + name + "'");
            return -1;
        }
        if (matches > 1) {
            Problem(loc, "names '" + path + "', which is ambiguous: " + under + " has " +
                             std::to_string(matches) + " children named '" + name + "'");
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
                if (std::find(kinds.begin(), kinds.end(), ref.target) != kinds.end())
                    found = static_cast<int>(c);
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

/// The parser keeps its buffers from file to file, so a loader's worker allocates nothing for them after
/// its first level. Large files get a parser of their own, so a thread does not hold their memory.
constexpr size_t kReusedParserBytes = 256u << 10;

LevelFileResult ParseWith(std::string_view text, const LevelFileOptions& options,
                          simdjson::dom::parser& parser) {
    LevelFileResult result;
    JsonValue doc;
    if (auto problem = ParseGuardedJson(text, parser, doc)) {
        result.problems.push_back(std::move(*problem));
        return result;
    }
    Reader reader(options, result.problems);
    result.level = reader.Read(doc);
    if (!result.problems.empty()) result.level.reset();
    return result;
}

}  // namespace

std::string LevelFileProblem::Text() const {
    return OneLine(location.empty() ? message : location + ": " + message);
}

LevelFileResult ParseLevelFile(std::string_view text, const LevelFileOptions& options) {
    if (text.size() > kMaxLevelFileBytes) {
        LevelFileResult result;
        result.problems.push_back(
            {"", "the file is larger than " + std::to_string(kMaxLevelFileBytes >> 20) + " MiB"});
        return result;
    }
    if (text.size() <= kReusedParserBytes) {
        thread_local simdjson::dom::parser parser;
        return ParseWith(text, options, parser);
    }
    simdjson::dom::parser parser;
    return ParseWith(text, options, parser);
}

LevelFileResult ReadLevelFile(const std::filesystem::path& path, const LevelFileOptions& options) {
    LevelFileResult result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.problems.push_back({"", "cannot be read"});
        return result;
    }
    // Read at most one byte past the cap, so an oversized file is known without reading all of it. The
    // buffer starts at the file's size (a file may still grow or shrink while it is read).
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::string text;
    text.resize(error ? 64u << 10
                      : static_cast<size_t>(std::min<std::uintmax_t>(size + 1, kMaxLevelFileBytes + 1)));
    size_t got = 0;
    while (got < text.size()) {
        in.read(text.data() + got, static_cast<std::streamsize>(text.size() - got));
        got += static_cast<size_t>(in.gcount());
        if (!in || got > kMaxLevelFileBytes) break;
        text.resize(std::min(text.size() * 2, kMaxLevelFileBytes + 1));
    }
    if (in.bad()) {
        result.problems.push_back({"", "cannot be read"});
        return result;
    }
    text.resize(got);
    return ParseLevelFile(text, options);
}

}  // namespace engine
