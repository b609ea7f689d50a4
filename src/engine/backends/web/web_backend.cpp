/*
 * Runs one frame of the game in two halves. BeginFrame steps the clock, takes one pointer state
 * and lets a showing advert claim the press before the rest goes to the game. EndFrame draws the
 * world, lays the advert panel over it and presents both. The size set by Resize serves drawing
 * and hit testing alike, and CloseButton gives both the same rectangle.
 */
#include "engine/backends/web/web_backend.h"

#include <cmath>
#include <string>

#include "engine/sdk/sdk_standin.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace engine {

namespace {

// The desktop panel's look (engine/backends/sdl/advert_panel.cpp, docs/look.md).
constexpr Color kVeil{0.10f, 0.11f, 0.15f, 0.96f};
constexpr Color kCard{1.f, 1.f, 1.f, 1.f};
constexpr Color kInk{0.16f, 0.18f, 0.24f, 1.f};
constexpr Color kInkSoft{0.42f, 0.44f, 0.50f, 1.f};
constexpr Color kPrimary{1.f, 0.49f, 0.36f, 1.f};
constexpr Color kOnPrimary{1.f, 1.f, 1.f, 1.f};

// Sizes are in units of 1/1280 of the height, with y up, so this is the top right corner. At 720
// by 1280 the unit is 1 and the button is a 96 square at x 592, y 1152.
Rect CloseButton(float width, float height) {
    const float unit = height / 1280.f;
    const float size = 96.f * unit;
    return {width - size - 32.f * unit, height - size - 32.f * unit, size, size};
}

}  // namespace

void WebBackend::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    world_.SetScreenSize(static_cast<float>(width), static_cast<float>(height));
}

Nanos WebBackend::BeginFrame(Input& input, const FrameTime& time) {
    const Nanos real = clock_.NextFrame(time);
    PointerState state = pointer_.Next();
    // Only the frame in which the pointer goes down counts, so a finger already resting there when
    // the advert appears does not close it.
    const bool pressed = state.held && !deviceHeld_;
    deviceHeld_ = state.held;
    // Read before the advert can be closed below: the press that closes it still counts as
    // captured and does not reach the game.
    const bool captured = sdk_.CurrentAdvert().has_value();
    if (captured && pressed &&
        CloseButton(static_cast<float>(width_), static_cast<float>(height_)).Contains(state.position)) {
        sdk_.CloseAdvertEarly();
    }
    // A hold the panel took stays away from the game until it lifts.
    overlayHold_ = state.held && (captured || overlayHold_);
    // Only the hold is hidden; the game still gets the position.
    if (captured || overlayHold_) state.held = false;
    input.Feed(state.held, state.position);
    return real;
}

void WebBackend::EndFrame(World& world) {
    // Draw starts the renderer's lists afresh and Present sends them, so the panel has to be added
    // between the two.
    renderer_.Draw(world, width_, height_);
    DrawAdvert();
    renderer_.Present();
}

void WebBackend::DrawAdvert() {
    const std::optional<ShowingAdvert> advert = sdk_.CurrentAdvert();
    if (!advert) return;
    const auto width = static_cast<float>(width_);
    const auto height = static_cast<float>(height_);
    const float unit = height / 1280.f;
    // Text sizes are whole pixels: at a height of 1920 the unit is 1.5 and 42 becomes 63.
    const auto px = [&](float units) { return static_cast<int>(std::lround(units * unit)); };
    WebRenderer& r = renderer_;
    r.FillRoundedRect({0.f, 0.f, width, height}, 0.f, kVeil);
    const Rect card{width * 0.5f - 280.f * unit, height * 0.5f - 240.f * unit, 560.f * unit, 480.f * unit};
    r.FillRoundedRect(card, 36.f * unit, kCard);
    const float cx = card.x + card.width * 0.5f;
    r.DrawLabel(advert->kind == AdvertKind::Rewarded ? "Rewarded advert" : "Advert",
                {cx, card.y + 400.f * unit}, px(42.f), kInk, true);
    r.DrawLabel(advert->placement, {cx, card.y + 340.f * unit}, px(30.f), kInkSoft, false);
    // Rounded up, so 4.2 s left shows 5 and 0 appears only when no time is left.
    const int seconds = static_cast<int>(std::ceil(std::fmax(0.0, advert->remainingSeconds)));
    const Rect dial{cx - 90.f * unit, card.y + 110.f * unit, 180.f * unit, 180.f * unit};
    r.FillRoundedRect(dial, 90.f * unit, kPrimary);
    r.DrawLabel(std::to_string(seconds), dial.Center(), px(84.f), kOnPrimary, true);
    const std::string note = advert->rewardOnCompletion ? "Reward in " + std::to_string(seconds) + " s"
                                                        : "Closes in " + std::to_string(seconds) + " s";
    r.DrawLabel(note, {cx, card.y + 60.f * unit}, px(32.f), kInkSoft, false);
    const Rect close = CloseButton(width, height);
    r.FillRoundedRect(close, close.width * 0.5f, kCard);
    r.DrawLabel("\u00D7", close.Center(), px(64.f), kInk, true);
    if (advert->rewardOnCompletion) {
        r.DrawLabel("closing now gives no reward",
                    {close.x + close.width * 0.5f - 200.f * unit, close.y - 36.f * unit}, px(24.f),
                    {1.f, 1.f, 1.f, 0.8f}, false);
    }
}

}  // namespace engine
