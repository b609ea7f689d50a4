// The rating row: tapping the n-th star gives the rating n and turns on the stars up to it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/event.h"
#include "platform/scene.h"
#include "ui/star_item.h"

namespace Varn_UI::Elements {

class StarsBar final : public engine::Component {
public:
    /// Raised after every star selection.
    Event<> Rated;
    /// Set by the template: the stars in rating order.
    std::vector<engine::Ref<StarItem>> m_stars;

    /// The chosen rating, 1 to the number of stars; 0 until a star is chosen.
    int32_t Rating() const { return rating; }

    void Start() override;

private:
    void OnStarSelect(int32_t starRating);

    int32_t rating = 0;
};

}  // namespace Varn_UI::Elements
