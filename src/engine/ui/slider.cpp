/*
 * Keeps a value inside a range, turns a held pointer into that value and moves the handle and fill
 * to match. A press arms dragging, and while it lasts Update maps the pointer's x across the
 * slider's screen rectangle. Drags and range changes both go through SetValue, which clamps,
 * rounds, places the visuals and then tells the listeners.
 */
#include <algorithm>
#include <cmath>

#include "engine/ui/ui_layout.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace engine {

float Slider::NormalizedValue() const {
    const float span = max_ - min_;
    // An empty range would divide by zero. A reversed one works: from 10 to 0, the value 4 gives
    // -6 / -10 = 0.6.
    if (span == 0.f) return 0.f;
    return Clamp01((value_ - min_) / span);
}

void Slider::SetMinValue(float v) {
    min_ = v;
    SetValue(value_);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    SetValue(value_);
}

void Slider::SetValue(float v) {
    // A reversed range still holds its values between the two bounds.
    float next = Clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers) next = std::round(next);
    const bool changed = next != value_;
    value_ = next;
    PlaceVisuals();  // also after a change of range that keeps the value
    if (!changed) return;
    // The copy lets a listener add another one during the call without upsetting this loop; the
    // newcomer first hears the next change.
    const std::vector<std::function<void(float)>> snapshot = listeners_;
    for (const auto& listener : snapshot) {
        // Passes value_ as it stands now: if a listener sets the value again, those after it hear
        // the newer one.
        if (listener) listener(value_);
    }
}

void Slider::AddValueChangedListener(std::function<void(float)> listener) {
    listeners_.push_back(std::move(listener));
}

bool Slider::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupsInteractable(Owner());
}

void Slider::OnPointerDown() {
    dragging_ = IsInteractable();
}

void Slider::OnPointerUp() {
    dragging_ = false;
}

void Slider::Update() {
    if (!dragging_) return;
    const Input& input = GetWorld().GetInput();
    if (!input.GetPointer()) {  // the release went elsewhere (no dispatcher): the drag is over all the same
        dragging_ = false;
        return;
    }
    // Losing interactability during a drag only pauses it: dragging_ stays set, so the value
    // follows the pointer again once it returns.
    if (IsInteractable()) DragTo(input.PointerPosition());
}

// Measures from the left edge: with the rectangle at x 100 and 200 wide, a pointer at 150 gives t
// = 0.25, which is 2 in a range of 0 to 8.
void Slider::DragTo(Vec2 screen) {
    const Rect rect = PlaceUiObject(Owner()).ScreenRect();
    const float t = rect.width > 0.f ? Clamp01((screen.x - rect.x) / rect.width) : 0.f;
    SetValue(min_ + (max_ - min_) * t);
}

void Slider::PlaceVisuals() const {
    const float t = NormalizedValue();
    // Both handle anchors move together, so its width stays; only the fill's right anchor moves,
    // so it stretches.
    if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = t;
    if (RectTransform* fill = fillRect.Get()) fill->anchorMax.x = t;
}

}  // namespace engine
