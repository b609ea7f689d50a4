#include "engine/backends/sdl/advert_panel.h"

#include <cmath>
#include <string>

#include "engine/backends/sdl/scene_renderer.h"
#include "engine/sdk/sdk_standin.h"

namespace engine {

namespace {

// The look's colours (docs/look.md): an ink veil, a white card, the coral main colour.
constexpr Color kVeil{0.10f, 0.11f, 0.15f, 0.96f};
constexpr Color kCard{1.f, 1.f, 1.f, 1.f};
constexpr Color kInk{0.16f, 0.18f, 0.24f, 1.f};
constexpr Color kInkSoft{0.42f, 0.44f, 0.50f, 1.f};
constexpr Color kPrimary{1.f, 0.49f, 0.36f, 1.f};
constexpr Color kOnPrimary{1.f, 1.f, 1.f, 1.f};

}  // namespace

// Scales with the height alone and hangs from the right edge, so a wider screen keeps the button's
// size. At 720 x 1280 the unit is 1 and the rectangle is {592, 1152, 96, 96}.
Rect AdvertPanel::CloseButton(float width, float height) {
    const float unit = height / 1280.f;  // the look is laid out on the 720 x 1280 portrait canvas
    const float size = 96.f * unit;
    return {width - size - 32.f * unit, height - size - 32.f * unit, size, size};
}

bool AdvertPanel::CapturesPointer() const {
    return sdk_.CurrentAdvert().has_value();
}

void AdvertPanel::OnPointer(PointerState state, bool pressed) {
    if (pressed && CloseButton(width_, height_).Contains(state.position)) sdk_.CloseAdvertEarly();
}

void AdvertPanel::Draw(SceneRenderer& renderer, float width, float height) {
    // Stored before the early return, so the size stays current on frames with no advert too.
    width_ = width;
    height_ = height;
    const std::optional<ShowingAdvert> advert = sdk_.CurrentAdvert();
    if (!advert) return;
    const float unit = height / 1280.f;
    const auto px = [&](float units) { return static_cast<int>(std::lround(units * unit)); };

    renderer.FillRoundedRect({0.f, 0.f, width, height}, 0.f, kVeil);
    const Rect card{width * 0.5f - 280.f * unit, height * 0.5f - 240.f * unit, 560.f * unit, 480.f * unit};
    renderer.FillRoundedRect(card, 36.f * unit, kCard);
    const float cx = card.x + card.width * 0.5f;
    renderer.DrawLabel(advert->kind == AdvertKind::Rewarded ? "Rewarded advert" : "Advert",
                       {cx, card.y + 400.f * unit}, px(42.f), kInk, true);
    renderer.DrawLabel(advert->placement, {cx, card.y + 340.f * unit}, px(30.f), kInkSoft, false);

    // Rounding up keeps 0 for the very end: 0.2 s left reads 1, and a negative rest reads 0.
    const int seconds = static_cast<int>(std::ceil(std::fmax(0.0, advert->remainingSeconds)));
    const Rect dial{cx - 90.f * unit, card.y + 110.f * unit, 180.f * unit, 180.f * unit};
    // A radius of half the side makes the square a disc.
    renderer.FillRoundedRect(dial, 90.f * unit, kPrimary);
    renderer.DrawLabel(std::to_string(seconds), dial.Center(), px(84.f), kOnPrimary, true);
    const std::string note = advert->rewardOnCompletion ? "Reward in " + std::to_string(seconds) + " s"
                                                        : "Closes in " + std::to_string(seconds) + " s";
    renderer.DrawLabel(note, {cx, card.y + 60.f * unit}, px(32.f), kInkSoft, false);

    const Rect close = CloseButton(width, height);
    renderer.FillRoundedRect(close, close.width * 0.5f, kCard);
    renderer.DrawLabel("\u00D7", close.Center(), px(64.f), kInk, true);
    if (advert->rewardOnCompletion) {
        renderer.DrawLabel("closing now gives no reward",
                           {close.x + close.width * 0.5f - 200.f * unit, close.y - 36.f * unit}, px(24.f),
                           {1.f, 1.f, 1.f, 0.8f}, false);
    }
}

}  // namespace engine
