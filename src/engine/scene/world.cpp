// Object lifetime, scene loading and the frame steps of the world.
#include <algorithm>
#include <utility>

#include "engine/core/safe_call.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/routines/timer_queue.h"
#include "platform/scene.h"

namespace engine {

namespace {
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
}

World::World(Facilities facilities)
    : facilities_(facilities),
      scheduler_(std::make_unique<RoutineScheduler>(time_, *facilities.errorLog)),
      timers_(std::make_unique<TimerQueue>(time_, *facilities.errorLog)) {}

World::~World() {
    // Components get their OnDisable / OnDestroy and lose their routines before anything is freed, so no
    // routine frame outlives the component it runs on.
    for (auto& scene : scenes_) {
        while (!scene->roots_.empty()) DestroyNow(*scene->roots_.back());
    }
    scenes_.clear();
}

Timers& World::GetTimers() {
    return *timers_;
}

size_t World::ComponentCount() const {
    return liveComponents_;
}

// ---- components ----

void World::OnComponentAdded(Component& c) {
    ++liveComponents_;
    if (c.hasUpdate_) {
        c.updateIndex_ = updatables_.size();
        updatables_.push_back(&c);
    }
    if (buildDepth_ > 0) {
        pendingCreate_.push_back(&c);
        return;
    }
    c.created_ = true;
    SafeCall(Log(), "OnCreate of '" + c.Owner().Name() + "'", [&] { c.OnCreate(); });
    NotifyEnabledState(c);
}

void World::EndBuild() {
    if (--buildDepth_ > 0) return;
    std::vector<Component*> created;
    created.swap(pendingCreate_);
    for (Component* c : created) {
        c->created_ = true;
        SafeCall(Log(), "OnCreate of '" + c->Owner().Name() + "'", [&] { c->OnCreate(); });
    }
    for (Component* c : created) NotifyEnabledState(*c);
}

void World::NotifyEnabledState(Component& c) {
    const bool should = c.created_ && c.enabled_ && c.owner_->ActiveInHierarchy() && !c.destroyPending_;
    if (should && !c.enabledNotified_) {
        c.enabledNotified_ = true;
        if (!c.started_) pendingStart_.emplace_back(&c);
        SafeCallOn(Log(), "OnEnable", c.Owner().Name(), [&] { c.OnEnable(); });
    } else if (!should && c.enabledNotified_) {
        c.enabledNotified_ = false;
        scheduler_->StopAll(c);
        SafeCallOn(Log(), "OnDisable", c.Owner().Name(), [&] { c.OnDisable(); });
    }
}

// ---- templates ----

SceneObject& World::Instantiate(const Template& tmpl, SceneObject* parent) {
    return parent ? Build(tmpl, parent->GetScene(), parent) : Build(tmpl, ActiveScene(), nullptr);
}

SceneObject& World::Instantiate(const Template& tmpl, Scene& scene) {
    return Build(tmpl, scene, nullptr);
}

SceneObject& World::Build(const Template& tmpl, Scene& scene, SceneObject* parent) {
    // Creation steps wait for the whole hierarchy, so references inside the template resolve first.
    BeginBuild();
    SceneObject* root = nullptr;
    try {
        root = &tmpl.Build(scene, parent);
    } catch (...) {
        EndBuild();
        throw;
    }
    EndBuild();
    return *root;
}

// ---- destruction ----

void World::Destroy(SceneObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyObjects_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    destroyComponents_.emplace_back(&component);
}

void World::RunDeferredDestroys() {
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents_);
        for (auto& ref : components) {
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(destroyObjects_);
        for (auto& ref : objects) {
            if (SceneObject* o = ref.Get()) DestroyNow(*o);
        }
    }
    if (updatablesDirty_) {
        size_t out = 0;
        for (Component* c : updatables_) {
            if (!c) continue;
            c->updateIndex_ = out;
            updatables_[out++] = c;
        }
        updatables_.resize(out);
        updatablesDirty_ = false;
    }
    std::erase_if(pendingStart_, [](const Ref<Component>& r) { return !r; });
}

