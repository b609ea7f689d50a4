// The asset loader: level templates loaded in the background by asset reference or key, with handles; and
// the component registry through which the game tells the level-file reader how to build its components.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/animation.h"
#include "platform/frame_loop.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace engine {

/// Names a level template inside the content folder ("levels/cup.json").
struct AssetReference {
    std::string key;
    friend bool operator==(const AssetReference&, const AssetReference&) = default;
};

struct LoadState;

/// Refers to one load. Copies refer to the same load; once it is released, every copy is invalid.
class LoadHandle {
public:
    LoadHandle() = default;
    explicit LoadHandle(std::shared_ptr<LoadState> state) : state_(std::move(state)) {}

    /// From the start of the load until it is released.
    bool IsValid() const;
    /// Completes (successfully or not) in the main-thread step of a frame; a wait on it does not yield once
    /// it has completed.
    const AsyncOp& Completion() const;
    bool IsDone() const { return IsValid() && Completion().IsDone(); }
    /// The loaded template once the load has completed successfully; nullptr before, after a failure, or
    /// once released.
    const Template* Result() const;
    /// The key this handle loads.
    const std::string& Key() const;

    friend bool operator==(const LoadHandle& a, const LoadHandle& b) { return a.state_ == b.state_; }

private:
    friend class AssetLoader;
    std::shared_ptr<LoadState> state_;
};

class AssetLoader {
public:
    virtual ~AssetLoader() = default;
    /// Prepares the loader (its worker thread); loads started before it completes wait for it.
    virtual AsyncOp Initialize() = 0;
    virtual LoadHandle Load(const AssetReference& reference) = 0;
    virtual LoadHandle Load(const std::string& key) = 0;
    /// Releases the load of `handle` (and of every copy of it). Releasing an invalid handle does nothing.
    virtual void Release(const LoadHandle& handle) = 0;

protected:
    /// The state behind a handle, for implementations.
    static const std::shared_ptr<LoadState>& StateOf(const LoadHandle& handle) { return handle.state_; }
};

// ---- the component registry ----

/// What kind of value an authored field of a component holds in a level file.
enum class FieldKind : uint8_t {
    Number,   // a number, read as a 32-bit float
    Integer,  // a whole number that fits 32 bits
    Bool,
    Text,
    Choice,      // one of the texts listed in FieldDecl::choices, read as its index
    Vector2,     // [x, y]
    Vector3,     // [x, y] or [x, y, z]
    Color,       // "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] with channels in [0, 1]
    Box,         // {"center": Vector3, "size": Vector3}
    Points,      // [[x, y], ...]
    Object,      // a path to a scene object of the same file
    Objects,     // a list of such paths
    Component,   // a path to a scene object that carries a component of FieldDecl::target's type
    Components,  // a list of such paths
    Clip,        // the name of an animation clip of the file
    Clips,       // a list of such names
};

/// One authored field of a registered component type.
struct FieldDecl {
    std::string name;
    FieldKind kind = FieldKind::Number;
    /// The file must give the field (a reference must name something).
    bool required = false;
    /// Lists of references and clips: whether `null` entries are allowed.
    bool allowEmptyEntries = false;
    /// Component and Components: the type (or base type) the referenced component must have.
    std::type_index target = typeid(void);
    /// Choice: the allowed texts.
    std::vector<std::string> choices;

    static FieldDecl Of(std::string name, FieldKind kind, bool required = false) {
        return FieldDecl{std::move(name), kind, required, false, typeid(void), {}};
    }
    static FieldDecl OneOf(std::string name, std::vector<std::string> choices) {
        return FieldDecl{std::move(name), FieldKind::Choice, false, false, typeid(void), std::move(choices)};
    }
    template <class T>
    static FieldDecl Reference(std::string name, bool required = false) {
        return FieldDecl{std::move(name), FieldKind::Component, required, false, typeid(T), {}};
    }
    template <class T>
    static FieldDecl References(std::string name, bool allowEmptyEntries = false) {
        return FieldDecl{std::move(name), FieldKind::Components, false, allowEmptyEntries, typeid(T), {}};
    }
};

/// A read-only view of one component's authored fields while a template is built. Every reference is
/// already resolved to the object or component it names in the instance being built. A field the file
/// leaves out reads as the fallback (lists as empty). Asking for a field under a kind other than the one
/// it was registered with is a programming error and throws std::logic_error.
class AuthoredFields {
public:
    virtual ~AuthoredFields() = default;

