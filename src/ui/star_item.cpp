/*
 * Keeps a star's state and sprite in step and relays its button's clicks.
 */
#include "ui/star_item.h"

namespace Varn_UI::Elements {

void StarItem::SetActive(bool value) {
    active = value;
    if (image) image->sprite = value ? m_fullSprite : m_emptySprite;
}

void StarItem::OnEnable() {
    image = Owner().GetComponent<engine::Image>();
    button = Owner().GetComponent<engine::Button>();
    if (button) {
        button->AddClickListener([self = engine::Ref<StarItem>(this)] {
            if (self) self->OnClicked();
        });
    }
    // Runs after the image is taken, so the default sprite shows at once.
    SetActive(m_defaultState);
}

}  // namespace Varn_UI::Elements
