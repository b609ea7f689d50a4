/*
 * Builds one canvas with two hidden pop-ups of the same structure and connects them to the
 * controller on its root. AddPopUp creates the objects of one pop-up and returns the two
 * components the controller needs, its fading panel and its OK button. The pop-ups differ in
 * element names and in the ids of title and message.
 */
#include "ui/connection_popups_template.h"

#include <string>

#include "platform/ui_builder.h"
#include "ui/connection_problem_ui.h"
#include "ui/localize_style.h"
#include "ui/look.h"

namespace ui = engine::ui;
using engine::SceneObject;

namespace {

struct PopUpParts {
    ConnectionShowHideUi* panel;
    ButtonController* okButton;
};

/// One pop-up, hidden: a dimmed full screen with a window of a title, a message and an OK button. The
/// element names start with `prefix` ("NoConnection"), since both pop-ups can be on screen at once.
PopUpParts AddPopUp(const ui::Element& canvas, const std::string& prefix,
                    const ConnectionPopUpsWiring& wiring, const char* titleId, const char* textId) {
    // Shared by the three texts of the pop-up: title, message and button label.
    const LocalizeWiring localize{wiring.data, wiring.sdk};
    // These values equal the end state of a hide, so the first show fades in from 0, and until
    // then presses reach whatever lies behind.
    ui::Element popUp = canvas.AddPanel(prefix + "PopUp", ui::Fill())
                            .WithFadeGroup({.alpha = 0.f, .interactable = false, .blocksInput = false});
    auto& panel = popUp.Add<ConnectionShowHideUi>();
    // The panel fades the group on its own object, which takes the dim and the window along;
    // without this reference its fade routine returns without doing anything.
    panel._fadeGroup = &popUp.Get<engine::FadeGroup>();

    // Added before the window so that it lies behind it.
    popUp.AddImage(prefix + "Dim", ui::Fill(), {.color = look::kVeil});
    ui::Element window =
        popUp.AddImage(prefix + "Window", ui::At(ui::Anchor::Center, {0.f, 0.f}, {600.f, 560.f}),
                       {.color = {1.f, 1.f, 1.f, 1.f},
                        .sprite = look::RoundedBox({600.f, 560.f}, look::kCardRadius, look::kSurface)});
    // The id is the initial text as well as the key handed to Localize.
    Localize(
        window.AddText(prefix + "Title", ui::At(ui::Anchor::Top, {0.f, -60.f}, {540.f, 90.f}),
                       {.text = titleId, .fontSize = 56.f, .color = look::kInk, .font = look::CaptionFont()}),
        localize, TextType::Header, titleId);
    Localize(
        window.AddText(prefix + "Message", ui::At(ui::Anchor::Center, {0.f, 30.f}, {540.f, 180.f}),
                       {.text = textId, .fontSize = 36.f, .color = look::kInkSoft, .font = look::BodyFont()}),
        localize, TextType::Description, textId);
    // The radius of 55 is half the height of 110, which makes the ends of the button full half
    // circles.
    ui::Element ok = window.AddButton(
        prefix + "OkButton", ui::At(ui::Anchor::Bottom, {0.f, 70.f}, {280.f, 110.f}),
        {.color = {1.f, 1.f, 1.f, 1.f}, .sprite = look::RoundedBox({280.f, 110.f}, 55.f, look::kPrimary)});
    Localize(
        ok.AddText(
            prefix + "OkLabel", ui::Fill({.left = 20.f, .right = 20.f, .bottom = 8.f}),
            {.text = "popup_ok", .fontSize = 48.f, .color = look::kOnPrimary, .font = look::CaptionFont()}),
        localize, TextType::Header, "popup_ok");
    auto& okButton = ok.Add<ButtonController>();
    okButton.m_button = &ok.Get<engine::Button>();
    okButton.m_eventManager = &wiring.events;
    return {&panel, &okButton};
}

}  // namespace

engine::FunctionTemplate ConnectionPopUpsTemplate(const ConnectionPopUpsWiring& wiring) {
    // The wiring is captured by value because the template can be built after the caller's struct
    // is gone. Its members are references, though, so the services themselves must outlive the
    // template.
    return engine::FunctionTemplate([wiring](engine::Scene& scene, SceneObject* parent) -> SceneObject& {
        // The level HUD's canvas uses sort order 0, so the pop-ups lie above it.
        ui::Element canvas = ui::AddCanvas(scene, parent, "ConnectionPopUps", {.sortOrder = 20});
        auto& controller = canvas.Add<ConnectionProblemUi>();
        controller.eventManager = &wiring.events;
        const PopUpParts bad = AddPopUp(canvas, "BadConnection", wiring, "popup_bad_connection_title",
                                        "popup_bad_connection_text");
        const PopUpParts none =
            AddPopUp(canvas, "NoConnection", wiring, "popup_no_connection_title", "popup_no_connection_text");
        // To be filled in before the controller's Init runs, because Init skips a missing button
        // and does not come back to it.
        controller.badConnectionShowHideUi = bad.panel;
        controller.okButtonBadPopUp = bad.okButton;
        controller.noConnectionShowHideUi = none.panel;
        controller.okButtonNoPopUp = none.okButton;
        return canvas.Object();
    });
}
