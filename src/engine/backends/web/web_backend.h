// The browser backend: the page's canvas is the game screen (the page letterboxes it at 9:16 and sizes it
// in device pixels), the first touch or the mouse's primary button is the single pointer (the page hands
// over its events in game screen pixels, y up), and the frame is drawn through the page's WebGL 2
// context. The page calls one frame per 1/60 s of its animation frames, so the clock is the virtual
// clock's: exactly one frame of the target rate per frame.
//
// The advert stand-in is drawn as the desktop's panel: a veil, a card with a countdown, a close button
// that takes the pointer before the game does.
#pragma once

#include "engine/backends/headless/virtual_clock.h"
#include "engine/backends/sdl/pointer_queue.h"
#include "engine/backends/web/web_renderer.h"
#include "engine/core/backend.h"

namespace engine {

class SdkStandIn;

class WebBackend final : public Backend {
public:
    WebBackend(World& world, SdkStandIn& sdk, std::string contentFolder)
        : world_(world), sdk_(sdk), renderer_(std::move(contentFolder)) {}

    /// The canvas's size in device pixels.
    void Resize(int width, int height);
    PointerQueue& Pointer() { return pointer_; }

    Nanos BeginFrame(Input& input, const FrameTime& time) override;
    void EndFrame(World& world) override;
    bool QuitRequested() const override { return false; }

private:
    void DrawAdvert();

    World& world_;
    SdkStandIn& sdk_;
    WebRenderer renderer_;
    PointerQueue pointer_;
    VirtualClock clock_;
    int width_ = 720;
    int height_ = 1280;
    bool deviceHeld_ = false;
    bool overlayHold_ = false;
};

}  // namespace engine