void World::DestroyComponentNow(Component& c) {
    c.destroyPending_ = true;
    NotifyEnabledState(c);  // OnDisable when it was enabled
    scheduler_->StopAll(c);
    if (c.created_) SafeCall(Log(), "OnDestroy of '" + c.Owner().Name() + "'", [&] { c.OnDestroy(); });
    scheduler_->StopAll(c);  // OnDestroy may have started one
    if (c.updateIndex_ != SIZE_MAX) {
        updatables_[c.updateIndex_] = nullptr;
        updatablesDirty_ = true;
    }
    --liveComponents_;
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyNow(SceneObject& object) {
    // Children first, so every component sees its ancestors alive in OnDisable / OnDestroy.
    // A component's OnDisable / OnDestroy may add children or components to this object: take those too,
    // or they would be freed below without their lifecycle and left in the update list.
    object.destroyPending_ = true;
    while (!object.children_.empty() || !object.components_.empty()) {
        if (!object.children_.empty()) {
            DestroyNow(*object.children_.back());
        } else {
            DestroyComponentNow(*object.components_.back());
        }
    }
    std::unique_ptr<SceneObject> owned;
    if (SceneObject* parent = object.parent_) {
        auto& siblings = parent->children_;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
        if (it != siblings.end()) {
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else {
        owned = object.scene_->DetachRoot(object);
    }
    // `owned` frees the object here; its life token expires with it.
}

// ---- scenes ----

void World::RegisterScene(std::string name, SceneBuilder builder) {
    for (auto& [n, b] : builders_) {
        if (n == name) {
            b = std::move(builder);
            return;
        }
    }
    builders_.emplace_back(std::move(name), std::move(builder));
}

Scene& World::PersistentScene() {
    if (!persistent_) {
        scenes_.insert(scenes_.begin(), std::make_unique<Scene>(*this, kPersistentSceneName));
        persistent_ = scenes_.front().get();
    }
    return *persistent_;
}

Scene& World::ActiveScene() {
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
        if (it->get() != persistent_) return **it;
    }
    scenes_.push_back(std::make_unique<Scene>(*this, "Untitled"));
    return *scenes_.back();
}

void World::DontDestroyOnLoad(SceneObject& root) {
    if (root.Parent() != nullptr || &root.GetScene() == persistent_) return;
    Scene& target = PersistentScene();
    std::unique_ptr<SceneObject> owned = root.scene_->DetachRoot(root);
    auto setter = [](SceneObject& o, Scene& s) { o.scene_ = &s; };
    std::vector<SceneObject*> stack{owned.get()};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        setter(*o, target);
        for (const auto& c : o->children_) stack.push_back(c.get());
    }
    target.roots_.push_back(std::move(owned));
}

void World::ApplySceneLoad(const std::string& name) {
    auto builder =
        std::find_if(builders_.begin(), builders_.end(), [&](const auto& b) { return b.first == name; });
    if (builder == builders_.end()) {
        Log().Error("scene '" + name + "' is not registered; nothing was loaded");
        return;
    }
    // Single mode: every loaded scene but the persistent one goes away.
    for (auto& scene : scenes_) {
        if (scene.get() == persistent_) continue;
        while (!scene->roots_.empty()) DestroyNow(*scene->roots_.back());
    }
    std::erase_if(scenes_, [&](const auto& s) { return s.get() != persistent_; });
    scenes_.push_back(std::make_unique<Scene>(*this, name));
    Scene& scene = *scenes_.back();
    BeginBuild();
    SafeCall(Log(), "building scene '" + name + "'", [&] { builder->second(scene); });
    EndBuild();
}

Scene& World::LoadScene(std::string_view name) {
    ApplySceneLoad(std::string(name));
    return ActiveScene();
}

AsyncOp World::LoadSceneAsync(std::string name) {
    AsyncOp op = AsyncOp::Pending();
    pendingLoads_.push_back(PendingSceneLoad{std::move(name), op, time_.FrameCount()});
    return op;
}

// ---- frame steps ----

void World::RunStartSteps() {
    // Components enabled by a Start get theirs in the same step (the list grows while it is walked).
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].Get();
        if (!c || c->started_ || !c->IsActiveAndEnabled() || c->destroyPending_) continue;
        c->started_ = true;
        SafeCall(Log(), "Start of '" + c->Owner().Name() + "'", [&] { c->Start(); });
    }
    // What stayed unstarted was disabled again before its Start; enabling it re-queues it.
    pendingStart_.clear();
}

void World::RunUpdateSteps() {
    // Components created during this step run from the next frame on (they are not started yet).
    const size_t count = updatables_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updatables_[i];
        if (!c || !c->started_ || !c->enabledNotified_) continue;
        try {
            c->Update();
        } catch (const std::exception& ex) {
            Log().Error("Update of '" + c->Owner().Name() + "' failed: " + ex.what());
        }
    }
}

void World::RunRoutineStep() {
    scheduler_->ResumeDue();
    timers_->FireDue();
}

void World::AddMainThreadPump(std::function<void()> pump) {
    pumps_.push_back(std::move(pump));
}

void World::RunMainThreadStep() {
    for (auto& pump : pumps_) pump();
    if (!pendingLoads_.empty()) {
        std::vector<PendingSceneLoad> due;
        std::erase_if(pendingLoads_, [&](PendingSceneLoad& p) {
            if (time_.FrameCount() - p.requestedFrame < sceneLoadLatency_) return false;
            due.push_back(std::move(p));
            return true;
        });
        for (auto& load : due) {
            ApplySceneLoad(load.name);
            load.op.MarkDone();
        }
    }
    scheduler_->ResumeCompletedOperations();
}

}  // namespace engine
