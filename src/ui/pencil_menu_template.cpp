#include "ui/pencil_menu_template.h"

#include <string>

#include "platform/ui_builder.h"
#include "ui/look.h"
#include "ui/pencil_ui_controller.h"
#include "ui/settings_icons.h"
#include "ui/spinning_circle.h"
#include "ui/store_art.h"

namespace ui = engine::ui;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
// The pencil button's centre from the bottom left corner: under the burger's column, on the next
// button's line.
constexpr Vec2 kButtonCentre{100.f, 115.f};
// The menu's card and its grid of entries: three to a row, each a tile with its shadow below.
constexpr float kCardWidth = 640.f;
constexpr float kTitleBand = 140.f;
constexpr float kCardFoot = 40.f;
constexpr int kColumns = 3;
constexpr Vec2 kTileSize{176.f, 240.f};
constexpr Vec2 kTileStep{200.f, 264.f};
constexpr float kTileRadius = 28.f;
constexpr float kPencilHeight = 152.f;
// The advert pill of a locked entry sits on the foot of the tile's face.
constexpr Vec2 kVideoPill{104.f, 54.f};

/// A rectangle of `size` centred `offset` from the middle of the parent's bottom edge.
ui::Layout AtBottom(Vec2 offset, Vec2 size) {
    return {.anchorMin = {0.5f, 0.f}, .anchorMax = {0.5f, 0.f}, .position = offset, .size = size};
}
constexpr float kBadge = 48.f;

/// One entry: the tile (its button), the skin, the lock overlay with the advert icon and the loading
/// circle, and the chosen frame on top.
PencilItem& AddEntry(const ui::Element& card, float cardHeight, int i, PencilConfig& pencil,
                     EventManager& events) {
    const int column = i % kColumns;
    const int row = i / kColumns;
    const Vec2 centre{
        (static_cast<float>(column) - (kColumns - 1) * 0.5f) * kTileStep.x,
        cardHeight * 0.5f - kTitleBand - kTileSize.y * 0.5f - static_cast<float>(row) * kTileStep.y};
    const std::string name = "PencilItem" + std::to_string(i);
    ui::Element tile =
        card.AddButton(name, ui::At(ui::Anchor::Center, centre, kTileSize),
                       {.color = kWhite, .sprite = look::RoundedBox(kTileSize, kTileRadius, look::kPaper)});
    auto& item = tile.Add<PencilItem>();
    item.pencilConfig = &pencil;
    auto& button = tile.Add<ButtonController>();
    button.m_button = &tile.Get<engine::Button>();
    button.m_eventManager = &events;
    item.button = &button;

    // The skin stands upright in the middle of the face, its tip at the bottom, drawn to its own shape.
    const float drop = look::kShadowDrop * 0.5f;  // the tile's face sits above its shadow
    const Vec2 face{kTileSize.x, kTileSize.y - look::kShadowDrop};
    if (pencil.pencilInGame) {
        const engine::Rect bounds = pencil.pencilInGame->LocalBounds();
        const float width = bounds.height > 0.f ? kPencilHeight * bounds.width / bounds.height : 0.f;
        tile.AddImage(name + "Skin", ui::At(ui::Anchor::Center, {0.f, drop + 6.f}, {width, kPencilHeight}),
                      {.color = kWhite, .sprite = pencil.pencilInGame, .receivesTouches = false});
    }

    // Locked: the skin under a paper wash, a lock in the corner and the advert pill on the face's lower
    // edge; the loading circle takes the pill's place while the advert is fetched.
    ui::Element lock = tile.AddPanel(name + "Lock", ui::Fill());
    item.closedPencilUi = &lock.Object();
    lock.AddImage(name + "Wash", ui::At(ui::Anchor::Center, {0.f, drop}, face),
                  {.color = {1.f, 1.f, 1.f, 0.6f},
                   .sprite = look::RoundedBox(face, kTileRadius, look::kPaper, false),
                   .receivesTouches = false});
    lock.AddImage(name + "LockBadge", ui::At(ui::Anchor::TopLeft, {10.f, -10.f}, {44.f, 44.f}),
                  {.color = kWhite, .sprite = look::LockBadge(44.f), .receivesTouches = false});
    const float footLine = look::kShadowDrop + 4.f;
    ui::Element video =
        lock.AddImage(name + "VideoIcon", AtBottom({0.f, footLine}, kVideoPill),
                      {.color = kWhite,
                       .sprite = look::RoundedBox(kVideoPill, kVideoPill.y * 0.5f, look::kPrimary),
                       .receivesTouches = false});
    video.AddImage(
        name + "VideoMark", ui::At(ui::Anchor::Center, {2.f, 4.f}, {24.f, 24.f}),
        {.color = kWhite, .sprite = look::PlayMark(24.f, look::kOnPrimary), .receivesTouches = false});
    item.videoIcon = &video.Object();
    // A white disc, so the ring reads over the face's edge; only the ring turns (about its middle).
    ui::Element loading =
        lock.AddImage(name + "LoadingCircle", AtBottom({0.f, footLine}, {58.f, 58.f}),
                      {.color = kWhite,
                       .sprite = look::RoundedBox({58.f, 58.f}, 29.f, look::kSurface, false),
                       .receivesTouches = false});
    loading
        .AddImage(
            name + "LoadingRing", ui::At(ui::Anchor::Center, {0.f, 0.f}, {40.f, 40.f}),
            {.color = kWhite, .sprite = look::LoadingRing(40.f, look::kPrimary), .receivesTouches = false})
        .Add<SpinningCircle>();
    loading.Object().SetActive(false);
    item.loadingCircle = &loading.Object();

    // Chosen: a teal rim round the tile's face and a check over its corner.
    const float half = kBadge * 0.5f;
    ui::Element chosen = tile.AddImage(
        name + "ChosenFrame",
        ui::At(ui::Anchor::Center, {half * 0.5f, drop + half * 0.5f}, {face.x + half, face.y + half}),
        {.color = kWhite, .sprite = look::ChosenFrame(face, kTileRadius, kBadge), .receivesTouches = false});
    chosen.Object().SetActive(false);
    item.chosenFrame = &chosen.Get<engine::Image>();
    return item;
}

}  // namespace

