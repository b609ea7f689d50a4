#include "ui/settings_ui_controller.h"

#include "core/data_manager.h"
#include "core/event_manager.h"
#include "platform/render.h"

namespace {
/// Units the column moves per frame, and the room each counted button takes in it.
constexpr float kSlideStep = 60.f;
constexpr int kButtonRoom = 200;
constexpr float kDegreesPerFrame = 20.f;
}  // namespace

void SettingsUiController::Init() {
    _opened = false;
    SettingsUiControllerStatic = this;
    if (m_soundButton) m_soundButton->OnClicked.Subscribe<&SettingsUiController::ToggleSound>(*this);
    if (m_musicButton) m_musicButton->OnClicked.Subscribe<&SettingsUiController::ToggleMusic>(*this);
    if (m_vibroButton) m_vibroButton->OnClicked.Subscribe<&SettingsUiController::ToggleVibro>(*this);
    if (m_debugButton) m_debugButton->OnClicked.Subscribe<&SettingsUiController::ToggleDebug>(*this);
    if (m_gdprButton) m_gdprButton->OnClicked.Subscribe<&SettingsUiController::RevokeGdpr>(*this);
    if (m_settingsButton) m_settingsButton->OnClicked.Subscribe<&SettingsUiController::SlideAnim>(*this);
    m_eventManager->levelEvents->OnLevelFinished.Subscribe<&SettingsUiController::CloseOnLevelFinished>(
        *this);
    UpdateIcons();
    // Counted after UpdateIcons: the consent button counts only where it is shown.
    _numObjectsInGroup =
        static_cast<int>(m_buttonGroup->Owner().GetComponentsInChildren<ButtonController>().size());
    _startGroupPos = m_buttonGroup->anchoredPosition.y;  // the column is closed now
    _openedGroupPos = _startGroupPos - static_cast<float>(kButtonRoom * _numObjectsInGroup) - 50.f;
}

void SettingsUiController::UpdateIcons() {
    m_soundButton->SetOnOffState(m_dataManager->IsSoundOn());
    m_vibroButton->SetOnOffState(m_dataManager->IsVibroOn());
    m_musicButton->SetOnOffState(m_dataManager->IsMusicOn());
    // Decided once: an SDK with no answer yet leaves the button hidden for the run.
    const bool consentApplies = sdk && sdk->ConsentApplies() == engine::ConsentApplicability::Yes;
    m_gdprButton->Owner().SetActive(consentApplies);
}

void SettingsUiController::ToggleSound() {
    m_dataManager->SetIsSoundOn(!m_dataManager->IsSoundOn());
    m_soundButton->SetOnOffState(m_dataManager->IsSoundOn());
}

void SettingsUiController::ToggleMusic() {
    m_dataManager->SetIsMusicOn(!m_dataManager->IsMusicOn());
    m_musicButton->SetOnOffState(m_dataManager->IsMusicOn());
}

void SettingsUiController::ToggleVibro() {
    m_dataManager->SetIsVibroOn(!m_dataManager->IsVibroOn());
    m_vibroButton->SetOnOffState(m_dataManager->IsVibroOn());
}

void SettingsUiController::ToggleDebug() {
    isDebugEnabled = !isDebugEnabled;
    m_eventManager->debugEvents->OnDebugClicked.Raise(isDebugEnabled);
}

void SettingsUiController::RevokeGdpr() {
    if (sdk) sdk->RevokeConsent();
}

void SettingsUiController::CloseOnLevelFinished() {
    if (_opened) SlideAnim();
}

void SettingsUiController::SlideAnim() {
    if (_isAnimatingNow) return;
    // Both routines read _opened in their first step, which runs here, before the slide toggles it.
    StartRoutine(SlideAnimation());
    StartRoutine(SettingsButtonAnimation());
}

engine::Routine SettingsUiController::SlideAnimation() {
    _isAnimatingNow = true;
    // Whole steps, not clamped: opening stops at the first position not above the target (up to 59 units
    // past it); closing takes as many steps back and ends where it started.
    if (!_opened) {
        while (m_buttonGroup && m_buttonGroup->anchoredPosition.y > _openedGroupPos + 1.f) {
            m_buttonGroup->anchoredPosition.y = m_buttonGroup->anchoredPosition.y - kSlideStep;
            co_await engine::NextFrame{};
        }
    } else {
        while (m_buttonGroup && m_buttonGroup->anchoredPosition.y < _startGroupPos - 1.f) {
            m_buttonGroup->anchoredPosition.y = m_buttonGroup->anchoredPosition.y + kSlideStep;
            co_await engine::NextFrame{};
        }
    }
    _isAnimatingNow = false;
    _opened = !_opened;
    co_await engine::NextFrame{};
}

engine::Routine SettingsUiController::SettingsButtonAnimation() {
    // Opening turns to 150 degrees, closing on round to 0 (via 310), so the burger always turns one way.
    float finalAngle = 0.f;
    if (!_opened) {
        _finalZRotSettingsButton = 151.f;
        finalAngle = 150.f;
    } else {
        _finalZRotSettingsButton = 300.f;
        finalAngle = 0.f;
    }
    while (m_settingsButton) {
        engine::Transform& burger = m_settingsButton->transform();
        const float angle = burger.LocalRotation().ZDegrees();
        if (angle < _finalZRotSettingsButton) {
            burger.SetLocalRotation(engine::Quaternion::FromZDegrees(angle + kDegreesPerFrame));
            co_await engine::NextFrame{};
        } else {
            burger.SetLocalRotation(engine::Quaternion::FromZDegrees(finalAngle));
            co_await engine::NextFrame{};
            co_return;
        }
    }
}

engine::Vec2 SettingsUiController::SpecialLevelActions() {
    settingsButton->Owner().SetActive(false);
    m_eventManager->levelEvents->OnLevelFinished.Subscribe<&SettingsUiController::ReturnFromSpecialLevel>(
        *this);
    // The burger's place on the screen, as the camera sees it in the world.
    const engine::Vec2 screen = settingsButton->ScreenPosition();
    const engine::Camera* camera = engine::Camera::FindMain(GetWorld());
    if (!camera) return screen;
    const engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.f});
    return {world.x, world.y};
}

void SettingsUiController::ReturnFromSpecialLevel() {
    if (settingsButton) settingsButton->Owner().SetActive(true);
    m_eventManager->levelEvents->OnLevelFinished.Unsubscribe<&SettingsUiController::ReturnFromSpecialLevel>(
        *this);
}
