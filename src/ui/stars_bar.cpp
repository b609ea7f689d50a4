/*
 * Turns a star click into a rating, repaints the row, then tells listeners.
 */
#include "ui/stars_bar.h"

namespace Varn_UI::Elements {

void StarsBar::Start() {
    for (size_t i = 0; i < m_stars.size(); ++i) {
        if (!m_stars[i]) continue;
        const auto starRating = static_cast<int32_t>(i + 1);
        m_stars[i]->Clicked.Subscribe(*this, [this, starRating] { OnStarSelect(starRating); });
    }
}

void StarsBar::OnStarSelect(int32_t starRating) {
    rating = starRating;
    for (size_t i = 0; i < m_stars.size(); ++i) {
        // Rating 3 lights indices 0 to 2 and turns off the rest.
        if (m_stars[i]) m_stars[i]->SetActive(static_cast<int32_t>(i) < starRating);
    }
    Rated.Raise();
}

}  // namespace Varn_UI::Elements
