/*
 * Turns a template's flat lists into live scene objects. Build creates the objects and then the
 * components in list order, storing each new pointer under its template index. A second pass hands
 * every registered component a BuildFields view, through which the type's author function asks for
 * values by field name. That view checks each request against the type's declared fields and turns
 * stored indices into pointers through the two arrays Build has filled.
 */
#include "engine/assets/level_template.h"

#include <stdexcept>

namespace engine {

namespace {

/// The authored fields of one component while a template is built.
class BuildFields final : public AuthoredFields {
public:
    // Keeps references only, so the component and both lists must outlive this object; Build makes
    // one on the stack for the length of a single author call.
    BuildFields(const TemplateComponent& component, const std::vector<SceneObject*>& objects,
                const std::vector<Component*>& components)
        : component_(component), objects_(objects), components_(components) {}

    // As in the other readers with a fallback, the fallback covers only a registered field that
    // the file leaves out; a wrong name or kind throws in Get.
    float Number(std::string_view field, float fallback) const override {
        const AuthoredValue* v = Get(field, FieldKind::Number);
        return v ? static_cast<float>(v->number) : fallback;
    }
    int32_t Integer(std::string_view field, int32_t fallback) const override {
        const AuthoredValue* v = Get(field, FieldKind::Integer);
        return v ? static_cast<int32_t>(v->number) : fallback;
    }
    bool Bool(std::string_view field, bool fallback) const override {
        const AuthoredValue* v = Get(field, FieldKind::Bool);
        return v ? v->number != 0.0 : fallback;
    }
    std::string Text(std::string_view field, std::string_view fallback) const override {
        const AuthoredValue* v = Get(field, FieldKind::Text);
        return v ? v->text : std::string(fallback);
    }
    int Choice(std::string_view field, int fallback) const override {
        const AuthoredValue* v = Get(field, FieldKind::Choice);
        return v ? static_cast<int>(v->number) : fallback;
    }
    // Drops z. The leniency in Get goes one way: a field declared as Vector3 throws when it is
    // read here.
    Vec2 Vector2(std::string_view field, Vec2 fallback) const override {
        const AuthoredValue* v = Get(field, FieldKind::Vector2);
        return v ? v->vector.xy() : fallback;
    }
    Vec3 Vector3(std::string_view field, Vec3 fallback) const override {
        const AuthoredValue* v = Get(field, FieldKind::Vector3);
        return v ? v->vector : fallback;
    }
    Color ColorValue(std::string_view field, Color fallback) const override {
        const AuthoredValue* v = Get(field, FieldKind::Color);
        return v ? v->color : fallback;
    }
    Bounds Box(std::string_view field, Bounds fallback) const override {
        const AuthoredValue* v = Get(field, FieldKind::Box);
        return v ? v->box : fallback;
    }
    std::vector<Vec2> Points(std::string_view field) const override {
        const AuthoredValue* v = Get(field, FieldKind::Points);
        return v ? v->points : std::vector<Vec2>{};
    }
    // A field left out, an empty index list and an index of -1 all give nullptr, so the caller
    // cannot tell them apart.
    SceneObject* Object(std::string_view field) const override {
        const AuthoredValue* v = Get(field, FieldKind::Object);
        return v && !v->indices.empty() ? ObjectAt(v->indices.front()) : nullptr;
    }
    // Empty entries stay in the result as nullptr, so positions match the authored list: indices
    // {2, -1, 0} give {objects_[2], nullptr, objects_[0]}.
    std::vector<SceneObject*> Objects(std::string_view field) const override {
        std::vector<SceneObject*> out;
        if (const AuthoredValue* v = Get(field, FieldKind::Objects)) {
            out.reserve(v->indices.size());
            for (int i : v->indices) out.push_back(ObjectAt(i));
        }
        return out;
    }
    AnimationClipPtr Clip(std::string_view field) const override {
        const AuthoredValue* v = Get(field, FieldKind::Clip);
        return v && !v->clips.empty() ? v->clips.front() : nullptr;
    }
    std::vector<AnimationClipPtr> Clips(std::string_view field) const override {
        const AuthoredValue* v = Get(field, FieldKind::Clips);
        return v ? v->clips : std::vector<AnimationClipPtr>{};
    }

protected:
    // The component returned already exists, but if it comes later in the template its own author
    // function has not run yet, so its fields should not be relied on during authoring.
    Component* ComponentAt(std::string_view field) const override {
        const AuthoredValue* v = Get(field, FieldKind::Component);
        return v && !v->indices.empty() ? ComponentIndex(v->indices.front()) : nullptr;
    }
    std::vector<Component*> ComponentsAt(std::string_view field) const override {
        std::vector<Component*> out;
        if (const AuthoredValue* v = Get(field, FieldKind::Components)) {
            out.reserve(v->indices.size());
            for (int i : v->indices) out.push_back(ComponentIndex(i));
        }
        return out;
    }

private:
    // The first value with a matching name wins. Every value must have its `decl` set, as it is
    // followed without a check.
    const AuthoredValue* FindValue(std::string_view field) const {
        for (const AuthoredValue& v : component_.values) {
            if (v.decl->name == field) return &v;
        }
        return nullptr;
    }
    // Looks at the declaration before the value, so a mistaken name or kind throws even when the
    // file does not author the field. A nullptr result therefore means just one thing: registered,
    // but not authored.
    const AuthoredValue* Get(std::string_view field, FieldKind kind) const {
        bool known = false;
        for (const FieldDecl& decl : component_.type->fields) {
            if (decl.name != field) continue;
            known = true;
            // Vector2 and Vector3 are both read into a 3D vector; a 2D field may be read as 3D.
            const bool compatible =
                decl.kind == kind || (decl.kind == FieldKind::Vector2 && kind == FieldKind::Vector3);
            // Leaves the loop with `known` set, so the exception below speaks of the kind and not
            // of an unregistered field.
            if (!compatible) break;
            return FindValue(field);
        }
        throw std::logic_error(
            component_.typeName + "." + std::string(field) +
            (known ? " is read as another kind than it was registered with" : " is not a registered field"));
    }
    // Only negative indices are caught; any other must be below the list's size.
    SceneObject* ObjectAt(int i) const { return i < 0 ? nullptr : objects_[static_cast<size_t>(i)]; }
    Component* ComponentIndex(int i) const { return i < 0 ? nullptr : components_[static_cast<size_t>(i)]; }

