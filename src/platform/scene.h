// The scene graph: scene objects with transforms and an active flag, components with lifecycle steps,
// safe references, templates, and named scenes loaded asynchronously.
//
// Lifecycle of a component, in the order the engine runs the steps:
//   OnCreate   when it is added (for a template: once the whole hierarchy is built, before Instantiate
//              returns), whether or not its object is active;
//   OnEnable   each time it becomes active and enabled (also right after OnCreate when it already is);
//   Start      once, before its first Update, in the frame's first-frame step (the frame after it was
//              created, or the first frame in which it is active and enabled);
//   Update     every frame while it is active and enabled, in creation order;
//   OnDisable  each time it stops being active and enabled, and before it is destroyed;
//   OnDestroy  when its destruction takes effect at the end of the frame.
// A component's frame routines stop when it is disabled or destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/math.h"

namespace engine {

class World;
class Scene;
class SceneObject;
class Component;

/// Base of everything that lives in a scene: it carries the token that safe references watch.
class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The token that expires when this object is freed.
    std::weak_ptr<const void> LifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

/// A reference to a scene object or component that may be held across frames: it reads as absent once
/// its target has been destroyed (from the end of the frame in which Destroy was called).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Object*>(target)->LifeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.Get()), life_(other.Get() ? other.Life() : std::weak_ptr<const void>{}) {}

    /// The target, or nullptr once it has been destroyed.
    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    const std::weak_ptr<const void>& Life() const { return life_; }

    /// Same target (both absent counts as the same).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

/// An affine map of 3D points: a 3x3 linear part (rotation and scale) and a translation.
struct Affine3 {
    float m[3][3] = {{1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}};
    Vec3 t;

    Vec3 Apply(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
    }
    /// Maps a point of the z = 0 plane and keeps x and y (the 2D queries of colliders).
    Vec2 Apply2D(Vec2 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + t.x, m[1][0] * p.x + m[1][1] * p.y + t.y};
    }
    Affine3 operator*(const Affine3& o) const;
    /// The inverse map; a singular linear part (a zero scale) maps everything to the origin.
    Affine3 Inverse() const;
    static Affine3 FromTRS(Vec3 translation, Quaternion rotation, Vec3 scale);
};

/// Position, rotation and scale relative to the parent. The world matrix is cached and recomputed only
/// after this transform or one of its ancestors changed.
class Transform {
public:
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion r);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    SceneObject* Parent() const;
    /// World-space position, rotation and scale composed through the parents.
    Vec3 Position() const { return LocalToWorld().t; }
    void SetPosition(Vec3 world);
    Quaternion Rotation() const;
    Vec3 LossyScale() const;
    /// Maps a point from this transform's local space to world space, and back.
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }
    // The clean case inline: collider queries go through these on every tested point.
    const Affine3& LocalToWorld() const {
        if (worldDirty_) RecomputeWorld();
        return localToWorld_;
    }
    const Affine3& WorldToLocal() const {
        if (worldDirty_ || inverseDirty_) RecomputeInverse();
        return worldToLocal_;
    }
    /// Changes whenever the world matrix of this transform may have changed (for caches of derived data).
    uint32_t Version() const { return version_; }

private:
    friend class SceneObject;
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    void Invalidate();
    void RecomputeWorld() const;
    void RecomputeInverse() const;

    SceneObject* owner_;
    Vec3 localPosition_;
    Quaternion localRotation_;
    Vec3 localScale_{1.f, 1.f, 1.f};
    mutable Affine3 localToWorld_;
    mutable Affine3 worldToLocal_;
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    uint32_t version_ = 0;
};

/// A node of the scene hierarchy. Owned by its scene (roots) or by its parent.
class SceneObject final : public Object {
public:
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Shows or hides this object and everything below it; enabled components are notified at once.
    void SetActive(bool active);

    SceneObject* Parent() const { return parent_; }
    /// Moves this object under `parent` (nullptr: a root of its scene), keeping its local transform.
    void SetParent(SceneObject* parent);
    std::span<const std::unique_ptr<SceneObject>> Children() const { return children_; }
    /// The child with this name, or a descendant by a path of names separated by '/'.
    SceneObject* Find(std::string_view path) const;
    /// A new, active child at the local origin.
    SceneObject& CreateChild(std::string name);

