/*
 * Runs the hint button from level events: a level start leads to a show, a win to a hide, and
 * clicks are passed on as an event. Hide and OnLevelFinished stop the running routines first, so a
 * show in progress can't pull the factors back up. `shown` changes only at the end of an animation
 * or when a state is set directly, so it is still false halfway through a show.
 */
#include "hints/hint_button_controller.h"

#include <algorithm>
#include <cmath>

#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/hints_service.h"

namespace {

/// The button shows from this displayed level on.
constexpr int32_t kFirstLevelWithHints = 3;

/// Equal up to float noise: the factors are clamped, so the end values 0 and 1 are reached exactly.
bool Approximately(float a, float b) {
    // The scale is at least 1, so near the targets 0 and 1 the tolerance is simply one millionth.
    const float scale = std::max({1.f, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-6f * scale;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void HintButtonController::Init() {
    SetStateWithNoAnim(false);
    if (hintButton) hintButton->OnClicked.Subscribe<&HintButtonController::OnHintButtonClicked>(*this);
    eventManager->adEvents->EndWaitingForAd.Subscribe<&HintButtonController::EndWaitingForAd>(*this);
    LevelEvents& level = *eventManager->levelEvents;
    level.OnLevelStarted.Subscribe<&HintButtonController::CheckToShowHintButton>(*this);
    level.OnLevelWon.Subscribe<&HintButtonController::Hide>(*this);
    level.OnLevelFinished.Subscribe<&HintButtonController::OnLevelFinished>(*this);
    _hintsService->OnHintsCountUpdated.Subscribe<&HintButtonController::OnHintsCountUpdated>(*this);
    // A grant, paid or earned, takes the button away at once.
    eventManager->adEvents->OnHintRewardedReturnedTrue.Subscribe<&HintButtonController::HideAtOnce>(*this);
    for (const auto& effect : _transitionEffects) {
        if (effect) effect->SetEffectFactor(0.f);
    }
}

void HintButtonController::CheckToShowHintButton() {
    if (dataManager->LevelShowNumber() >= kFirstLevelWithHints) StartRoutine(Show());
}

engine::Routine HintButtonController::Show() {
    co_await engine::NextFrame{};
    // Done after the wait, so the view reflects the hint balance of that frame rather than of the
    // level's start.
    UpdateView();
    // A button that is already shown is set straight to its full state, without playing the
    // animation again.
    if (shown) {
        SetStateWithNoAnim(true);
    } else {
        StartRoutine(ShowHideHintButtonAnim(true));
    }
}

void HintButtonController::UpdateView() {
    const bool owned = _hintsService->HintsAmount() > 0;
    SetActive(defaultView, !owned);
    SetActive(hintsCountView, owned);
}

void HintButtonController::OnHintButtonClicked() {
    // Clicks count only while the level is being played and no hint is active.
    if (dataManager->IsHintActive || !dataManager->IsActivePlaying) return;
    if (_hintsService->HintsAmount() > 0) {
        eventManager->levelEvents->OnHintClicked.Raise();
        // Refreshed after the event, so that a hint spent by a handler during the raise is already
        // taken into account.
        UpdateView();
        return;
    }
    // An advert is already being fetched: this click would only replace that request.
    if (dataManager->IsAdsInLoading) return;
    // Set before the event is raised: should a handler end the wait during the raise, its change
    // comes last and the loading circle does not stay on.
    StartWaitingForAd();
    eventManager->levelEvents->OnHintClicked.Raise();
}

void HintButtonController::StartWaitingForAd() {
    SetActive(videoIcon, false);
    SetActive(loadingCircleAnim, true);
}

void HintButtonController::EndWaitingForAd() {
    SetActive(videoIcon, true);
    SetActive(loadingCircleAnim, false);
}

void HintButtonController::Hide() {
    EndWaitingForAd();
    // Also cancels a Show that is still waiting for its first frame.
    StopAllRoutines();
    // A show cut off midway has `shown` false, so the button drops to hidden at once instead of
    // animating out from a partial factor.
    if (shown) {
        StartRoutine(ShowHideHintButtonAnim(false));
    } else {
        SetStateWithNoAnim(false);
    }
}

void HintButtonController::OnLevelFinished() {
    EndWaitingForAd();
    StopAllRoutines();
    SetStateWithNoAnim(false);
}

// Sets the factors, the input flags and `shown` together, for changes that must not wait for an
// animation.
void HintButtonController::SetStateWithNoAnim(bool state) {
    shown = state;
    for (const auto& effect : _transitionEffects) {
        if (effect) effect->SetEffectFactor(state ? 1.f : 0.f);
    }
    if (engine::FadeGroup* group = _fadeGroup.Get()) {
        group->interactable = state;
        group->blocksInput = state;
    }
}

engine::Routine HintButtonController::ShowHideHintButtonAnim(bool show) {
    const float target = show ? 1.f : 0.f;
    while (true) {
        // Missing effects count as arrived, and so does an empty list; with nothing to animate,
        // the flags switch straight away.
        const bool arrived =
            std::all_of(_transitionEffects.begin(), _transitionEffects.end(),
                        [&](const auto& e) { return !e || Approximately(e->EffectFactor(), target); });
        // Tested before stepping, so the flags change on the frame after the last factor reaches
        // its target.
        if (arrived) {
            if (engine::FadeGroup* group = _fadeGroup.Get()) {
                // Shown: input is blocked first, then taken; hidden: the other way round.
                if (show) {
                    group->blocksInput = true;
                    group->interactable = true;
                } else {
                    group->interactable = false;
                    group->blocksInput = false;
                }
            }
            shown = show;
            co_return;
        }
        const float frameTime = GetWorld().Time().DeltaTime();
        for (const auto& effect : _transitionEffects) {
            if (!effect) continue;
            // Each effect keeps its own pace: with a duration of 0.5 and frames of 0.1 the step is
            // 0.2, five frames in all. The loop lasts until the slowest arrives, while the clamp
            // holds those already finished at their end value.
            const float step = frameTime / effect->duration;
            effect->SetEffectFactor(effect->EffectFactor() + (show ? step : -step));
        }
        co_await engine::NextFrame{};
    }
}
