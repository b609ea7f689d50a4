// The desktop's picture of an advert: while the SDK stand-in plays one, a full-screen panel over the game
// with a countdown to its end and a close button. Closing early forfeits the reward. The panel takes the
// pointer before anything else, so a press on the close button never reaches the game beneath.
#pragma once

#include "engine/backends/sdl/overlay.h"
#include "platform/math.h"

namespace engine {

class SdkStandIn;

class AdvertPanel final : public Overlay {
public:
    explicit AdvertPanel(SdkStandIn& sdk) : sdk_(sdk) {}

    bool CapturesPointer() const override;
    void OnPointer(PointerState state, bool pressed) override;
    void Draw(SceneRenderer& renderer, float width, float height) override;

    /// The close button's rectangle on a screen of `width` x `height` pixels (top right).
    static Rect CloseButton(float width, float height);

private:
    SdkStandIn& sdk_;
    float width_ = 720.f;
    float height_ = 1280.f;
};

}  // namespace engine
