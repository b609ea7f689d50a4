// One star of the rating row: a button whose image shows it on or off. Each time it is enabled it takes
// its image and button, listens to the button's clicks and takes its default state.
#pragma once

#include "core/event.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace Varn_UI::Elements {

class StarItem final : public engine::Component {
public:
    /// Raised when the star's button is clicked.
    Event<> Clicked;
    /// Set by the template.
    engine::SpritePtr m_emptySprite;
    engine::SpritePtr m_fullSprite;
    bool m_defaultState = false;

    bool Active() const { return active; }
    /// Stores the state and shows the full sprite when on, the empty one when off.
    void SetActive(bool value);

    void OnEnable() override;

private:
    void OnClicked() { Clicked.Raise(); }

    bool active = false;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
};

}  // namespace Varn_UI::Elements