engine::FunctionTemplate PencilMenuTemplate(const PencilMenuWiring& wiring) {
    return engine::FunctionTemplate([wiring](engine::Scene& scene, SceneObject* parent) -> SceneObject& {
        // Over the HUD, the balance display and the settings menu; under the store and the pop-ups.
        ui::Element canvas = ui::AddCanvas(scene, parent, "PencilMenu", {.sortOrder = 12});
        auto& controller = canvas.Add<PencilUiController>();
        controller._eventManager = &wiring.events;
        controller._dataManager = &wiring.data;
        controller._adsController = &wiring.ads;

        // Back to front: the button lies under the menu's backdrop, which keeps it from a tap while the
        // menu is up or fading out.
        ui::Element open =
            canvas.AddButton("PencilButton",
                             ui::At(ui::Anchor::BottomLeft,
                                    {kButtonCentre.x - look::kIconButtonWithShadow.x * 0.5f,
                                     kButtonCentre.y - look::kIconButtonWithShadow.y * 0.5f},
                                    look::kIconButtonWithShadow),
                             {.color = kWhite, .sprite = look::PlainIcon(look::Glyph::Pencil)});
        auto& openButton = open.Add<ButtonController>();
        openButton.m_button = &open.Get<engine::Button>();
        openButton.m_eventManager = &wiring.events;
        controller.menuButton = &openButton;

        ui::Element menu = canvas.AddPanel("PencilMenuPanel", ui::Fill())
                               .WithFadeGroup({.alpha = 0.f, .interactable = false, .blocksInput = false});
        auto& menuUi = menu.Add<PencilMenuUi>();
        menuUi._fadeGroup = &menu.Get<engine::FadeGroup>();
        controller.pencilMenuUi = &menuUi;
        ui::Element backdrop = menu.AddButton("PencilMenuBackdrop", ui::Fill(), {.color = look::kVeil});
        controller.back = &backdrop.Get<engine::Button>();

        // As tall as its rows of entries.
        const int rows = (static_cast<int>(wiring.pencils.size()) + kColumns - 1) / kColumns;
        const Vec2 cardSize{kCardWidth, kTitleBand + static_cast<float>(rows) * kTileStep.y -
                                            (kTileStep.y - kTileSize.y) + kCardFoot};
        ui::Element card = menu.AddImage(
            "PencilMenuCard", ui::At(ui::Anchor::Center, {0.f, 20.f}, cardSize),
            {.color = kWhite, .sprite = look::RoundedBox(cardSize, look::kCardRadius, look::kSurface)});
        card.AddText("PencilMenuTitle", ui::At(ui::Anchor::Top, {0.f, -30.f}, {400.f, 90.f}),
                     {.text = wiring.sdk.LocalizedString("pencil_menu_title"),
                      .fontSize = look::kCaptionSize,
                      .color = look::kInk,
                      .font = look::CaptionFont()});
        ui::Element close =
            card.AddButton("PencilMenuCloseButton",
                           ui::At(ui::Anchor::TopRight, {-24.f, -26.f}, look::kIconButtonWithShadow),
                           {.color = kWhite, .sprite = look::PlainIcon(look::Glyph::Close)});
        auto& closeButton = close.Add<ButtonController>();
        closeButton.m_button = &close.Get<engine::Button>();
        closeButton.m_eventManager = &wiring.events;
        controller.m_closeButton = &closeButton;

        for (size_t i = 0; i < wiring.pencils.size(); ++i)
            controller.pencilItems.push_back(
                &AddEntry(card, cardSize.y, static_cast<int>(i), wiring.pencils[i], wiring.events));
        return canvas.Object();
    });
}
