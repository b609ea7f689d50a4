// The debug panel of the level HUD: a level slider with the displayed number and a step back and forward.
// Its content is hidden until the settings menu's debug toggle shows it (each toggle flips it); while it
// shows, the SDK's banner is hidden. Moving the slider picks a displayed level number (nothing loads yet);
// releasing it loads that level; the arrows step one level and load it at once, without wrapping.
//
// The slider reports values set from code as well, so a level start (or an arrow) that changes the
// number while the content shows sets the same level again and resets the lap to 0.
#pragma once

#include "core/base_ui_controller.h"
#include "platform/scene.h"
#include "platform/sdk.h"
#include "platform/ui.h"
#include "ui/slider_controller.h"

class DataManager;
class EventManager;

class DebugUiController final : public BaseUiController {
public:
    // Set by the template.
    EventManager* eventManager = nullptr;
    DataManager* dataManager = nullptr;
    engine::Ref<SliderController> sliderController;
    engine::Ref<engine::Text> levelNumInSlider;
    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Button> rightButton;
    engine::Ref<engine::SceneObject> debugMenu;
    /// Hides and shows the banner advert.
    engine::Sdk* sdk = nullptr;

    /// Called once by the level HUD's Init.
    void Init() override;
    void OnEnable() override;

private:
    void SetSliderState();
    void SetLevel();
    void OnLeftClicked();
    void OnRightClicked();
    void OnRestartClicked();
    void ChangeMainLevelNum(float num);
    void OnDebugClicked();
};
