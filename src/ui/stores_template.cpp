/*
 * Builds the store's whole object tree in code. The returned template creates a canvas, one
 * curtain and three panels; AddPanel lays out a panel's header and calls AddRow for each
 * configured item. Along the way the components are linked by pointers to objects just created: a
 * store to its fade group, the curtain and its close button, an item to its button and its two
 * display states. The curtain is shared by all three panels, and StoresHolder on the root hands
 * the finished panels to whoever instantiates the template.
 */
#include "ui/stores_template.h"

#include <string>
#include <vector>

#include "platform/ui_builder.h"
#include "ui/balance_chip.h"
#include "ui/look.h"
#include "ui/reward_in_store.h"
#include "ui/settings_icons.h"
#include "ui/spinning_circle.h"
#include "ui/store.h"
#include "ui/store_art.h"

namespace ui = engine::ui;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
// The curtain covers the HUD's caption bar; the header's parts sit where the HUD's sit (the burger's
// centre, the caption's line).
constexpr float kCurtainHeight = 200.f;
// Measured from the top of the screen, so it is negative; the header's parts are centred on this
// line.
constexpr float kHeaderLine = -106.f;
// One row per item, stacked about the screen's middle.
constexpr Vec2 kRowSize{640.f, 168.f};
// The distance between the middles of two rows: 168 of row and 24 of gap make 192.
constexpr float kRowStep = kRowSize.y + 24.f;
constexpr float kRowsCentre = 40.f;  // above the middle of the screen
constexpr Vec2 kPillSize{180.f, 100.f};

