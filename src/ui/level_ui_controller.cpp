#include "ui/level_ui_controller.h"

#include "core/data_manager.h"
#include "core/event_manager.h"
#include "services/ads_controller.h"
#include "services/orvik_placements.h"

namespace {
/// Real seconds the next button ignores touches after a tap, while the advert starts.
constexpr float kNextButtonFreezeSeconds = 7.f;
constexpr float kNextButtonDelaySeconds = 1.5f;
}  // namespace

void LevelUiController::Init() {
    LevelEvents& levels = *eventManager->levelEvents;
    if (nextButtonController) {
        nextButtonController->OnClicked.Subscribe<&LevelUiController::ShowAdAndFinishLevel>(*this);
    }
    levels.OnLevelStarted.Subscribe<&LevelUiController::SetLevelText>(*this);
    levels.OnLevelWon.Subscribe<&LevelUiController::OnLevelWon>(*this);
    // On a finish, in this order: the veil comes up, the next button goes at once, the routines stop (the
    // pending next-button routine among them; the veil's show has done its visible work already).
    levels.OnLevelFinished.Subscribe<&LevelUiController::ShowVeil>(*this);
    levels.OnLevelFinished.Subscribe<&LevelUiController::HideNextButtonAtOnce>(*this);
    levels.OnLevelFinished.Subscribe<&LevelUiController::StopRoutines>(*this);
    levels.OnLevelStarted.Subscribe<&LevelUiController::HideVeil>(*this);
    HideNextButtonAtOnce();
    // Last: the hint button's handlers follow the HUD's own.
    if (hintButtonController) hintButtonController->Init();
}

void LevelUiController::HideNextButtonAtOnce() {
    if (nextButtonController) nextButtonController->SetStateWithNoAnim(false);
}

void LevelUiController::SetLevelText() {
    if (!levelNum) return;
    const std::string word = sdk ? sdk->LocalizedString(localizationID_Level) : std::string();
    levelNum->text = word + " " + std::to_string(dataManager->LevelShowNumber());
}

void LevelUiController::OnLevelWon() {
    StartRoutine(ShowNextButton());
}

engine::Routine LevelUiController::ShowNextButton() {
    co_await engine::WaitSeconds{kNextButtonDelaySeconds};
    while (!dataManager->HasLevelToInstantiate) co_await engine::NextFrame{};
    if (nextButtonController) nextButtonController->Show();
}

void LevelUiController::ShowAdAndFinishLevel() {
    if (nextButtonFreezer) nextButtonFreezer->Freeze(kNextButtonFreezeSeconds);
    _adsController->ShowInterstitial(OrvikInterstitial::AFTER_LEVEL,
                                     [self = engine::Ref<LevelUiController>(this)] {
                                         if (self) self->OnNextButtonClicked();
                                     });
}

void LevelUiController::OnNextButtonClicked() {
    if (nextButtonController) nextButtonController->Hide();
    if (nextButtonFreezer) nextButtonFreezer->Unfreeze();
    eventManager->levelEvents->FinishLevel();
}

void LevelUiController::AlphaImageState(bool state) {
    if (alphaImage) StartRoutine(alphaImage->AlphaImageAnim(state));
}
