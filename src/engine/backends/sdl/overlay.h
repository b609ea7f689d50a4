// Something the desktop backend draws over the game and that may take the pointer before the game sees
// it (the advert panel).
#pragma once

#include "engine/backends/sdl/pointer_queue.h"

namespace engine {

class SceneRenderer;

class Overlay {
public:
    virtual ~Overlay() = default;
    /// Whether it takes the pointer this frame; while it does, and until a hold it took lifts, the game
    /// sees the pointer up.
    virtual bool CapturesPointer() const = 0;
    /// The pointer of this frame, while captured; `pressed` in the frame it went down.
    virtual void OnPointer(PointerState state, bool pressed) = 0;
    /// Draws over the scene, in screen pixels of `width` x `height`.
    virtual void Draw(SceneRenderer& renderer, float width, float height) = 0;
};

}  // namespace engine
