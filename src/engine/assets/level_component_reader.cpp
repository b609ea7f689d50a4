// Reading one component of a level file (see level_component_reader.h).
#include "engine/assets/level_component_reader.h"

#include <algorithm>
#include <string_view>

namespace engine::level_reading {

namespace {

// Reads one component of a level file into a TemplateComponent. FindComponentType picks the entry
// for a type name, and the caller then runs that entry's read function on a ComponentReading. For
// the game's types this is ReadRegistered, which goes through the registered field declarations
// and appends an AuthoredValue for each field it could read. Paths to objects and components are
// only recorded in r.references, by component and value index, because their targets may not have
// been read yet. Bad input is recorded as a problem and reading goes on.
constexpr std::string_view kBoxFields[] = {"center", "size"};

/// Reads a game component into its authored values.
void ReadRegistered(const ComponentEntry& entry, ComponentReading& r) {
    const ComponentType& type = *entry.registered;
    SpriteClipReader& in = r.in;
    const Value v = r.value;
    const Place& loc = r.place;
    TemplateComponent& out = r.out;
    const size_t componentIndex = r.index;
    // The type's fields are checked in place; the list of known names is only made for a problem.
    const simdjson::dom::object fields = *ObjectOf(v);  // the component reader has made sure
    for (const simdjson::dom::key_value_pair& field : fields) {
        const std::string_view key = field.key;
        // Both are read before the entry runs and belong to every component, so a type need not
        // declare them.
        if (key == "type" || key == "enabled") continue;
        if (std::any_of(type.fields.begin(), type.fields.end(),
                        [&](const FieldDecl& f) { return f.name == key; })) {
            continue;
        }
        std::vector<std::string_view> allowed = {"type", "enabled"};
        for (const FieldDecl& f : type.fields) allowed.push_back(f.name);
        in.Problem(loc.Key(key), "unknown field '" + std::string(key) + "' of a " + type.name +
                                     " (known: " + JoinNames(allowed) + ")");
    }
    // Values follow the order of the declarations, not of the file. An absent field adds nothing,
    // so a value's position may differ from its declaration's; value.decl ties the two together.
    for (const FieldDecl& decl : type.fields) {
        const auto f = Field(v, decl.name);
        const bool isReference = decl.kind == FieldKind::Object || decl.kind == FieldKind::Component;
        // A null reference counts as left out. A null list of references does not: it goes on to
        // the switch and is refused there as not being a list.
        if (!f || (isReference && f->is_null())) {
            if (decl.required) in.Problem(loc, type.name + " needs \"" + decl.name + "\"");
            continue;
        }
        const Place at = loc.Key(decl.name);
        AuthoredValue value;
        // Points into the registered type, which must stay alive as long as this pointer is used.
        value.decl = &decl;
        bool ok = true;
        switch (decl.kind) {
            case FieldKind::Number:
                ok = in.Number(*f, at, value.number);
                break;
            case FieldKind::Integer: {
                int32_t n = 0;
                ok = in.Int(*f, at, n);
                value.number = n;
                break;
            }
            case FieldKind::Bool: {
                bool b = false;
                ok = in.Boolean(*f, at, b);
                value.number = b ? 1.0 : 0.0;
                break;
            }
            case FieldKind::Text:
                ok = in.Text(*f, at, value.text);
                break;
            case FieldKind::Choice: {
                int index = 0;
                // With the choices "low", "mid" and "high", the text "high" is stored as 2.
                ok = in.OneOf(*f, at, decl.choices, index);
                value.number = index;
                break;
            }
            case FieldKind::Vector2:
                ok = in.Vector(*f, at, value.vector, false, 0.f);
                break;
            case FieldKind::Vector3:
                ok = in.Vector(*f, at, value.vector, true, 0.f);
                break;
            case FieldKind::Color:
                ok = in.ColorOf(*f, at, value.color);
                break;
            case FieldKind::Box: {
                // Only a value that is no object stops here. Either field may be left out and then
                // keeps what a new AuthoredValue holds.
                if (!in.Fields(*f, at, kBoxFields, "a box")) {
                    ok = false;
                    break;
                }
                if (const auto c = Field(*f, "center"))
                    ok = in.Vector(*c, at.Key("center"), value.box.center, true, 0.f);
                // The call stands before "&& ok", so a bad size is reported even after a bad
                // center.
                if (const auto s = Field(*f, "size"))
                    ok = in.Vector(*s, at.Key("size"), value.box.size, true, 0.f) && ok;
                break;
            }
            case FieldKind::Points:
                ok = in.PointsOf(*f, at, value.points, 0);
                break;
            case FieldKind::Object:
            case FieldKind::Component: {
                std::string path;
                ok = in.Text(*f, at, path);
                if (ok) {
                    // -1 means no target until ResolveReferences writes the index it found.
                    value.indices = {-1};
                    // values.size() is the position this value gets when it is appended at the end
                    // of the loop: with two values stored, it is 2. Appending anything in between
                    // would make the reference resolve into the wrong value.
                    r.references.push_back(
                        {componentIndex, out.values.size(), decl.kind, decl.target, {{path, at.Pointer()}}});
                }
                break;
            }
            case FieldKind::Objects:
            case FieldKind::Components: {
                const auto list = ArrayOf(*f);
                if (!list) {
                    in.Problem(at, "must be a list of paths, not " + TypeName(*f));
                    ok = false;
                    break;
                }
                PendingReference ref{componentIndex, out.values.size(), decl.kind, decl.target, {}};
                ref.entries.reserve(list->size());
                size_t i = 0;
                for (Value e : *list) {
                    const Place eat = at.Index(i++);
                    if (e.is_null()) {
                        // A refused entry does not end the loop, so the bad entries after it are
                        // reported too.
                        if (!decl.allowEmptyEntries) {
                            in.Problem(eat, "this list has no empty entries");
                            ok = false;
                        }
                        // The null keeps its slot, so entries and indices stay in step: for
                        // ["Door", null, "Lamp"] the resolver skips slot 1, which stays -1, and
                        // fills slots 0 and 2.
                        ref.entries.emplace_back(kNullPath, eat.Pointer());
                    } else if (e.type() == Type::STRING) {
                        ref.entries.emplace_back(std::string(TextOf(e)), eat.Pointer());
                    } else {
                        in.Problem(eat, "must be a path (a text), not " + TypeName(e));
                        ok = false;
                    }
                }
                value.indices.assign(ref.entries.size(), -1);
                // Recorded only when the value will be stored too; otherwise the position would
                // belong to no value or to a later field's.
                if (ok) r.references.push_back(std::move(ref));
                break;
            }
            case FieldKind::Clip:
                // The continue goes to the next declared field, past the append below, so an
                // optional null clip stores no value and is no problem.
                if (f->is_null()) {
                    if (decl.required) in.Problem(at, type.name + " needs \"" + decl.name + "\"");
                    continue;
                }
                value.clips = {in.ClipByName(*f, at)};
                ok = value.clips.front() != nullptr;
                break;
            case FieldKind::Clips: {
                // ClipList returns clips and no success flag, so a grown problem count is what
                // marks a failure.
                const size_t before = in.ProblemCount();
                value.clips = in.ClipList(*f, at, decl.allowEmptyEntries);
                ok = in.ProblemCount() == before;
                break;
            }
        }
        // A failed value is dropped, but the remaining fields are still read so that their
        // problems show up in the same run.
        if (ok) out.values.push_back(std::move(value));
    }
}

}  // namespace

// The registry is asked first, which is how a game type wins over an engine kind; without a
// registry only the built-in table is searched. A game type's entry leaves fields and what empty,
// because ReadRegistered works from the FieldDecls. Its name and kinds are views into the
// registered type, so the registry must outlive the entry.
std::optional<ComponentEntry> FindComponentType(std::string_view type, const ComponentRegistry* registry) {
    if (const ComponentType* registered = registry ? registry->Find(type) : nullptr) {
        return ComponentEntry{registered->name, registered->kinds, registered, {}, {}, &ReadRegistered};
    }
    const auto builtins = BuiltinComponents();
    const auto it = std::find_if(builtins.begin(), builtins.end(),
                                 [&](const ComponentEntry& entry) { return entry.name == type; });
    if (it == builtins.end()) return std::nullopt;
    return *it;
}

// The names are views into the built-in table and the registry's types, so both must outlive the
// list.
std::vector<std::string_view> KnownComponentTypes(const ComponentRegistry* registry) {
    std::vector<std::string_view> names;
    for (const ComponentEntry& entry : BuiltinComponents()) names.push_back(entry.name);
    if (registry) {
        for (const auto& type : registry->Types()) names.push_back(type->name);
    }
    return names;
}

}  // namespace engine::level_reading
