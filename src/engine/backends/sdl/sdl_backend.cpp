#include "engine/backends/sdl/sdl_backend.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/backends/sdl/screenshot.h"
#include "platform/input.h"
#include "platform/system.h"

namespace engine {

namespace {

// The bars beside a letterboxed screen.
constexpr SDL_Color kLetterboxColor{31, 33, 41, 255};

bool IsWindowlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

bool SdlBackend::HasDisplayServer() {
    return std::getenv("SDL_VIDEODRIVER") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

SdlBackend::OpenResult SdlBackend::Open(World& world, ErrorLog& log, SdlBackendOptions options) {
    OpenResult result;
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Texts are scaled as geometry during animations; smooth sampling keeps them clean.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touches arrive as touch events; the mouse events SDL would make of them would count them twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // No display server to talk to: say so without SDL's drivers each complaining on their way down.
    if (!options.offscreen && !HasDisplayServer()) {
        result.error = "no display";
        result.noDisplay = true;
        return result;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        result.error = std::string("no display: ") + SDL_GetError();
        result.noDisplay = !options.offscreen;
        return result;
    }
    // With no display SDL falls back to its offscreen driver by itself; a window was asked for, so that
    // is no display at all, unless the environment chose that driver on purpose.
    if (!options.offscreen && IsWindowlessDriver(SDL_GetCurrentVideoDriver()) &&
        !std::getenv("SDL_VIDEODRIVER")) {
        SDL_Quit();
        result.error = "no display";
        result.noDisplay = true;
        return result;
    }

    // A windowless driver chosen in the environment (SDL_VIDEODRIVER=offscreen) is an offscreen run: the
    // full 720x1280 screen, and no pacing, as nobody watches.
    const bool windowless = options.offscreen || IsWindowlessDriver(SDL_GetCurrentVideoDriver());
    if (windowless) {
        options.offscreen = true;
        options.pace = false;
    }
    std::unique_ptr<SdlBackend> backend(new SdlBackend(world, std::move(options)));
    SdlBackend& b = *backend;
    int width = kLogicalWidth;
    int height = kLogicalHeight;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (!windowless) {
        flags |= SDL_WINDOW_RESIZABLE;
        // Keep the whole portrait window on a display shorter than 1280 points.
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
            const double fit =
                std::min({1.0, 0.92 * usable.h / kLogicalHeight, 0.92 * usable.w / kLogicalWidth});
            width = static_cast<int>(std::lround(kLogicalWidth * fit));
            height = static_cast<int>(std::lround(kLogicalHeight * fit));
        }
    }
    b.window_ = SDL_CreateWindow(b.options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width, height, flags);
    if (!b.window_) {
        result.error = std::string("cannot open a window: ") + SDL_GetError();
        return result;
    }
    // In a window, whatever SDL finds fastest (OpenGL where there is one), else its software renderer.
    // Windowless (screenshots, CI), SDL's software renderer drawing straight into the window's surface:
    // OpenGL there is Mesa's llvmpipe, which spreads each frame over every core and costs about twice the
    // CPU time (docs/desktop.md has the figures). SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in
    // the environment still win. Frames are paced by the backend, not by vertical sync, so the virtual
    // clock can run flat out.
    // Windowless, the software renderer is made on the window's surface here rather than by SDL, so the
    // scene renderer may also write a stroke's runs of pixels into that surface (see DrawRibbon). The
    // hints come first: a surface asked for without them is a texture of an accelerated renderer.
    const bool ownSurface =
        windowless && !std::getenv("SDL_RENDER_DRIVER") && !std::getenv("SDL_FRAMEBUFFER_ACCELERATION");
    if (windowless) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (ownSurface) {
        if (SDL_Surface* surface = SDL_GetWindowSurface(b.window_)) {
            b.renderer_ = SDL_CreateSoftwareRenderer(surface);
            if (b.renderer_) b.surface_ = surface;
        }
    }
    if (!b.renderer_) b.renderer_ = SDL_CreateRenderer(b.window_, -1, SDL_RENDERER_ACCELERATED);
    if (!b.renderer_) b.renderer_ = SDL_CreateRenderer(b.window_, -1, SDL_RENDERER_SOFTWARE);
    if (!b.renderer_) {
        result.error = std::string("cannot create a renderer: ") + SDL_GetError();
        return result;
    }
    if (TTF_Init() != 0) {
        result.error = std::string("cannot start the font renderer: ") + TTF_GetError();
        return result;
    }
    b.ttf_ = true;
    IMG_Init(IMG_INIT_PNG);
    b.scene_ = std::make_unique<SceneRenderer>(*b.renderer_, log, b.options_.contentFolder);
    b.scene_->SetDirectTarget(b.surface_);
    b.UpdateLayout();
    result.backend = std::move(backend);
    return result;
}

SdlBackend::~SdlBackend() {
    scene_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ttf_) TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlBackend::RendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "";
    return info.name;
}

void SdlBackend::UpdateLayout() {
    int outW = 0, outH = 0, winW = 0, winH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_GetWindowSize(window_, &winW, &winH);
    if (outW <= 0 || outH <= 0) return;  // minimised: keep the last layout
    pixelsPerPoint_ = winW > 0 ? static_cast<float>(outW) / static_cast<float>(winW) : 1.f;
    // The largest 9:16 rectangle that fits, centred; the rest are bars.
    int w = outW;
    int h = static_cast<int>(std::lround(static_cast<double>(outW) * kLogicalHeight / kLogicalWidth));
    if (h > outH) {
        h = outH;
        w = static_cast<int>(std::lround(static_cast<double>(outH) * kLogicalWidth / kLogicalHeight));
    }
    viewport_ = {(outW - w) / 2, (outH - h) / 2, w, h};
    world_.SetScreenSize(static_cast<float>(w), static_cast<float>(h));
}

Vec2 SdlBackend::WindowToScreen(float x, float y) const {
    const float px = x * pixelsPerPoint_;
    const float py = y * pixelsPerPoint_;
    return {px - static_cast<float>(viewport_.x), static_cast<float>(viewport_.y + viewport_.h) - py};
}

void SdlBackend::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateLayout();
            // A pointer held while the window loses focus would never see its release.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer_.Cancel();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                pointer_.Press(
                    WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                pointer_.Release(
                    WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                pointer_.Move(WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only the first touch counts; others are ignored until it lifts.
            if (e.type == SDL_FINGERDOWN && !fingerDown_) {
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
            } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
                break;
            }
            int winW = 0, winH = 0;
            SDL_GetWindowSize(window_, &winW, &winH);
            const Vec2 at = WindowToScreen(e.tfinger.x * static_cast<float>(winW),
                                           e.tfinger.y * static_cast<float>(winH));
            if (e.type == SDL_FINGERDOWN) {
                pointer_.Press(at);
            } else if (e.type == SDL_FINGERMOTION) {
                pointer_.Move(at);
            } else {
                pointer_.Release(at);
                fingerDown_ = false;
            }
            break;
        }
        default:
            break;
    }
}

