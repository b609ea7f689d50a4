/*
 * Builds the chip from one rounded face and three parts laid out from its left edge: icon, amount
 * and plus. The amount and the plus share the same space, so the caller shows one or the other.
 */
#include "ui/balance_chip.h"

#include "ui/look.h"
#include "ui/store_art.h"

namespace ui = engine::ui;

BalanceChip AddBalanceChip(const ui::Element& parent, const std::string& name, const ui::Layout& layout,
                           engine::SpritePtr icon, bool tappable) {
    constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
    const engine::Vec2 size{layout.size.x, kBalanceChipHeight};
    const engine::SpritePtr face = look::RoundedBox(size, size.y, look::kSurface);
    ui::Element chip = tappable ? parent.AddButton(name, layout, {.color = kWhite, .sprite = face})
                                : parent.AddImage(name, layout, {.color = kWhite, .sprite = face});
    // The face is the chip less its shadow, at the top: the parts sit on the face's middle line.
    const float faceMiddle = look::kShadowDrop * 0.5f;
    constexpr float kIconLeft = 12.f;
    constexpr float kIcon = 48.f;
    // The parts ignore touches, so that a tap on the icon or the plus reaches the chip itself.
    chip.AddImage(name + "Icon", ui::At(ui::Anchor::Left, {kIconLeft, faceMiddle}, {kIcon, kIcon}),
                  {.color = kWhite, .sprite = std::move(icon), .receivesTouches = false});
    // The amount takes the rest of the face, centred in it.
    const float countLeft = kIconLeft + kIcon;
    // A width of 150 leaves 150 - 60 - 8 = 82 units for the amount.
    const float countWidth = size.x - countLeft - 8.f;
    engine::Text& count =
        chip.AddText(name + "Count", ui::At(ui::Anchor::Left, {countLeft, faceMiddle}, {countWidth, 60.f}),
                     {.text = "0", .fontSize = 34.f, .color = look::kInk, .font = look::CaptionFont()})
            .Get<engine::Text>();
    // Centred in the amount's space: at width 150 it starts at 60 + (82 - 46) / 2 = 78.
    ui::Element plus = chip.AddImage(
        name + "Plus",
        ui::At(ui::Anchor::Left, {countLeft + (countWidth - 46.f) * 0.5f, faceMiddle}, {46.f, 46.f}),
        {.color = kWhite, .sprite = look::PlusBadge(46.f), .receivesTouches = false});
    plus.Object().SetActive(false);
    // The pointers refer to parts in the scene and own nothing; they are good while the chip
    // exists.
    return {chip, &count, &plus.Object()};
}
