// The balance chip of the balance display and of the store panels' header: a white pill with the
// currency's icon and the amount, and a coral plus in the amount's place when nothing is left.
#pragma once

#include <string>

#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui_builder.h"

struct BalanceChip {
    engine::ui::Element chip;
    engine::Text* count;
    engine::SceneObject* plus;
};

/// The chip's height with its shadow; its width is its layout's. A chip of 150 fits four digits.
inline constexpr float kBalanceChipHeight = 80.f;

/// Adds a chip called `name` at `layout` under `parent`: a button when `tappable`, else an image. Its
/// parts are called `name` + "Icon", "Count" and "Plus"; the plus starts hidden.
BalanceChip AddBalanceChip(const engine::ui::Element& parent, const std::string& name,
                           const engine::ui::Layout& layout, engine::SpritePtr icon, bool tappable);