/// One item: a white card with the reward's icon, its caption and a line with a play mark, and the coral
/// pill with the amount that asks for the advert; the pill shows a turning ring while the advert is
/// fetched.
void AddRow(const ui::Element& panel, int i, float y, const StoreItemConfig& config,
            const StoresWiring& wiring) {
    // The index makes the names differ within a panel; rows of different panels share names such
    // as StoreTile0.
    const std::string tileName = "StoreTile" + std::to_string(i);
    const bool coins = config.rewardInStoreType == RewardInStoreType::coins;
    ui::Element row = panel.AddImage(
        tileName, ui::At(ui::Anchor::Center, {0.f, y}, kRowSize),
        {.color = kWhite, .sprite = look::RoundedBox(kRowSize, look::kCardRadius, look::kSurface)});
    auto& item = row.Add<RewardInStore>();
    item.incomeCount = config.incomeCount;
    item._rewardInStoreType = config.rewardInStoreType;

    // The card's lowest kShadowDrop units belong to its shadow, so the content is centred half of
    // that higher, in the middle of the visible face.
    const float middle = look::kShadowDrop * 0.5f;
    ui::Element disc =
        row.AddImage(tileName + "IconDisc", ui::At(ui::Anchor::Left, {24.f, middle}, {112.f, 112.f}),
                     {.color = kWhite,
                      .sprite = look::RoundedBox({112.f, 112.f}, 56.f, look::kPaper, false),
                      .receivesTouches = false});
    disc.AddImage(tileName + "Icon", ui::At(ui::Anchor::Center, {0.f, 0.f}, {84.f, 84.f}),
                  {.color = kWhite,
                   .sprite = coins ? look::Coin(84.f) : look::Lightbulb(84.f),
                   .receivesTouches = false});
    // Margin, disc and gap put the text at 158. The width left before the pill is 640 - 158 - 180
    // - 24 - 12 = 266, so a wider pill or disc narrows the captions.
    const float textLeft = 24.f + 112.f + 22.f;
    const float textWidth = kRowSize.x - textLeft - kPillSize.x - 24.f - 12.f;
    row.AddText(tileName + "Caption", ui::At(ui::Anchor::Left, {textLeft, middle + 22.f}, {textWidth, 56.f}),
                {.text = wiring.sdk.LocalizedString(coins ? "store_free_coins" : "store_free_hints"),
                 .fontSize = 40.f,
                 .color = look::kInk,
                 .alignment = engine::TextAlignment::Left,
                 .font = look::CaptionFont()});
    row.AddImage(tileName + "LineMark",
                 ui::At(ui::Anchor::Left, {textLeft + 2.f, middle - 26.f}, {22.f, 22.f}),
                 {.color = kWhite, .sprite = look::PlayMark(22.f, look::kInkSoft), .receivesTouches = false});
    // Starts 32 to the right of the caption's edge: the mark's offset of 2, its width of 22 and a
    // gap of 8. The same 32 is taken off the width.
    row.AddText(tileName + "Line",
                ui::At(ui::Anchor::Left, {textLeft + 32.f, middle - 26.f}, {textWidth - 32.f, 44.f}),
                {.text = wiring.sdk.LocalizedString("store_watch_video"),
                 .fontSize = 30.f,
                 .color = look::kInkSoft,
                 .alignment = engine::TextAlignment::Left,
                 .font = look::BodyFont()});

    const std::string name = "StoreItem" + std::to_string(i);
    std::string amount = "+";
    amount += std::to_string(config.incomeCount);
    ui::Element pill =
        row.AddButton(name, ui::At(ui::Anchor::Right, {-24.f, middle}, kPillSize),
                      {.color = kWhite, .sprite = look::RoundedBox(kPillSize, kPillSize.y, look::kPrimary)});
    // The controller is given its button and the event hub here, and the item is then pointed at
    // the controller, so a press can be traced back to its row.
    auto& button = pill.Add<ButtonController>();
    button.m_button = &pill.Get<engine::Button>();
    button.m_eventManager = &wiring.events;
    item._buttonController = &button;
    // A panel of its own lets the amount be switched off as one object while the ring is shown in
    // the same place. Its bottom inset leaves out the pill's shadow.
    ui::Element offer = pill.AddPanel(name + "Offer", ui::Fill({.bottom = look::kShadowDrop}));
    offer.AddText(name + "Amount", ui::Fill({.left = 12.f, .right = 12.f}),
                  {.text = amount, .fontSize = 44.f, .color = look::kOnPrimary, .font = look::CaptionFont()});
    item.defaultStateObjects = &offer.Object();
    ui::Element loading = pill.AddImage(
        name + "Loading", ui::At(ui::Anchor::Center, {0.f, middle}, {56.f, 56.f}),
        {.color = kWhite, .sprite = look::LoadingRing(56.f, look::kOnPrimary), .receivesTouches = false});
    loading.Add<SpinningCircle>();
    // Starts inactive, so a new row shows the amount and not the ring.
    loading.Object().SetActive(false);
    item.loadingStateObjects = &loading.Object();
}

