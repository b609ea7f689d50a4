#include "ui/settings_menu_template.h"

#include "platform/ui_builder.h"
#include "ui/look.h"
#include "ui/settings_icons.h"
#include "ui/settings_ui_controller.h"

namespace ui = engine::ui;
using engine::SceneObject;

namespace {

// The burger's centre, from the screen's top left corner: beside the level caption, on its line.
constexpr engine::Vec2 kBurgerCentre{100.f, -106.f};
// One button per 200 units down the column; the first button's centre is 100 below the column's top.
constexpr float kButtonRoom = 200.f;
constexpr float kFirstButton = 100.f;
constexpr int kColumnButtons = 5;
// The closed column's top: its lowest button sits just above the screen's top edge. Opened (200 units per
// shown button, and 50 more), its first shown button comes to rest just below the burger.
constexpr float kClosedTop =
    kFirstButton + kButtonRoom * (kColumnButtons - 1) + look::kIconButtonWithShadow.y * 0.5f + 4.f;

ButtonController& AddIconButton(const ui::Element& column, const char* name, int slot,
                                engine::SpritePtr sprite, EventManager& events) {
    const float top =
        -(kFirstButton + kButtonRoom * static_cast<float>(slot)) + look::kIconButtonWithShadow.y * 0.5f;
    ui::Element button =
        column.AddButton(name, ui::At(ui::Anchor::Top, {0.f, top}, look::kIconButtonWithShadow),
                         {.color = {1.f, 1.f, 1.f, 1.f}, .sprite = std::move(sprite)});
    auto& controller = button.Add<ButtonController>();
    controller.m_button = &button.Get<engine::Button>();
    controller.m_eventManager = &events;
    return controller;
}

ButtonController& AddToggle(const ui::Element& column, const char* name, int slot, look::Glyph glyph,
                            EventManager& events) {
    ButtonController& toggle = AddIconButton(column, name, slot, look::ToggleIcon(glyph, true), events);
    toggle.onStateSprite = look::ToggleIcon(glyph, true);
    toggle.offStateSprite = look::ToggleIcon(glyph, false);
    return toggle;
}

}  // namespace

engine::FunctionTemplate SettingsMenuTemplate(const SettingsWiring& wiring) {
    return engine::FunctionTemplate([wiring](engine::Scene& scene, SceneObject* parent) -> SceneObject& {
        // Over the HUD, under the pop-ups.
        ui::Element canvas = ui::AddCanvas(scene, parent, "SettingsMenu", {.sortOrder = 10});
        auto& controller = canvas.Add<SettingsUiController>();
        controller.m_eventManager = &wiring.events;
        controller.m_dataManager = &wiring.data;
        controller.sdk = &wiring.sdk;

        // Back to front: the column slides out from behind the burger.
        ui::Element column = canvas.AddPanel(
            "SettingsButtonGroup", {.anchorMin = {0.f, 1.f},
                                    .anchorMax = {0.f, 1.f},
                                    .position = {kBurgerCentre.x, kClosedTop},
                                    .size = {look::kIconButtonWithShadow.x, kButtonRoom * kColumnButtons},
                                    .pivot = {0.5f, 1.f}});
        controller.m_buttonGroup = &column.Rect();
        // The consent button heads the column: where it is hidden, the others close up under the burger.
        controller.m_gdprButton =
            &AddIconButton(column, "GdprButton", 0, look::PlainIcon(look::Glyph::Shield), wiring.events);
        controller.m_soundButton = &AddToggle(column, "SoundButton", 1, look::Glyph::Speaker, wiring.events);
        controller.m_musicButton = &AddToggle(column, "MusicButton", 2, look::Glyph::Note, wiring.events);
        controller.m_vibroButton =
            &AddToggle(column, "VibroButton", 3, look::Glyph::Vibration, wiring.events);
        controller.m_debugButton =
            &AddIconButton(column, "DebugButton", 4, look::PlainIcon(look::Glyph::Bug), wiring.events);

        // The burger's place holds its shadow, which stays put, and the burger, which turns.
        ui::Element place =
            canvas.AddPanel("SettingsButtonPlace", {.anchorMin = {0.f, 1.f},
                                                    .anchorMax = {0.f, 1.f},
                                                    .position = kBurgerCentre,
                                                    .size = {look::kBurgerFace, look::kBurgerFace},
                                                    .pivot = {0.5f, 0.5f}});
        controller.settingsButton = &place.Rect();
        place.AddImage(
            "SettingsButtonShadow",
            ui::At(ui::Anchor::Center, {0.f, -look::kShadowDrop}, {look::kBurgerFace, look::kBurgerFace}),
            {.color = {1.f, 1.f, 1.f, 1.f}, .sprite = look::DiscShadow(), .receivesTouches = false});
        ui::Element burger = place.AddButton("SettingsButton", ui::Fill(),
                                             {.color = {1.f, 1.f, 1.f, 1.f}, .sprite = look::BurgerFace()});
        auto& burgerButton = burger.Add<ButtonController>();
        burgerButton.m_button = &burger.Get<engine::Button>();
        burgerButton.m_eventManager = &wiring.events;
        controller.m_settingsButton = &burgerButton;
        return canvas.Object();
    });
}
