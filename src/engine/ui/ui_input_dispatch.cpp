// The dispatch step. It costs nothing in frames without a press or a release, which are nearly all of
// them; only then does it look for the dispatcher and walk the UI.
#include <string>
#include <vector>

#include "engine/core/safe_call.h"
#include "engine/ui/pointer_target.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace engine {

namespace {

UiInputDispatcher* FindDispatcher(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return nullptr;
    if (auto* d = object.GetComponent<UiInputDispatcher>(); d && d->Enabled()) return d;
    for (const auto& child : object.Children()) {
        if (UiInputDispatcher* d = FindDispatcher(*child)) return d;
    }
    return nullptr;
}

UiInputDispatcher* FindDispatcher(const World& world) {
    for (const auto& scene : world.Scenes()) {
        for (const auto& root : scene->Roots()) {
            if (UiInputDispatcher* d = FindDispatcher(*root)) return d;
        }
    }
    return nullptr;
}

}  // namespace

void DispatchUiInput(World& world) {
    const Input& input = world.GetInput();
    if (!input.GetPointerDown() && !input.GetPointerUp()) return;
    UiInputDispatcher* dispatcher = FindDispatcher(world);
    if (!dispatcher) return;

    // A release goes to the pressed handlers wherever the pointer is now; a press whose release was never
    // seen (no dispatcher at that moment) is ended before a new one begins, without a click.
    if (!dispatcher->pressed_.empty()) {
        std::vector<UiInputDispatcher::Pressed> pressed;
        pressed.swap(dispatcher->pressed_);
        // Whether the release is over the pressed object is decided before any handler hears it, on the
        // screen as the player saw it.
        SceneObject* pressedTarget = dispatcher->pressedTarget_.Get();
        dispatcher->pressedTarget_ = nullptr;
        const bool overPressed = input.GetPointerUp() && pressedTarget &&
                                 PointerTargetOf(HitTest(world, input.PointerPosition())) == pressedTarget;
        for (const auto& p : pressed) {
            Component* c = p.component.Get();
            if (!c) continue;  // destroyed since the press
            SafeCall(world.Log(), "OnPointerUp of '" + c->Owner().Name() + "'",
                     [&] { p.handler->OnPointerUp(); });
        }
        if (overPressed) {
            for (const auto& p : pressed) {
                Component* c = p.component.Get();
                if (!c || !c->IsActiveAndEnabled()) continue;
                SafeCall(world.Log(), "OnPointerClick of '" + c->Owner().Name() + "'",
                         [&] { p.handler->OnPointerClick(); });
            }
        }
    }
    if (!input.GetPointerDown()) return;

    SceneObject* target = PointerTargetOf(HitTest(world, input.PointerPosition()));
    if (!target) return;
    std::vector<UiInputDispatcher::Pressed> handlers;
    for (const auto& [component, handler] : PointerHandlersOn(*target))
        handlers.push_back({Ref<Component>(component), handler});
    dispatcher->pressedTarget_ = target;
    for (const auto& p : handlers) {
        // Checked again here: a handler may destroy or disable another one of the same press.
        Component* c = p.component.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        dispatcher->pressed_.push_back(p);
        SafeCall(world.Log(), "OnPointerDown of '" + c->Owner().Name() + "'",
                 [&] { p.handler->OnPointerDown(); });
    }
}

}  // namespace engine
