/*
 * Maintains the tree of scene objects, in which a parent owns its children and a scene its roots.
 * Reparenting moves that ownership between lists, then brings the scene pointer, transform and
 * active state up to date. Activation flows down the tree and reaches components through
 * World::NotifyEnabledState, which decides on OnEnable or OnDisable. Routines started on a
 * component are handed to the world's scheduler.
 */
#include <algorithm>

#include "engine/routines/routine_scheduler.h"
#include "platform/scene.h"
#include "platform/system.h"

namespace engine {

// ---- SceneObject ----

SceneObject::SceneObject(Scene& scene, std::string name)
    : name_(std::move(name)), transform_(*this), scene_(&scene) {}

SceneObject::~SceneObject() = default;

World& SceneObject::GetWorld() const {
    return scene_->GetWorld();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An object that is itself switched off stays inactive whatever its parent does, so the walk
    // skips its whole subtree.
    if (now == activeInHierarchy_) return;
    // Stored before the notifications, since NotifyEnabledState reads it to choose the handler.
    activeInHierarchy_ = now;
    World& world = GetWorld();
    // Handlers may add components or children; index loops see a consistent prefix.
    for (size_t i = 0; i < components_.size(); ++i) world.NotifyEnabledState(*components_[i]);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::make_unique<SceneObject>(*scene_, std::move(name));
    child->parent_ = this;
    // Copied directly, as the new object has no components or children to notify.
    child->activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(child));
    return *children_.back();
}

namespace {
void SetSceneRecursive(SceneObject& object, Scene& scene, auto& setter) {
    setter(object, scene);
    for (const auto& child : object.Children()) SetSceneRecursive(*child, scene, setter);
}
}  // namespace

void SceneObject::SetParent(SceneObject* parent) {
    if (parent == parent_) return;
    // Checked before anything is detached, so a refused call changes nothing. With A over B over
    // C, A.SetParent(&C) walks C, B, A and returns.
    for (SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // Owns the object while it is in neither list; erasing its slot would otherwise free it during
    // this call.
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = scene_->DetachRoot(*this);
    }
    parent_ = parent;
    // With no new parent the object becomes a root of the scene it is already in.
    Scene& target = parent ? *parent->scene_ : *scene_;
    if (&target != scene_) {
        auto setter = [](SceneObject& o, Scene& s) { o.scene_ = &s; };
        SetSceneRecursive(*this, target, setter);
    }
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        target.roots_.push_back(std::move(self));
    }
    // The local values are kept, so the object moves in the world with its new parent.
    transform_.Invalidate();
    // Comes last because it can run OnEnable and OnDisable, which must find the new links in
    // place.
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name_ != head) continue;
        if (slash == std::string_view::npos) return child.get();
        // A miss below one child does not end the search: for "A/B" with two children named A, the
        // second is tried when the first has no B.
        if (SceneObject* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component, bool hasUpdate) {
    // Owner and update flag must be set before OnComponentAdded, which reads both and, outside a
    // build, runs OnCreate at once.
    component->owner_ = this;
    component->hasUpdate_ = hasUpdate;
    components_.push_back(std::move(component));
    // Refers to the component rather than its slot, so it survives growth of the vector when
    // OnCreate attaches more.
    Component& c = *components_.back();
    GetWorld().OnComponentAdded(c);
    return c;
}

// ---- Component ----

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GetWorld().NotifyEnabledState(*this);
}

void Component::StartRoutine(Routine routine) {
    World& world = GetWorld();
    // Routines are stopped on the change to disabled, so one started while already inactive would
    // miss that stop.
    if (!IsActiveAndEnabled() || IsDestroyPending()) {
        world.Log().Error("a routine cannot start on '" + owner_->Name() + "': its component is not active");
        return;
    }
    world.Scheduler().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    GetWorld().Scheduler().StopAll(*this);
}

// ---- Scene ----

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name) {
    roots_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    return *roots_.back();
}

SceneObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Hands ownership to the caller, so dropping the result frees the object. Gives null when the
// object is not a root of this scene.
std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

}  // namespace engine
