// The base of every panel that fades in and out: it owns one fade group and supplies the fade routine.
#pragma once

#include <functional>

#include "platform/frame_loop.h"
#include "platform/scene.h"
#include "platform/ui.h"

class BaseShowHideUi : public engine::Component {
public:
    /// The panel's fade group, set by its template.
    engine::Ref<engine::FadeGroup> _fadeGroup;

    /// The fade routine, not started: a derived panel starts it on itself, so that stopping the panel's
    /// routines stops the fade. `showTime` is the alpha added per frame when showing and `hideTime` the alpha
    /// removed per frame when hiding (per-frame steps, not durations); only the one for `show`'s direction
    /// is used. A showing panel blocks input from its first step and takes input once fully opaque; a hiding
    /// one stays interactable until its alpha reaches 0. `callback` runs one frame after the end value is
    /// set.
    engine::Routine ShowHideFadeGroup(bool show, std::function<void()> callback, float showTime,
                                      float hideTime);
};