    const TemplateComponent& component_;
    const std::vector<SceneObject*>& objects_;
    const std::vector<Component*>& components_;
};

}  // namespace

LevelTemplate::LevelTemplate(std::vector<TemplateObject> objects, std::vector<TemplateComponent> components,
                             bool isLevel)
    : objects_(std::move(objects)), components_(std::move(components)), isLevel_(isLevel) {}

// Needs at least one object, since the first is returned as the root of the new instance.
SceneObject& LevelTemplate::Build(Scene& scene, SceneObject* parent) const {
    std::vector<SceneObject*> built(objects_.size(), nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) {
        const TemplateObject& o = objects_[i];
        // A parent must stand before its children in the list, because its slot in `built` is null
        // until its turn. With parents {-1, 0, 0, 1}, object 3 is created under built[1]. The
        // caller's `parent` matters only for an object whose own index is -1; without one, that
        // object goes straight into the scene.
        SceneObject& object = o.parent >= 0 ? built[static_cast<size_t>(o.parent)]->CreateChild(o.name)
                              : parent      ? parent->CreateChild(o.name)
                                            : scene.CreateObject(o.name);
        object.transform().SetLocalPosition(o.position);
        object.transform().SetLocalRotation(o.rotation);
        object.transform().SetLocalScale(o.scale);
        // Children created after this inherit the hidden state, so setting it here is enough.
        if (!o.active) object.SetActive(false);
        built[i] = &object;
    }
    std::vector<Component*> components(components_.size(), nullptr);
    for (size_t i = 0; i < components_.size(); ++i) {
        const TemplateComponent& c = components_[i];
        SceneObject& owner = *built[static_cast<size_t>(c.object)];
        // A component without a registered type must carry `createBuiltin`, as calling an empty
        // std::function throws.
        Component& component = c.type ? c.type->create(owner) : c.createBuiltin(owner);
        // Done before the authoring pass, so an author function finds each component already in
        // its authored enabled state.
        if (!c.enabled) component.SetEnabled(false);
        components[i] = &component;
    }
    // Kept apart from the creation loop because a field may name a later component: if component 0
    // refers to component 5, that slot would still be nullptr while the first loop runs.
    for (size_t i = 0; i < components_.size(); ++i) {
        const TemplateComponent& c = components_[i];
        // Engine components were completed by createBuiltin, and BuildFields follows `type`
        // without a check.
        if (!c.type) continue;
        const BuildFields fields(c, built, components);
        c.type->author(*components[i], fields);
    }
    return *built.front();
}

}  // namespace engine
