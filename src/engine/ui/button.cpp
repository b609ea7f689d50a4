#include "platform/ui.h"

namespace engine {

void Button::AddClickListener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

void Button::Click() {
    // A snapshot: a listener may add or remove listeners while the click runs.
    const std::vector<std::function<void()>> snapshot = listeners_;
    for (const auto& listener : snapshot) {
        if (listener) listener();
    }
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupsInteractable(Owner());
}

void Button::OnPointerDown() {
    pressed_ = IsInteractable();
}

void Button::OnPointerClick() {
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && IsInteractable()) Click();
}

}  // namespace engine
