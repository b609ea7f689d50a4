// The desktop backend: a portrait window (720x1280 at the start, resizable, high-DPI aware) in which the
// game's screen is letterboxed at 9:16, the mouse's primary button or the first touch as the single
// pointer, the scene drawn each frame, and the real clock paced to the target frame rate.
//
// For automation it also runs offscreen (SDL's offscreen video driver: no display needed) and on a
// virtual clock (exactly one frame of the target rate per frame, as the headless backend), and saves
// chosen frames as PNG files.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/virtual_clock.h"
#include "engine/backends/sdl/frame_pacer.h"
#include "engine/backends/sdl/overlay.h"
#include "engine/backends/sdl/pointer_queue.h"
#include "engine/backends/sdl/scene_renderer.h"
#include "engine/core/backend.h"

namespace engine {

class ErrorLog;

struct SdlBackendOptions {
    /// No window on a display: draw offscreen (screenshots, CI).
    bool offscreen = false;
    /// Exactly one frame of the target rate per frame, whatever the wall clock says.
    bool virtualClock = false;
    /// Hold each frame to the target frame rate (off: as fast as the CPU allows).
    bool pace = true;
    std::string contentFolder;
    std::string title = "Inkling";
};

/// A frame to save: at the end of the frame whose number (FrameTime::FrameCount) is `frame`.
struct ScreenshotRequest {
    int64_t frame = 0;
    std::string path;
};

class SdlBackend final : public Backend {
public:
    /// The portrait screen the game is laid out for.
    static constexpr int kLogicalWidth = 720;
    static constexpr int kLogicalHeight = 1280;

    struct OpenResult {
        std::unique_ptr<SdlBackend> backend;
        std::string error;
        bool noDisplay = false;  // a window was asked for and there is no display to put it on
    };
    /// Whether a window could go anywhere: a display server named in the environment, or a video driver
    /// chosen there.
    static bool HasDisplayServer();
    /// Starts SDL's video and opens the window (or the offscreen surface) and its renderer.
    static OpenResult Open(World& world, ErrorLog& log, SdlBackendOptions options);
    ~SdlBackend() override;

    Nanos BeginFrame(Input& input, const FrameTime& time) override;
    void EndFrame(World& world) override;
    bool QuitRequested() const override { return quit_; }

    void AddScreenshot(ScreenshotRequest request) { screenshots_.push_back(std::move(request)); }
    /// Screenshots not taken yet.
    size_t PendingScreenshots() const { return screenshots_.size(); }
    /// One line per screenshot that could not be saved.
    const std::vector<std::string>& ScreenshotErrors() const { return screenshotErrors_; }

    /// Keeps a copy of every drawn frame's pixels (tests and benchmarks look at what was drawn).
    void SetCaptureFrames(bool capture) { capture_ = capture; }
    /// The last frame drawn while capturing: RGBA bytes, row by row from the top.
    const std::vector<uint8_t>& CapturedPixels() const { return captured_; }

    /// Drawn over the scene each frame, in the order added (the advert panel); the last added is the
    /// front-most and is the first asked whether it takes the pointer.
    void AddOverlay(Overlay& overlay) { overlays_.push_back(&overlay); }
    /// Feeds pointer events as the device would (tests); positions in game screen pixels.
    PointerQueue& Pointer() { return pointer_; }

    SDL_Renderer& Renderer() { return *renderer_; }
    SceneRenderer& Drawing() { return *scene_; }
    /// The name of the renderer SDL picked ("opengl", "software", ...).
    std::string RendererName() const;
    /// The game screen inside the window, in output pixels.
    SDL_Rect Viewport() const { return viewport_; }

private:
    SdlBackend(World& world, SdlBackendOptions options) : world_(world), options_(std::move(options)) {}
    void UpdateLayout();
    void HandleEvent(const SDL_Event& event);
    Vec2 WindowToScreen(float x, float y) const;

    World& world_;
    SdlBackendOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    /// The window's surface when the renderer was made on it (windowless).
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    bool ttf_ = false;
    bool quit_ = false;

    SDL_Rect viewport_{0, 0, kLogicalWidth, kLogicalHeight};
    float pixelsPerPoint_ = 1.f;
    PointerQueue pointer_;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    FramePacer pacer_;
    VirtualClock virtualClock_;
    std::vector<ScreenshotRequest> screenshots_;
    std::vector<std::string> screenshotErrors_;
    std::vector<Overlay*> overlays_;
    bool deviceHeld_ = false;   // the pointer as the device reports it, before any overlay takes it
    bool overlayHold_ = false;  // the device's hold is one an overlay took
    bool capture_ = false;
    std::vector<uint8_t> captured_;
};

}  // namespace engine
