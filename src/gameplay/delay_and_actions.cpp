#include "gameplay/delay_and_actions.h"

#include "gameplay/animation_switcher.h"

void DelayAndActions::OnEnable() {
    if (delay != 0.f) {
        StartRoutine(ActAfterDelay());
    } else {
        Act();
    }
}

// The engine stops a component's routines when it is disabled or destroyed as well; stopping them here
// keeps the rule where the behaviour is.
void DelayAndActions::OnDisable() {
    StopAllRoutines();
}

void DelayAndActions::OnDestroy() {
    StopAllRoutines();
}

engine::Routine DelayAndActions::ActAfterDelay() {
    co_await engine::WaitSeconds{delay};
    Act();
}

void DelayAndActions::Act() {
    for (const auto& object : ObjectsToDisable) {
        if (object) object->SetActive(false);
    }
    for (const auto& object : ObjectsToEnable) {
        if (object) object->SetActive(true);
    }
    AnimationSwitcher::SwitchAnimation(AnimationComponentsToChange, ClipsToChange);
}
