// The hint button in the level HUD. From the third displayed level on it animates in one frame after the
// level starts, showing the hint count when the player owns hints and otherwise the advert offer; while a
// rewarded advert is awaited its video icon gives way to a turning loading circle. A click only raises
// LevelEvents.OnHintClicked (the hint manager pays or asks for the advert). A grant hides the button at
// once, a win animates it out, the level's finish hides it at once; it does not come back within a level
// once a hint was granted.
//
// The button takes touches only once its show has completed and stops only once its hide has completed:
// the fade group's flags follow `shown`, the transition effects' factors are the button's visibility.
#pragma once

#include <cstdint>
#include <vector>

#include "core/base_ui_controller.h"
#include "platform/frame_loop.h"
#include "platform/transition_effect.h"
#include "platform/ui.h"
#include "ui/button_controller.h"

class DataManager;
class EventManager;
class HintsService;

class HintButtonController final : public BaseUiController {
public:
    // Set by the template.
    /// Only its interactable and blocks-input flags are switched, never its alpha.
    engine::Ref<engine::FadeGroup> _fadeGroup;
    EventManager* eventManager = nullptr;
    DataManager* dataManager = nullptr;
    HintsService* _hintsService = nullptr;
    /// Shown while the balance is 0: the advert offer.
    engine::Ref<engine::SceneObject> defaultView;
    /// Shown while the balance is above 0.
    engine::Ref<engine::SceneObject> hintsCountView;
    /// Hidden while an advert is awaited.
    engine::Ref<engine::SceneObject> videoIcon;
    /// Shown while an advert is awaited.
    engine::Ref<engine::SceneObject> loadingCircleAnim;
    engine::Ref<ButtonController> hintButton;
    /// Their factors are the button's visibility: 0 hidden, 1 shown.
    std::vector<engine::Ref<engine::TransitionEffect>> _transitionEffects;
    /// True once a show has completed, false once a hide has completed.
    bool shown = false;

    /// Called once by the level HUD's Init, as its last step.
    void Init() override;

private:
    void OnHintButtonClicked();
    void StartWaitingForAd();
    void EndWaitingForAd();
    void CheckToShowHintButton();
    void UpdateView();
    void OnHintsCountUpdated(int32_t) { UpdateView(); }
    void Hide();
    void HideAtOnce() { SetStateWithNoAnim(false); }
    void OnLevelFinished();
    void SetStateWithNoAnim(bool state);
    engine::Routine Show();
    engine::Routine ShowHideHintButtonAnim(bool show);
};
