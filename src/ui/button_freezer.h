// Blocks input on a fade group for a number of seconds of real time. Alpha and the interactable flag stay
// as they are: frozen controls look unchanged but ignore touches.
#pragma once

#include "platform/frame_loop.h"
#include "platform/scene.h"
#include "platform/ui.h"

class ButtonFreezer : public engine::Component {
public:
    /// Set by the template; only its blocks-input flag is switched.
    engine::Ref<engine::FadeGroup> _fadeGroup;

    /// Input passes through the group until `seconds` of real time have passed. A freeze does not stop an
    /// earlier one, so with two running, input returns when the earlier deadline passes.
    void Freeze(float seconds);
    /// Ends every freeze at once.
    void Unfreeze();

private:
    engine::Routine FreezeFor(float seconds);
};
