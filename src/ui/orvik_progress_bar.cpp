#include "ui/orvik_progress_bar.h"

#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/localization_style_config.h"
#include "levels/config_manager.h"

void OrvikProgressBar::OnCreate() {
    // The overlay stays on screen while the loading scene is replaced by the scene "Game".
    GetWorld().DontDestroyOnLoad(Owner());
    // Not waited for: a load started meanwhile waits for it.
    if (assets) (void)assets->Initialize();
    configManager->SetLocalizationStyle();
    // The level events exist only once the hub is initialised, at the end of start-up.
    eventManager->OnGameLoaded.Subscribe<&OrvikProgressBar::OnGameLoaded>(*this);
}

void OrvikProgressBar::Start() {
    if (loadingText && sdk && sdk->HasLocalizedString(loadingTextId))
        loadingText->text = sdk->LocalizedString(loadingTextId);
    SetStyle();
}

void OrvikProgressBar::SetStyle() {
    if (!loadingText) return;
    const LocalizationStyleConfig& style = dataManager->LocalizationConfig();
    loadingText->font = style.fontAsset;
    loadingText->material = style.loadingMat;
}

void OrvikProgressBar::OnGameLoaded() {
    eventManager->levelEvents->OnLevelStarted.Subscribe<&OrvikProgressBar::HideLogoUi>(*this);
}

void OrvikProgressBar::HideLogoUi() {
    // Once: a later level start neither restarts the fade nor finds the overlay.
    eventManager->levelEvents->OnLevelStarted.Unsubscribe<&OrvikProgressBar::HideLogoUi>(*this);
    StartRoutine(AlphaImageAnim());
}

engine::Routine OrvikProgressBar::AlphaImageAnim() {
    // From 1 the tenth subtraction leaves a value just below 0 in 32-bit floats: ten frames.
    while (_fadeGroup && _fadeGroup->alpha > 0.f) {
        _fadeGroup->alpha -= 0.1f;
        co_await engine::NextFrame{};
    }
    GetWorld().Destroy(Owner());
    co_await engine::NextFrame{};
}
