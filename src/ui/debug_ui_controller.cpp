/*
 * Lets the slider and the arrows rewrite the level position in the data manager and then has
 * DebugFinishLevel act on it. The position is an index from 0 and a displayed number from 1, and
 * each handler keeps the number one above the index. SetSliderState copies the number back to the
 * slider and its text.
 */
#include "ui/debug_ui_controller.h"

#include <string>

#include "core/data_manager.h"
#include "core/event_manager.h"

void DebugUiController::Init() {
    sliderController->DragMoved.Subscribe<&DebugUiController::ChangeMainLevelNum>(*this);
    sliderController->DragEnded.Subscribe(*this, [this](float) { SetLevel(); });
    sliderController->SetMinValue(1.f);
    // The range is in displayed numbers, not indices: with 50 levels the slider runs from 1 to 50,
    // and 50 stands for index 49.
    sliderController->SetMaxValue(static_cast<float>(dataManager->LevelsCount));
    eventManager->levelEvents->OnLevelStarted.Subscribe<&DebugUiController::SetSliderState>(*this);
    eventManager->debugEvents->OnDebugClicked.Subscribe(*this, [this](bool) { OnDebugClicked(); });
    const engine::Ref<DebugUiController> self(this);
    leftButton->AddClickListener([self] {
        if (self) self->OnLeftClicked();
    });
    rightButton->AddClickListener([self] {
        if (self) self->OnRightClicked();
    });
}

void DebugUiController::OnEnable() {
    // The template's build enables the component before Init has given the slider its range.
    if (dataManager && sliderController) SetSliderState();
}

void DebugUiController::SetSliderState() {
    // While the content shows, a changed value comes back through ChangeMainLevelNum, which calls
    // this method again. The slider must therefore stay silent about an unchanged value, or the
    // calls would not end.
    sliderController->SetValue(static_cast<float>(dataManager->LevelShowNumber()));
    if (levelNumInSlider) levelNumInSlider->text = std::to_string(dataManager->LevelShowNumber());
}

void DebugUiController::SetLevel() {
    eventManager->levelEvents->DebugFinishLevel();
}

void DebugUiController::OnLeftClicked() {
    dataManager->SetLevelIndex(dataManager->LevelIndex() - 1);
    // Computed from the index as read back, since the data manager may not return the value it was
    // given.
    dataManager->SetLevelShowNumber(dataManager->LevelIndex() + 1);
    sliderController->SetValue(static_cast<float>(dataManager->LevelShowNumber()));
    eventManager->levelEvents->DebugFinishLevel();
}

void DebugUiController::OnRightClicked() {
    // With 50 levels, a step from index 49 makes it read 0; it is put back to 49 and the displayed
    // number stays 50.
    dataManager->SetLevelIndex(dataManager->LevelIndex() + 1);
    // Past the last level the index reads 0 again: stay on the last one.
    if (dataManager->LevelIndex() == 0) dataManager->SetLevelIndex(dataManager->LevelsCount - 1);
    dataManager->SetLevelShowNumber(dataManager->LevelIndex() + 1);
    sliderController->SetValue(static_cast<float>(dataManager->LevelShowNumber()));
    eventManager->levelEvents->DebugFinishLevel();
}

void DebugUiController::OnRestartClicked() {
    eventManager->levelEvents->DebugFinishLevel();
}

void DebugUiController::ChangeMainLevelNum(float num) {
    // Values set from code while the content is hidden must not change the level or reset the lap.
    if (!debugMenu || !debugMenu->ActiveInHierarchy()) return;
    dataManager->SetLevelShowNumber(static_cast<int32_t>(num));  // truncates towards zero
    dataManager->SetLevelIndex(dataManager->LevelShowNumber() - 1);
    dataManager->SetLap(0);
    // Snaps the slider to the whole number: dragged to 7.6, it goes to 7, with index 6.
    SetSliderState();
}

void DebugUiController::OnDebugClicked() {
    debugMenu->SetActive(!debugMenu->ActiveInHierarchy());
    if (!sdk) return;
    // The state is read again after the switch, because under an inactive parent the content stays
    // hidden and the banner should then show.
    if (debugMenu->ActiveInHierarchy()) {
        sdk->HideBanner();
    } else {
        sdk->ShowBanner();
    }
}
