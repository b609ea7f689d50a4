// Reading one component of a level file. A component's type is looked up once and its entry read: the
// game's types from the ComponentRegistry, the engine's own kinds from the built-in table beside it
// (builtin_components.cpp). Either way the reader sees the same ComponentReading, and leaves behind the
// references and animated paths that can be checked only once the whole object tree is read.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/level_sprite_clip_reader.h"
#include "engine/assets/level_template.h"
#include "platform/assets.h"

namespace engine::level_reading {

/// The path kept for a null entry of a list of references.
inline constexpr const char* kNullPath = "\x01";

/// A reference field as written, resolved once every object is read (a path may point forwards).
struct PendingReference {
    size_t component;
    size_t value;
    FieldKind kind;
    std::type_index target;
    std::vector<std::pair<std::string, std::string>> entries;  // path (kNullPath for null), location
};

/// The clips a component animates its object with: their tracks' paths are checked against the tree.
struct PendingTracks {
    int object;
    std::vector<AnimationClipPtr> clips;
    std::string location;
};

/// What a component's reader is given. The component is already stored at `index`, so a reference
/// recorded against it stays right.
struct ComponentReading {
    SpriteClipReader& in;
    Value value;  // the component's JSON object
    const Place& place;
    const std::string& objectName;  // of the object that carries it
    size_t index;                   // of the component in the template
    TemplateComponent& out;
    std::vector<PendingReference>& references;
    std::vector<PendingTracks>& tracks;
};

/// How one component type is read: an engine kind of the built-in table, or a game type of the registry.
struct ComponentEntry {
    std::string_view name;
    /// The type and the bases a reference may ask for (every type also counts as a Component).
    std::span<const std::type_index> kinds;
    /// Game types: the registered type, whose build sets the authored values read here. Engine kinds:
    /// nullptr; their reader leaves the whole build in TemplateComponent::createBuiltin.
    const ComponentType* registered = nullptr;
    /// Engine kinds: every field they may have ("type" and "enabled" too), and what problems call them.
    /// A game type's fields are its FieldDecls.
    Names fields;
    std::string_view what;
    /// Reads the component's fields into `r.out`, recording every problem.
    void (*read)(const ComponentEntry& entry, ComponentReading& r) = nullptr;
};

/// The engine's component kinds, in the order an unknown type's problem lists them.
std::span<const ComponentEntry> BuiltinComponents();
/// The entry that reads `type`, or nothing for an unknown type. A game type registered under an engine
/// kind's name replaces that kind.
std::optional<ComponentEntry> FindComponentType(std::string_view type, const ComponentRegistry* registry);
/// Every type a file may name: the engine's kinds, then the game's in registration order.
std::vector<std::string_view> KnownComponentTypes(const ComponentRegistry* registry);

}  // namespace engine::level_reading
