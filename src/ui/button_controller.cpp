/*
 * Passes clicks on, gives press feedback, and moves the transition effects between hidden and
 * shown. Show and Hide first stop the running animation, then either start a new one or jump
 * straight to the end state, depending on the last completed state. Both ways end by setting the
 * effects' end state, the clickability and the shown flag together.
 */
#include "ui/button_controller.h"

#include <algorithm>
#include <cmath>

#include "core/event_manager.h"

namespace {

/// Equal up to float noise: the factors are clamped, so the end values 0 and 1 are reached exactly.
bool Approximately(float a, float b) {
    // Below magnitude 1 the tolerance is a plain 1e-6, above it it grows with the values:
    // 0.9999995 counts as equal to 1, 0.99999 does not.
    const float scale = std::max({1.f, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-6f * scale;
}

constexpr engine::Vec3 kPressedScale{0.95f, 0.95f, 0.95f};
constexpr engine::Vec3 kDefaultScale{1.f, 1.f, 1.f};

}  // namespace

void ButtonController::OnCreate() {
    shown = false;
    if (m_button) {
        // The listener holds a reference instead of a bare this, so a click that comes after the
        // component is gone does nothing.
        m_button->AddClickListener([self = engine::Ref<ButtonController>(this)] {
            if (self) self->Click();
        });
    }
    _image = Owner().GetComponent<engine::Image>();
}

void ButtonController::Click() {
    OnClicked.Raise();
    if (m_eventManager) m_eventManager->uiEvents->OnUiClickedSound.Raise();
}

void ButtonController::OnPointerDown() {
    if (m_button && m_button->targetImage) m_button->targetImage->transform().SetLocalScale(kPressedScale);
    if (backLight) backLight->SetEnabled(true);
}

void ButtonController::OnPointerUp() {
    SetDefaultButtonStyle();
}

void ButtonController::SetDefaultButtonStyle() {
    if (m_button && m_button->targetImage) m_button->targetImage->transform().SetLocalScale(kDefaultScale);
    if (backLight) backLight->SetEnabled(false);
}

void ButtonController::SetOnOffState(bool state) {
    if (m_button && m_button->targetImage)
        m_button->targetImage->sprite = state ? onStateSprite : offStateSprite;
    SetOnOffAnim(state);
}

void ButtonController::SetOnOffAnim(bool state) {
    // Both clips are required even though one is played; with a single clip neither state is
    // animated.
    if (!_animationPlayer || !onAnim || !offAnim) return;
    _animationPlayer->Play((state ? onAnim : offAnim)->name);
}

void ButtonController::Show() {
    // Two animations at once would push the same factors in opposite directions, and neither might
    // arrive.
    StopAllRoutines();
    if (shown) {
        SetStateWithNoAnim(true);
    } else {
        StartRoutine(ShowHideHintButtonAnim(true));
    }
}

void ButtonController::Hide() {
    StopAllRoutines();
    if (shown) {
        StartRoutine(ShowHideHintButtonAnim(false));
    } else {
        SetStateWithNoAnim(false);
    }
}

void ButtonController::SetStateWithNoAnim(bool state) {
    if (!_image) return;
    StopAllRoutines();
    shown = state;
    for (const auto& effect : _transitionEffects) {
        if (effect) effect->SetEffectFactor(state ? 1.f : 0.f);
    }
    SetClickable(state);
}

void ButtonController::SetClickable(bool state) {
    if (_image) _image->receivesTouches = state;
    if (m_button) m_button->interactable = state;
}

engine::Routine ButtonController::ShowHideHintButtonAnim(bool show) {
    const float target = show ? 1.f : 0.f;
    while (true) {
        // Missing effects count as arrived, and an empty list does too, so a button without
        // effects changes state on the first pass without waiting a frame.
        const bool arrived =
            std::all_of(_transitionEffects.begin(), _transitionEffects.end(),
                        [&](const auto& e) { return !e || Approximately(e->EffectFactor(), target); });
        if (arrived) {
            SetClickable(show);
            shown = show;
            co_return;
        }
        const float frameTime = GetWorld().Time().DeltaTime();
        for (const auto& effect : _transitionEffects) {
            if (!effect) continue;
            // The duration is the time for the whole way from 0 to 1: at 0.3 and a frame of 0.016
            // the step is about 0.053, so the way takes 19 frames. Effects with a shorter duration
            // wait at their end value until the slowest arrives.
            const float step = frameTime / effect->duration;
            effect->SetEffectFactor(effect->EffectFactor() + (show ? step : -step));
        }
        co_await engine::NextFrame{};
    }
}
