// Puts an image on screen at alpha 0.8 at once, or fades it out by 0.1 per frame.
#pragma once

#include "platform/frame_loop.h"
#include "platform/scene.h"
#include "platform/ui.h"

class AlphaImage : public engine::Component {
public:
    /// Set by the template: the image that is shown and faded.
    engine::Ref<engine::Image> image;

    /// The routine, not started: the caller starts it on a component of its own. Shown: the image is
    /// enabled at alpha 0.8 in the first step. Hidden: alpha falls by 0.1 per frame while above 0.1, then
    /// it is set to 0 and the image disabled.
    engine::Routine AlphaImageAnim(bool state);
};
