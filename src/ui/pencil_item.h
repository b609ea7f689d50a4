// One entry of the pencil menu: the skin it stands for and the parts of the entry the pencil selection
// switches (chosen frame, lock overlay, advert icon, loading circle). A data holder; the selection's logic
// reads and switches it. The pencil that follows the finger takes its skin when the entry is chosen.
#pragma once

#include "levels/pencil_config.h"
#include "platform/scene.h"
#include "platform/ui.h"

class ButtonController;

class PencilItem final : public engine::Component {
public:
    /// Its object is active only on the chosen pencil's entry.
    engine::Ref<engine::Image> chosenFrame;
    engine::Ref<ButtonController> button;
    /// Active while the pencil is locked.
    engine::Ref<engine::SceneObject> closedPencilUi;
    /// The advert icon of a locked pencil.
    engine::Ref<engine::SceneObject> videoIcon;
    /// Shown while the advert for this pencil is being fetched.
    engine::Ref<engine::SceneObject> loadingCircle;
    /// The skin this entry stands for: one of ConfigManager::pencilConfigs, which outlive every entry.
    PencilConfig* pencilConfig = nullptr;
};
