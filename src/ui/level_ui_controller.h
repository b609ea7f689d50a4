// The in-level HUD: the level caption, the next button offered after a win (through an interstitial where
// one is due to the next level), the veil that dims the change from one level to the next, and the hint
// button, which it initialises last.
//
// Per level: start (caption set, veil fading out), play, win (the next button shows after 1.5 s of game
// time, once the next level is preloaded), tap (button frozen for up to 7 s of real time, interstitial),
// close callback (level finished: veil shown, button hidden, the HUD's routines stopped), next level start.
#pragma once

#include <string>

#include "core/base_ui_controller.h"
#include "platform/frame_loop.h"
#include "platform/sdk.h"
#include "platform/ui.h"
#include "ui/alpha_image.h"
#include "ui/button_controller.h"
#include "ui/button_freezer.h"

class AdsController;
class DataManager;
class EventManager;

class LevelUiController final : public BaseUiController {
public:
    // Set by the template.
    EventManager* eventManager = nullptr;
    DataManager* dataManager = nullptr;
    AdsController* _adsController = nullptr;
    /// The localized strings of the caption.
    const engine::Sdk* sdk = nullptr;
    engine::Ref<engine::Text> levelNum;
    engine::Ref<ButtonController> nextButtonController;
    engine::Ref<ButtonFreezer> nextButtonFreezer;
    /// The hint button's controller, initialised at the end of Init; absent in a HUD without one.
    engine::Ref<BaseUiController> hintButtonController;
    engine::Ref<AlphaImage> alphaImage;
    /// The string id of the word before the level number.
    std::string localizationID_Level = "level_caption";

    void Init() override;

private:
    void ShowAdAndFinishLevel();
    void OnNextButtonClicked();
    void OnLevelWon();
    void SetLevelText();
    void AlphaImageState(bool state);
    void ShowVeil() { AlphaImageState(true); }
    void HideVeil() { AlphaImageState(false); }
    void HideNextButtonAtOnce();
    void StopRoutines() { StopAllRoutines(); }
    engine::Routine ShowNextButton();
};
