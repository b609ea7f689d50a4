#include "ui/level_hud_template.h"

#include "platform/transition_effect.h"
#include "platform/ui_builder.h"
#include "ui/level_ui_controller.h"
#include "ui/look.h"

namespace ui = engine::ui;
using engine::SceneObject;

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

        ui::Element top = hud.AddPanel("TopBar", ui::TopBand(160.f, 40.f));
        controller.levelNum =
            &top.AddText("LevelCaption", ui::Fill({.left = 160.f, .right = 160.f}),
                         {.text = "", .fontSize = 64.f, .color = look::kInk, .font = look::CaptionFont()})
                 .Get<engine::Text>();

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
        next.AddText(
            "NextButtonLabel", ui::Fill(),
            {.text = "Next", .fontSize = 56.f, .color = look::kOnPrimary, .font = look::CaptionFont()});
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
