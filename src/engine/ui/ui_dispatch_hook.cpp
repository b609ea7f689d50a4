/*
 * Hooks UI dispatch into the loop; `world` is captured by reference and must outlive the hook.
 */
#include "engine/ui/ui_dispatch_hook.h"

#include "platform/ui.h"

namespace engine {

void RegisterUiDispatch(FrameLoop& loop, World& world) {
    loop.AddFrameBeginHook(FramePhase::Dispatch, [&world] { DispatchUiInput(world); });
}

}  // namespace engine