    virtual float Number(std::string_view field, float fallback = 0.f) const = 0;
    virtual int32_t Integer(std::string_view field, int32_t fallback = 0) const = 0;
    virtual bool Bool(std::string_view field, bool fallback = false) const = 0;
    virtual std::string Text(std::string_view field, std::string_view fallback = {}) const = 0;
    /// The index of the chosen text in the field's choices.
    virtual int Choice(std::string_view field, int fallback = 0) const = 0;
    virtual Vec2 Vector2(std::string_view field, Vec2 fallback = {}) const = 0;
    virtual Vec3 Vector3(std::string_view field, Vec3 fallback = {}) const = 0;
    virtual Color ColorValue(std::string_view field, Color fallback = {}) const = 0;
    virtual Bounds Box(std::string_view field, Bounds fallback = {}) const = 0;
    virtual std::vector<Vec2> Points(std::string_view field) const = 0;
    virtual SceneObject* Object(std::string_view field) const = 0;
    /// Empty entries (where the field allows them) read as nullptr.
    virtual std::vector<SceneObject*> Objects(std::string_view field) const = 0;
    /// An Objects field as handles, for components that keep the objects across frames.
    std::vector<Ref<SceneObject>> ObjectRefs(std::string_view field) const {
        std::vector<Ref<SceneObject>> out;
        for (SceneObject* o : Objects(field)) out.emplace_back(o);
        return out;
    }
    virtual AnimationClipPtr Clip(std::string_view field) const = 0;
    virtual std::vector<AnimationClipPtr> Clips(std::string_view field) const = 0;

    /// The component a Component field names (its type was checked when the file was read).
    template <class T>
    Ref<T> Reference(std::string_view field) const {
        return Ref<T>(dynamic_cast<T*>(ComponentAt(field)));
    }
    template <class T>
    std::vector<Ref<T>> References(std::string_view field) const {
        std::vector<Ref<T>> out;
        for (Component* c : ComponentsAt(field)) out.emplace_back(dynamic_cast<T*>(c));
        return out;
    }

protected:
    virtual Component* ComponentAt(std::string_view field) const = 0;
    virtual std::vector<Component*> ComponentsAt(std::string_view field) const = 0;
};

/// How the level-file reader builds one component type of the game.
struct ComponentType {
    std::string name;
    std::vector<FieldDecl> fields;
    /// The type itself and the bases a reference may ask for.
    std::vector<std::type_index> kinds;
    /// Step one of a build: adds a default component to `object`.
    std::function<Component&(SceneObject& object)> create;
    /// Step two, once every object and component of the template exists: sets the authored values.
    std::function<void(Component& component, const AuthoredFields& fields)> author;
};

/// Type name -> how to build it, for the game's components. The game fills it once at start-up, before
/// the first load; from then on it is only read (also by the loader's worker thread).
class ComponentRegistry {
public:
    /// Registers `T` under `name` with its authored fields. `author` runs once the whole template exists,
    /// so references may point anywhere in the file. `Bases` are the base types that references to a T
    /// may ask for (T itself always counts).
    template <class T, class... Bases>
    void Add(std::string name, std::vector<FieldDecl> fields,
             std::function<void(T&, const AuthoredFields&)> author) {
        static_assert(std::is_base_of_v<Component, T>, "registered types are components");
        static_assert((std::is_base_of_v<Bases, T> && ...), "Bases must be bases of T");
        ComponentType type;
        type.name = std::move(name);
        type.fields = std::move(fields);
        type.kinds = {std::type_index(typeid(T)), std::type_index(typeid(Bases))...};
        type.create = [](SceneObject& object) -> Component& { return object.AddComponent<T>(); };
        type.author = [author = std::move(author)](Component& c, const AuthoredFields& f) {
            if (author) author(static_cast<T&>(c), f);
        };
        Insert(std::move(type));
    }

    /// The type registered as `name`, or nullptr.
    const ComponentType* Find(std::string_view name) const;
    /// Every registered type, in registration order.
    const std::vector<std::unique_ptr<ComponentType>>& Types() const { return types_; }

private:
    /// Adds `type`, replacing one registered under the same name.
    void Insert(ComponentType type);
    std::vector<std::unique_ptr<ComponentType>> types_;
};

}  // namespace engine
