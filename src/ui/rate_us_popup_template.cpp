/*
 * Builds the rating pop-up's object tree in code: a canvas carrying RateUsPopup, then a dim layer,
 * a card, two texts, the star row and two buttons. Each component is handed to the pop-up as it is
 * made, so the references RateUsPopup::Start uses without a null check are set when the root is
 * returned. The starting state is part of the contract: the fade group, the rate button and the
 * close button begin switched off, and the pop-up's methods turn them on in turn.
 */
#include "ui/rate_us_popup_template.h"

#include <string>

#include "platform/transition_effect.h"
#include "platform/ui_builder.h"
#include "ui/localize_style.h"
#include "ui/look.h"
#include "ui/rate_us_popup.h"
#include "ui/screen_art.h"
#include "ui/star_item.h"
#include "ui/stars_bar.h"

namespace ui = engine::ui;
using engine::SceneObject;
using engine::Vec2;
using Varn_UI::Elements::StarItem;
using Varn_UI::Elements::StarsBar;

namespace {

constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Vec2 kCardSize{620.f, 700.f};
constexpr Vec2 kRateButtonSize{340.f, look::kButtonHeight};
// Sets both the row's width and its centring. RateUsPopup::kLowestStoreRating counts on the same
// scale, so a different number of stars calls for a look at that threshold too.
constexpr int kStarCount = 5;
// Measured from centre to centre: with stars 96 wide it leaves a gap of 12 between neighbours.
constexpr float kStarStep = 108.f;
// Over the store panels, under the connection pop-ups (which an advert asked for may need).
constexpr int kSortOrder = 18;

}  // namespace