    Scene& GetScene() const { return *scene_; }
    World& GetWorld() const;
    bool IsDestroyPending() const { return destroyPending_; }

    /// Adds a component constructed from `args`. Outside a template build its OnCreate and OnEnable run
    /// before this returns; inside one they run when the build completes.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    /// The first component of type T on this object, or nullptr.
    template <class T>
    T* GetComponent() const;
    /// The first component of type T on this object or its descendants, depth-first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// Every component of type T on this object and its descendants, in hierarchy order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    std::span<const std::unique_ptr<Component>> Components() const { return components_; }

    SceneObject(Scene& scene, std::string name);  // use Scene::CreateObject or CreateChild
    ~SceneObject() override;

private:
    friend class World;
    friend class Scene;
    friend class Component;

    Component& Attach(std::unique_ptr<Component> component, bool hasUpdate);
    void UpdateActiveInHierarchy(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    Transform transform_;
    Scene* scene_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
};

/// A behaviour attached to a scene object. Derive from it and override the lifecycle steps you need.
class Component : public Object {
public:
    ~Component() override;

    SceneObject& Owner() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    World& GetWorld() const { return owner_->GetWorld(); }

    bool Enabled() const { return enabled_; }
    /// Enables or disables this component; OnEnable / OnDisable run at once when that changes its state.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabled_ && owner_->ActiveInHierarchy(); }
    bool IsDestroyPending() const { return destroyPending_ || owner_->IsDestroyPending(); }

    /// Starts a frame routine on this component; its first step runs before this returns. A component
    /// that is not active and enabled starts nothing (the routine is dropped unrun).
    void StartRoutine(Routine routine);
    /// Stops every routine running on this component, including the one that calls it.
    void StopAllRoutines();
    int RunningRoutineCount() const { return routineCount_; }