/// One panel, hidden: the backdrop under the curtain, the header over it, and the items' rows.
Managers::Store& AddPanel(const ui::Element& canvas, const char* name,
                          const std::vector<StoreItemConfig>& items, bool coins, TopCurtainUI& curtain,
                          const StoresWiring& wiring) {
    // Transparent, and neither interactable nor blocking input, so a hidden panel that fills the
    // screen lets presses through to the level.
    ui::Element panel = canvas.AddPanel(name, ui::Fill())
                            .WithFadeGroup({.alpha = 0.f, .interactable = false, .blocksInput = false});
    auto& store = panel.Add<Managers::Store>();
    store._fadeGroup = &panel.Get<engine::FadeGroup>();
    store._topCurtainUI = &curtain;
    // The backdrop keeps presses off the level while the panel is up.
    panel.AddImage("StoreBackdrop", ui::Fill({.top = kCurtainHeight}), {.color = look::kVeil});

    // `coins` picks only the balance's icon; each row picks its own from its item's reward type.
    // The top edge is set half the chip's height above the header line, which centres the chip on
    // it.
    const BalanceChip balance =
        AddBalanceChip(panel, "StoreBalance",
                       ui::At(ui::Anchor::TopLeft, {30.f, kHeaderLine + kBalanceChipHeight * 0.5f},
                              {150.f, kBalanceChipHeight}),
                       coins ? look::Coin(52.f) : look::Lightbulb(52.f), false);
    store.incomeCount = balance.count;
    // The same centring: the top lies at -106 + 50 = -56 and the height is 100, so the middle is
    // at -106.
    panel.AddText("StoreTitle", ui::At(ui::Anchor::Top, {0.f, kHeaderLine + 50.f}, {340.f, 100.f}),
                  {.text = wiring.sdk.LocalizedString("store_title"),
                   .fontSize = 64.f,
                   .color = look::kInk,
                   .font = look::CaptionFont()});
    ui::Element close = panel.AddButton(
        "StoreCloseButton",
        ui::At(ui::Anchor::TopRight, {-52.f, kHeaderLine + look::kIconButtonWithShadow.y * 0.5f},
               look::kIconButtonWithShadow),
        {.color = kWhite, .sprite = look::PlainIcon(look::Glyph::Close)});
    auto& closeButton = close.Add<ButtonController>();
    closeButton.m_button = &close.Get<engine::Button>();
    closeButton.m_eventManager = &wiring.events;
    store.closeButtons.push_back(&closeButton);

    // Centres the stack on kRowsCentre: three items start at 40 + 2 * 192 / 2 = 232 and follow at
    // 40 and -152. The size is cast to float before 1 is subtracted, so an empty list doesn't wrap
    // round; it simply gets no rows.
    const float top = kRowsCentre + (static_cast<float>(items.size()) - 1.f) * kRowStep * 0.5f;
    for (size_t i = 0; i < items.size(); ++i)
        AddRow(panel, static_cast<int>(i), top - static_cast<float>(i) * kRowStep, items[i], wiring);
    return store;
}

}  // namespace

// The lambda copies `wiring`, but that struct holds references, so the event hub, the SDK and the
// item lists must outlive every use of the template.
engine::FunctionTemplate StoresHolderTemplate(const StoresWiring& wiring) {
    return engine::FunctionTemplate([wiring](engine::Scene& scene, SceneObject* parent) -> SceneObject& {
        // Over every screen of the level; under the connection pop-ups, which a store advert may raise.
        ui::Element canvas = ui::AddCanvas(scene, parent, "Stores", {.sortOrder = 15});
        auto& holder = canvas.Add<StoresHolder>();

        // Back to front: the curtain, then the panels, whose headers lie on it.
        ui::Element curtainBand =
            canvas.AddPanel("TopCurtain", ui::TopBand(kCurtainHeight + look::kShadowDrop))
                .WithFadeGroup({.alpha = 0.f, .interactable = false, .blocksInput = false});
        // Created once and passed to each AddPanel call below, so whichever panel opens drives the
        // same band.
        auto& curtain = curtainBand.Add<TopCurtainUI>();
        curtain._fadeGroup = &curtainBand.Get<engine::FadeGroup>();
        curtainBand.AddImage("TopCurtainShadow", ui::Fill(), {.color = look::kShadow});
        curtainBand.AddImage("TopCurtainFace", ui::Fill({.bottom = look::kShadowDrop}),
                             {.color = look::kPaper});

        // The holder keeps the addresses of the Store components, which belong to the panels'
        // objects. The flag gives this panel the lightbulb and the two below the coin.
        holder.HintsStore = &AddPanel(canvas, "HintsStore", wiring.items.HintsStore, false, curtain, wiring);
        holder.CoinsStore1 =
            &AddPanel(canvas, "CoinsStore1", wiring.items.CoinsStore1, true, curtain, wiring);
        holder.CoinsStore2 =
            &AddPanel(canvas, "CoinsStore2", wiring.items.CoinsStore2, true, curtain, wiring);
        return canvas.Object();
    });
}