engine::FunctionTemplate RateUsPopupTemplate(const RateUsPopupWiring& wiring) {
    // The wiring is captured by value, which gives the template its own storeHost, but the other
    // members are references. The services behind them must outlive the template and the pop-ups
    // it creates.
    return engine::FunctionTemplate([wiring](engine::Scene& scene, SceneObject* parent) -> SceneObject& {
        const LocalizeWiring localize{wiring.data, wiring.sdk};
        // Held invisible, not interactable and letting touches through until the SDK agrees.
        ui::Element canvas = ui::AddCanvas(scene, parent, "RateUsPopUp", {.sortOrder = kSortOrder})
                                 .WithFadeGroup({.alpha = 0.f, .interactable = false, .blocksInput = false});
        auto& popup = canvas.Add<RateUsPopup>();
        // RateUsPopup::Show switches input on through this pointer, so it has to be the group the
        // canvas was created with.
        popup._fadeGroup = &canvas.Get<engine::FadeGroup>();
        popup._eventManager = &wiring.events;
        popup.sdk = &wiring.sdk;
        popup.system = &wiring.system;
        popup.storeHost = wiring.storeHost;
        // These two ids are resolved in RateUsPopup::Start, which writes the title and the button
        // label. The message has no field in the pop-up, so its id goes straight to Localize
        // below.
        popup.headerId = "rate_title";
        popup.rateUsId = "rate_button";
        // OnRated gives the label this colour; until then it keeps the softer ink set where the
        // label is built.
        popup.textEnabledColor = look::kOnPrimary;

        canvas.AddImage("RateDim", ui::Fill(), {.color = look::kVeil});
        ui::Element card = canvas.AddImage(
            "RateWindow", ui::At(ui::Anchor::Center, {0.f, 0.f}, kCardSize),
            {.color = kWhite, .sprite = look::RoundedBox(kCardSize, look::kCardRadius, look::kSurface)});
        // The title keeps clear of the close button in the card's top right corner.
        popup.headerText = &Localize(
            card.AddText("RateTitle", ui::At(ui::Anchor::Top, {0.f, -130.f}, {520.f, 100.f}),
                         {.text = "", .fontSize = 52.f, .color = look::kInk, .font = look::CaptionFont()}),
            localize, TextType::Header);
        Localize(
            card.AddText(
                "RateMessage", ui::At(ui::Anchor::Top, {0.f, -240.f}, {540.f, 100.f}),
                {.text = "", .fontSize = look::kBodySize, .color = look::kInkSoft, .font = look::BodyFont()}),
            localize, TextType::Description, "rate_message");

        // The row is 5 * 108 = 540 wide, which leaves 40 on either side within the card's 620.
        ui::Element row = card.AddPanel(
            "RateStars", ui::At(ui::Anchor::Center, {0.f, -50.f}, {kStarStep * kStarCount, look::kStarSize}));
        auto& stars = row.Add<StarsBar>();
        popup.m_stars = &stars;
        // The two sprites are made once and shared by all the stars.
        const engine::SpritePtr full = look::Star(true);
        const engine::SpritePtr empty = look::Star(false);
        for (int i = 0; i < kStarCount; ++i) {
            // Centres the row on its panel by subtracting the middle index, 2: the stars land at
            // -216, -108, 0, 108 and 216. The outer edges are at 264, inside the panel's half
            // width of 270.
            const float x = (static_cast<float>(i) - (kStarCount - 1) * 0.5f) * kStarStep;
            ui::Element star =
                row.AddButton("RateStar" + std::to_string(i + 1),
                              ui::At(ui::Anchor::Center, {x, 0.f}, {look::kStarSize, look::kStarSize}),
                              {.color = kWhite, .sprite = empty});
            auto& item = star.Add<StarItem>();
            item.m_emptySprite = empty;
            item.m_fullSprite = full;
            item.m_defaultState = false;
            stars.m_stars.push_back(&item);
        }

        // The rate button takes no touches until a star is chosen.
        ui::Element rate = card.AddButton(
            "RateButton", ui::At(ui::Anchor::Bottom, {0.f, 70.f}, kRateButtonSize),
            {.color = kWhite,
             .sprite = look::RoundedBox(kRateButtonSize, kRateButtonSize.y * 0.5f, look::kDisabled)});
        rate.Get<engine::Image>().receivesTouches = false;
        popup.rateUsText =
            &Localize(rate.AddText("RateButtonLabel", ui::Fill({.left = 24.f, .right = 24.f, .bottom = 8.f}),
                                   {.text = "",
                                    .fontSize = look::kLabelSize,
                                    .color = look::kInkSoft,
                                    .font = look::CaptionFont()}),
                      localize, TextType::Header);
        auto& rateButton = rate.Add<ButtonController>();
        rateButton.m_button = &rate.Get<engine::Button>();
        rateButton.m_eventManager = &wiring.events;
        // Both state sprites have the same size and a corner of half the height, so switching the
        // button on changes its colour and not its outline.
        rateButton.onStateSprite =
            look::RoundedBox(kRateButtonSize, kRateButtonSize.y * 0.5f, look::kPrimary);
        // Takes the sprite the image was built with, so this must run before anything gives the
        // image another one.
        rateButton.offStateSprite = rate.Get<engine::Image>().sprite;
        popup.m_rateButton = &rateButton;

        // The close button starts hidden; the pop-up shows it a while after it has come up.
        const Vec2 closeSize{look::kIconButtonSize, look::kIconButtonSize};
        ui::Element close =
            card.AddButton("RateCloseButton", ui::At(ui::Anchor::TopRight, {-24.f, -24.f}, closeSize),
                           {.color = kWhite, .sprite = look::CloseIcon(), .interactable = false});
        // The close button is held back in three ways: it is not interactable, its image takes no
        // touches and its effect starts at factor 0.
        close.Get<engine::Image>().receivesTouches = false;
        auto& closeEffect = close.Add<engine::TransitionEffect>();
        closeEffect.duration = 0.3f;
        closeEffect.SetEffectFactor(0.f);
        auto& closeButton = close.Add<ButtonController>();
        closeButton.m_button = &close.Get<engine::Button>();
        closeButton.m_eventManager = &wiring.events;
        // Registers the effect with the button, which RateUsPopup later hides without animation
        // and then shows.
        closeButton._transitionEffects.push_back(&closeEffect);
        popup.m_closeButton = &closeButton;
        return canvas.Object();
    });
}