    // Lifecycle steps, called by the engine (see the top of this file).
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class World;
    friend class RoutineScheduler;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable ran and OnDisable has not run since
    bool destroyPending_ = false;
    bool hasUpdate_ = false;
    int routineCount_ = 0;
    size_t updateIndex_ = SIZE_MAX;  // position in the world's update list
};

/// Anything that builds a hierarchy into a scene: a parsed level file, a code-built UI screen.
class Template {
public:
    virtual ~Template() = default;
    /// Builds the hierarchy as a child of `parent` (a root of `scene` when null) and returns its root.
    /// Components added here get their OnCreate once the whole build is done.
    virtual SceneObject& Build(Scene& scene, SceneObject* parent) const = 0;
};

/// A template built by a function: the way code-authored screens and test fixtures are written.
class FunctionTemplate final : public Template {
public:
    using BuildFn = std::function<SceneObject&(Scene&, SceneObject*)>;
    explicit FunctionTemplate(BuildFn build) : build_(std::move(build)) {}
    SceneObject& Build(Scene& scene, SceneObject* parent) const override { return build_(scene, parent); }

private:
    BuildFn build_;
};

/// A named scene: it owns its root objects.
class Scene {
public:
    Scene(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    World& GetWorld() const { return *world_; }
    /// A new, active root object at the origin.
    SceneObject& CreateObject(std::string name);
    std::span<const std::unique_ptr<SceneObject>> Roots() const { return roots_; }
    /// The first root with this name, or a descendant by a path "Root/Child".
    SceneObject* Find(std::string_view path) const;

private:
    friend class SceneObject;
    friend class World;
    std::unique_ptr<SceneObject> DetachRoot(SceneObject& root);

    World* world_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

class Input;
class ErrorLog;
class Random;
class AudioDevice;
class AudioObserver;
class RoutineScheduler;
class TimerQueue;

/// How a scene is made: a function that fills the freshly created scene with its objects.
using SceneBuilder = std::function<void(Scene&)>;

/// The engine's world: the loaded scenes, object lifetime, templates, and the per-frame facilities
/// components reach through their scene object.
class World {
public:
    struct Facilities {
        Input* input = nullptr;
        ErrorLog* errorLog = nullptr;
        Random* random = nullptr;
        AudioDevice* audio = nullptr;  // none: audio sources play silently
    };

    explicit World(Facilities facilities);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    FrameTime& Time() { return time_; }
    const FrameTime& Time() const { return time_; }
    Input& GetInput() const { return *facilities_.input; }
    ErrorLog& Log() const { return *facilities_.errorLog; }
    Random& GetRandom() const { return *facilities_.random; }
    AudioDevice* Audio() const { return facilities_.audio; }
    /// Hears what every audio source starts, pauses and stops (automation); none by default.
    AudioObserver* GetAudioObserver() const { return audioObserver_; }
    void SetAudioObserver(AudioObserver* observer) { audioObserver_ = observer; }
    Timers& GetTimers();

    /// The screen (window or device) size in pixels; set by the backend.
    float ScreenWidth() const { return screenWidth_; }
    float ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(float width, float height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }

    // Scenes.
    /// Registers how the scene `name` is built.
    void RegisterScene(std::string name, SceneBuilder builder);
    /// Builds the scene `name` now, replacing every loaded scene (the first scene of a run).
    Scene& LoadScene(std::string_view name);
    /// Starts loading the scene `name` in single mode: the returned operation completes in the main-thread
    /// step of a later frame, when the new scene has replaced every loaded scene.
    AsyncOp LoadSceneAsync(std::string name);
    /// The scene that new objects go to by default: the most recently loaded one.
    Scene& ActiveScene();
    /// Keeps a root object alive across scene loads.
    void DontDestroyOnLoad(SceneObject& root);
    std::span<const std::unique_ptr<Scene>> Scenes() const { return scenes_; }

    // Objects.
    /// Instantiates a template under `parent` (a root of the active scene when null). Every OnCreate of
    /// the new components has run when this returns; their Start runs later, before their first Update.
    SceneObject& Instantiate(const Template& tmpl, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const Template& tmpl, Scene& scene);
    /// Destroys an object with its children, or a single component, at the end of the current frame.
    /// Until then they stay usable; Ref's to them read as absent from then on.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    // Frame steps, run by the engine's frame loop in this order.
    void RunStartSteps();
    void RunUpdateSteps();
    void RunRoutineStep();
    void RunMainThreadStep();
    void RunDeferredDestroys();
    /// Work that arrives from background threads and completes on the main thread (asset loads).
    /// `pump` runs at the start of the main-thread step.
    void AddMainThreadPump(std::function<void()> pump);

    RoutineScheduler& Scheduler() { return *scheduler_; }
    /// Number of live components (for tests and diagnostics).
    size_t ComponentCount() const;

    /// Number of frames a scene load takes before it is applied (default 1).
    void SetSceneLoadLatency(int frames) { sceneLoadLatency_ = frames; }

private:
    friend class SceneObject;
    friend class Component;
    friend class Scene;

    struct PendingSceneLoad {
        std::string name;
        AsyncOp op;
        int64_t requestedFrame;
    };

    SceneObject& Build(const Template& tmpl, Scene& scene, SceneObject* parent);
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    void OnComponentAdded(Component& c);
    void NotifyEnabledState(Component& c);
    void ApplySceneLoad(const std::string& name);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    Scene& PersistentScene();

    Facilities facilities_;
    AudioObserver* audioObserver_ = nullptr;
    FrameTime time_;
    std::unique_ptr<RoutineScheduler> scheduler_;
    std::unique_ptr<TimerQueue> timers_;
    std::vector<std::pair<std::string, SceneBuilder>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // persistent scene first once created
    Scene* persistent_ = nullptr;
    std::vector<PendingSceneLoad> pendingLoads_;
    int sceneLoadLatency_ = 1;
    float screenWidth_ = 720.f;
    float screenHeight_ = 1280.f;

    std::vector<Component*> updatables_;  // creation order; null entries are compacted at the end of a frame
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Component*> pendingCreate_;  // components added during a template build
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::function<void()>> pumps_;
    int buildDepth_ = 0;
    size_t liveComponents_ = 0;
    bool updatablesDirty_ = false;
};

// ---- template implementations ----

namespace detail {
template <class T>
constexpr bool OverridesUpdate() {
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
}
}  // namespace detail

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), detail::OverridesUpdate<T>());
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

}  // namespace engine
