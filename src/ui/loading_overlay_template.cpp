#include "ui/loading_overlay_template.h"

#include "platform/ui_builder.h"
#include "ui/localize_style.h"
#include "ui/look.h"
#include "ui/orvik_progress_bar.h"
#include "ui/screen_art.h"

namespace ui = engine::ui;
using engine::SceneObject;

engine::FunctionTemplate LoadingOverlayTemplate(const LoadingOverlayWiring& wiring) {
    return engine::FunctionTemplate([wiring](engine::Scene& scene, SceneObject* parent) -> SceneObject& {
        // The canvas is the overlay's root and its fade group: what fades is the whole overlay. Touches pass
        // through it: until the first level starts there is nothing to press, and a stroke begun while it
        // fades out (ten frames) is the player's.
        ui::Element overlay =
            ui::AddCanvas(scene, parent, "LoadingOverlay", {.sortOrder = kLoadingOverlaySortOrder})
                .WithFadeGroup({.alpha = 1.f, .interactable = false, .blocksInput = false});
        auto& bar = overlay.Add<OrvikProgressBar>();
        bar.dataManager = &wiring.data;
        bar.configManager = &wiring.config;
        bar.eventManager = &wiring.events;
        bar._fadeGroup = &overlay.Get<engine::FadeGroup>();
        bar.assets = &wiring.assets;
        bar.sdk = &wiring.sdk;
        bar.loadingTextId = "loading_text";

        overlay.AddImage("LoadingPaper", ui::Fill(), {.color = look::kPaper});
        overlay.AddImage("LoadingLogo", ui::At(ui::Anchor::Center, {0.f, 170.f}, look::kLogoSize),
                         {.color = {1.f, 1.f, 1.f, 1.f}, .sprite = look::Logo(), .receivesTouches = false});
        // The name is the game's own in every language; its label takes the style's font all the same.
        const LocalizeWiring localize{wiring.data, wiring.sdk};
        Localize(overlay.AddText("LoadingTitle", ui::At(ui::Anchor::Center, {0.f, -20.f}, {560.f, 110.f}),
                                 {.text = "Inkling", .fontSize = 84.f, .color = look::kInk}),
                 localize, TextType::Header);
        bar.loadingText =
            &overlay
                 .AddText("LoadingText", ui::At(ui::Anchor::Center, {0.f, -150.f}, {560.f, 70.f}),
                          {.text = "Loading...", .fontSize = look::kBodySize + 4.f, .color = look::kInkSoft})
                 .Get<engine::Text>();
        return overlay.Object();
    });
}
