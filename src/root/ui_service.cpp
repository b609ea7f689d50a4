#include "root/ui_service.h"

#include "core/base_ui_controller.h"
#include "platform/system.h"

void UiService::Init() {
    for (const engine::Template* tmpl : uiControllers) {
        engine::SceneObject& root = world.Instantiate(*tmpl);
        // The controller sits on the template's root; its creation step has run by now.
        if (auto* controller = root.GetComponent<BaseUiController>()) {
            controller->Init();
        } else {
            world.Log().Error("UI template '" + root.Name() + "' has no UI controller on its root");
        }
    }
}
