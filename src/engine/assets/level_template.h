// A level template as the level-file reader leaves it: a flat, pre-order list of scene objects and their
// components with every reference already turned into an index. Building it is two steps: create every
// object and component, then let each registered component read its authored fields (references resolve
// to the new instance's objects and components, so they may point anywhere in the file).
//
// Immutable once read, so one template may be built any number of times, from the main thread, while the
// loader's worker reads others.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/assets.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace engine {

/// One authored field value of a registered component, typed by its FieldDecl.
struct AuthoredValue {
    const FieldDecl* decl = nullptr;
    double number = 0.0;  // Number (as read), Integer, Bool, Choice
    std::string text;
    Vec3 vector;  // Vector2 and Vector3
    Color color;
    Bounds box;
    std::vector<Vec2> points;
    std::vector<int> indices;  // Object(s): object indices; Component(s): component indices; -1 is empty
    std::vector<AnimationClipPtr> clips;
};

struct TemplateObject {
    std::string name;
    int parent = -1;  // index of the parent in the template; -1 for the root
    Vec3 position;
    Quaternion rotation;
    Vec3 scale{1.f, 1.f, 1.f};
    bool active = true;
    std::string location;  // where the object is written in its file ("/root/children/1")
};

struct TemplateComponent {
    int object = 0;
    bool enabled = true;
    std::string typeName;
    std::string location;
    /// Engine components: the whole build in one step.
    std::function<Component&(SceneObject&)> createBuiltin;
    /// Game components: the registered type and its authored values.
    const ComponentType* type = nullptr;
    std::vector<AuthoredValue> values;
};

class LevelTemplate final : public Template {
public:
    LevelTemplate(std::vector<TemplateObject> objects, std::vector<TemplateComponent> components,
                  bool isLevel);

    SceneObject& Build(Scene& scene, SceneObject* parent) const override;

    const std::vector<TemplateObject>& Objects() const { return objects_; }
    const std::vector<TemplateComponent>& Components() const { return components_; }
    /// Whether the file declares a level (its checks apply) rather than a plain template.
    bool IsLevel() const { return isLevel_; }

private:
    std::vector<TemplateObject> objects_;
    std::vector<TemplateComponent> components_;
    bool isLevel_;
};

}  // namespace engine
