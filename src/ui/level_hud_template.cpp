#include "ui/level_hud_template.h"

#include "platform/transition_effect.h"
#include "platform/ui_builder.h"
#include "ui/debug_ui_controller.h"
#include "ui/level_ui_controller.h"
#include "ui/localize_style.h"
#include "ui/look.h"
#include "ui/screen_art.h"
#include "ui/slider_controller.h"

namespace ui = engine::ui;
using engine::SceneObject;

namespace {

constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};

/// The debug panel under the caption band, right of the settings menu's column (which would cover its left
/// arrow while the menu is open or closing): its content (hidden until the debug toggle shows it) holds the
/// level number, the level slider and a step back and forward.
void AddDebugPanel(const ui::Element& hud, const HudWiring& wiring, LevelUiController& hudController) {
    ui::Element panel = hud.AddPanel("DebugPanel", ui::At(ui::Anchor::Top, {70.f, -220.f}, {540.f, 180.f}));
    auto& controller = panel.Add<DebugUiController>();
    controller.eventManager = &wiring.events;
    controller.dataManager = &wiring.data;
    controller.sdk = &wiring.sdk;
    hudController.debugUiController = &controller;

    ui::Element menu = panel.AddImage(
        "DebugMenu", ui::Fill(),
        {.color = kWhite, .sprite = look::RoundedBox({540.f, 180.f}, look::kCardRadius, look::kSurface)});
    controller.debugMenu = &menu.Object();
    controller.levelNumInSlider =
        &menu.AddText("DebugLevelNumber", ui::At(ui::Anchor::Top, {0.f, -16.f}, {200.f, 60.f}),
                      {.text = "", .fontSize = 44.f, .color = look::kInk, .font = look::CaptionFont()})
             .Get<engine::Text>();
    const engine::Vec2 track{268.f, 40.f};
    ui::Element slider = menu.AddSlider(
        "DebugSlider", ui::At(ui::Anchor::Bottom, {0.f, 36.f}, {track.x, 64.f}),
        {.minValue = 1.f,
         .maxValue = 1.f,
         .value = 1.f,
         .wholeNumbers = true,
         .track = {.color = kWhite, .sprite = look::SliderTrack({track.x, 64.f})},
         .fill = {.color = kWhite, .sprite = look::SliderFill({track.x, 64.f}), .receivesTouches = false},
         .handle = {.color = kWhite, .sprite = look::SliderHandle()},
         .handleSize = look::kSliderHandle});
    auto& sliderController = slider.Add<SliderController>();
    sliderController.slider = &slider.Get<engine::Slider>();
    controller.sliderController = &sliderController;
    const engine::Vec2 arrow{look::kIconButtonSize, look::kIconButtonSize};
    ui::Element left = menu.AddButton("DebugLeftButton", ui::At(ui::Anchor::Left, {20.f, 0.f}, arrow),
                                      {.color = kWhite, .sprite = look::ArrowIcon(false)});
    controller.leftButton = &left.Get<engine::Button>();
    ui::Element right = menu.AddButton("DebugRightButton", ui::At(ui::Anchor::Right, {-20.f, 0.f}, arrow),
                                       {.color = kWhite, .sprite = look::ArrowIcon(true)});
    controller.rightButton = &right.Get<engine::Button>();
    menu.Object().SetActive(false);
}

}  // namespace

engine::FunctionTemplate LevelHudTemplate(const HudWiring& wiring) {
    return engine::FunctionTemplate([wiring](engine::Scene& scene, SceneObject* parent) -> SceneObject& {
        ui::Element hud = ui::AddCanvas(scene, parent, "LevelHud", {.sortOrder = 0});
        auto& controller = hud.Add<LevelUiController>();
        controller.eventManager = &wiring.events;
        controller.dataManager = &wiring.data;
        controller._adsController = &wiring.ads;
        controller.sdk = &wiring.sdk;

        // Back to front. The veil dims the change of level; while it is up it also keeps presses off what
        // lies behind it. It starts down: the first level's start has nothing to fade.
        ui::Element veil = hud.AddImage("Veil", ui::Fill(), {.color = {0.f, 0.f, 0.f, 0.f}});
        veil.Get<engine::Image>().SetEnabled(false);
        auto& alphaImage = veil.Add<AlphaImage>();
        alphaImage.image = &veil.Get<engine::Image>();
        controller.alphaImage = &alphaImage;

        const LocalizeWiring localize{wiring.data, wiring.sdk};
        ui::Element top = hud.AddPanel("TopBar", ui::TopBand(160.f, 40.f));
        // The caption's text is set at each level start; its label takes the style's font.
        controller.levelNum = &Localize(
            top.AddText("LevelCaption", ui::Fill({.left = 160.f, .right = 160.f}),
                        {.text = "", .fontSize = 64.f, .color = look::kInk, .font = look::CaptionFont()}),
            localize, TextType::Header);

        AddDebugPanel(hud, wiring, controller);

        // In the top right corner, on the caption's line.
        if (wiring.hintButton) {
            SceneObject& hintButton = wiring.hintButton->Build(scene, &hud.Object());
            controller.hintButtonController = hintButton.GetComponent<BaseUiController>();
        }

        // The next button sits in a fade group of its own, which its freezer switches; it keeps to the band
        // below the picture (docs/style.md), so a won level is seen whole.
        ui::Element nextGroup =
            hud.AddPanel("NextButtonGroup", ui::At(ui::Anchor::Bottom, {0.f, 50.f}, {380.f, 130.f}))
                .WithFadeGroup();
        auto& freezer = nextGroup.Add<ButtonFreezer>();
        freezer._fadeGroup = &nextGroup.Get<engine::FadeGroup>();
        controller.nextButtonFreezer = &freezer;
        ui::Element next =
            nextGroup.AddButton("NextButton", ui::Fill(),
                                {.color = {1.f, 1.f, 1.f, 1.f},
                                 .sprite = look::RoundedBox({380.f, 130.f}, 65.f, look::kPrimary)});
        Localize(
            next.AddText(
                "NextButtonLabel", ui::Fill({.left = 30.f, .right = 30.f, .bottom = 8.f}),
                {.text = "Next", .fontSize = 56.f, .color = look::kOnPrimary, .font = look::CaptionFont()}),
            localize, TextType::Header, "next_button");
        auto& effect = next.Add<engine::TransitionEffect>();
        effect.duration = 0.3f;
        auto& nextButton = next.Add<ButtonController>();
        nextButton.m_button = &next.Get<engine::Button>();
        nextButton.m_eventManager = &wiring.events;
        nextButton._transitionEffects.push_back(&effect);
        controller.nextButtonController = &nextButton;
        return hud.Object();
    });
}