Nanos SdlBackend::BeginFrame(Input& input, const FrameTime& time) {
    const Nanos real = options_.virtualClock ? virtualClock_.NextFrame(time) : pacer_.FrameStart();
    if (options_.virtualClock && options_.pace) pacer_.FrameStart();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    PointerState state = pointer_.Next();
    const bool pressed = state.held && !deviceHeld_;
    deviceHeld_ = state.held;
    bool captured = false;
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) {
        if (!(*it)->CapturesPointer()) continue;
        (*it)->OnPointer(state, pressed);
        captured = true;
        break;
    }
    // A hold an overlay took stays away from the game until it lifts: the close button's press would
    // otherwise reach the button beneath it once the panel is gone.
    overlayHold_ = state.held && (captured || overlayHold_);
    if (captured || overlayHold_) state.held = false;
    input.Feed(state.held, state.position);
    return real;
}

void SdlBackend::EndFrame(World& world) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const bool bars = viewport_.x > 0 || viewport_.y > 0 || viewport_.w < outW || viewport_.h < outH;
    if (bars) {
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, kLetterboxColor.r, kLetterboxColor.g, kLetterboxColor.b, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderSetViewport(renderer_, &viewport_);
    const float w = static_cast<float>(viewport_.w);
    const float h = static_cast<float>(viewport_.h);
    scene_->Draw(world, viewport_.w, viewport_.h,
                 bars ? SceneRenderer::Target::Part : SceneRenderer::Target::Whole);
    for (Overlay* overlay : overlays_) overlay->Draw(*scene_, w, h);
    scene_->Flush();

    const int64_t frame = world.Time().FrameCount();
    for (auto it = screenshots_.begin(); it != screenshots_.end();) {
        if (it->frame != frame) {
            ++it;
            continue;
        }
        std::string error;
        if (!SaveScreenshot(*renderer_, viewport_.w, viewport_.h, it->path, error)) {
            screenshotErrors_.push_back("screenshot of frame " + std::to_string(frame) + ": " + error);
        }
        it = screenshots_.erase(it);
    }
    if (capture_) {
        captured_.resize(static_cast<size_t>(viewport_.w) * static_cast<size_t>(viewport_.h) * 4);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, captured_.data(),
                                 viewport_.w * 4) != 0) {
            captured_.clear();
        }
    }
    if (options_.offscreen && !capture_) {
        // Offscreen, presenting never waits for the GPU (on Mesa's llvmpipe a thread pool), so frames
        // would queue up without bound, and with them memory. Reading one pixel waits for this frame.
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
    }
    SDL_RenderPresent(renderer_);
    if (surface_) SDL_UpdateWindowSurface(window_);  // a renderer made on a surface presents nothing itself
    if (options_.pace) pacer_.WaitForNextFrame(world.Time().TargetFrameRate());
}

}  // namespace engine
