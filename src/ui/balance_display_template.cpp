/*
 * Builds the balance display in code: a canvas with its controller and, below it, one group each
 * for hints and coins. Both groups are made by the same helper, then given their own view
 * component, which is linked to its chip, button, service and fade group. The controller receives
 * each view once its fields are set.
 */
#include "ui/balance_display_template.h"

#include <tuple>
#include <utility>

#include "platform/ui_builder.h"
#include "ui/balance_chip.h"
#include "ui/currency_ui.h"
#include "ui/look.h"
#include "ui/store_art.h"

namespace ui = engine::ui;
using engine::SceneObject;

namespace {
// The chip's place: its right edge 10 units in from the screen's, its middle on the next button's line,
// clear of the next button (which ends 170 units from the screen's right edge).
constexpr engine::Vec2 kChipSize{150.f, kBalanceChipHeight};
// The offset places the bottom edge at 115 - 40 = 75, so the chip spans 75 to 155 with its middle
// at 115. Its left edge is 160 units from the screen's right edge, 10 short of the next button.
constexpr engine::Vec2 kChipOffset{-10.f, 115.f - kBalanceChipHeight * 0.5f};
}  // namespace

engine::FunctionTemplate BalanceDisplayTemplate(const BalanceDisplayWiring& wiring) {
    // The wiring is captured by copy, so the function can run after the caller's struct is gone.
    return engine::FunctionTemplate([wiring](engine::Scene& scene, SceneObject* parent) -> SceneObject& {
        // Over the HUD, under the settings menu and the pencil menu.
        ui::Element canvas = ui::AddCanvas(scene, parent, "BalanceDisplay", {.sortOrder = 5}).WithFadeGroup();
        auto& controller = canvas.Add<CurrencyUI>();
        controller._fadeGroup = &canvas.Get<engine::FadeGroup>();
        controller._eventManager = &wiring.events;
        controller._dataManager = &wiring.data;
        controller._hintsService = &wiring.hints;
        controller._currencyService = &wiring.currency;
        controller._configManager = &wiring.config;

        // Both groups fill the canvas and put their chip in the same place. A fade group on each
        // lets one balance fade without the other.
        const auto addChip = [&](const char* groupName, engine::SpritePtr icon) {
            ui::Element group = canvas.AddPanel(groupName, ui::Fill()).WithFadeGroup();
            // The chip must be tappable here: that makes it a button, which the button controller
            // below looks up.
            const BalanceChip chip =
                AddBalanceChip(group, "StoreButton", ui::At(ui::Anchor::BottomRight, kChipOffset, kChipSize),
                               std::move(icon), true);
            auto& button = chip.chip.Add<ButtonController>();
            button.m_button = &chip.chip.Get<engine::Button>();
            button.m_eventManager = &wiring.events;
            return std::tuple{group, chip, &button};
        };

        auto [hintsGroup, hintsChip, hintsButton] = addChip("HintsBalance", look::Lightbulb(52.f));
        auto& hintsUi = hintsGroup.Add<HintsUI>();
        hintsUi.plusImage = hintsChip.plus;
        hintsUi.countText = hintsChip.count;
        hintsUi.openStoreButton = hintsButton;
        hintsUi._hintsService = &wiring.hints;
        hintsUi._eventManager = &wiring.events;
        hintsUi._fadeGroup = &hintsGroup.Get<engine::FadeGroup>();
        controller.hintsUI = &hintsUi;

        auto [coinsGroup, coinsChip, coinsButton] = addChip("CoinsBalance", look::Coin(52.f));
        auto& coinsUi = coinsGroup.Add<CoinsUI>();
        coinsUi.plusImage = coinsChip.plus;
        coinsUi.countText = coinsChip.count;
        coinsUi.openStoreButton = coinsButton;
        coinsUi._currencyService = &wiring.currency;
        coinsUi._eventManager = &wiring.events;
        coinsUi._fadeGroup = &coinsGroup.Get<engine::FadeGroup>();
        controller.coinsUI = &coinsUi;
        // The canvas is the template's root, so the controller sits where a lookup on the root
        // finds it.
        return canvas.Object();
    });
}
