// A backend that draws: the desktop window, or SDL offscreen for screenshots. The SDL backend implements
// it in a shared module of its own (desktop_module.h), which only runs that draw open: a headless run
// loads none of the desktop's libraries (SDL, its image, font and sound libraries and theirs).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/backend.h"
#include "engine/core/duration_histogram.h"

namespace engine {

struct DesktopOptions {
    /// No window on a display: draw offscreen (screenshots, CI).
    bool offscreen = false;
    /// Exactly one frame of the target rate per frame, whatever the wall clock says.
    bool virtualClock = false;
    /// Hold each frame to the target frame rate (off: as fast as the CPU allows).
    bool pace = true;
    /// With `pace`: the frames of the start-up, until StartPacing (or a second has passed), run back to
    /// back, so that the first level is on screen without waiting out frames in which nothing shows yet.
    bool fastStart = false;
    std::string contentFolder;
    std::string title = "Inkling";
};

/// A frame to save: at the end of the frame whose number (FrameTime::FrameCount) is `frame`.
struct ScreenshotRequest {
    int64_t frame = 0;
    std::string path;
};

/// What drawing the frames cost, for --stats.
struct DrawStats {
    /// Frames ticked, and frames in which something changed and was drawn and presented.
    int64_t frames = 0;
    int64_t presented = 0;
    /// Wall time of each frame's drawing: recording it, drawing what changed, presenting.
    DurationHistogram draw;
    /// When the first frame was presented, on std::chrono::steady_clock (nanoseconds since its epoch).
    int64_t firstPresentedAt = 0;
};

class Desktop : public Backend {
public:
    virtual void AddScreenshot(ScreenshotRequest request) = 0;
    /// Screenshots not taken yet.
    virtual size_t PendingScreenshots() const = 0;
    /// One line per screenshot that could not be saved.
    virtual const std::vector<std::string>& ScreenshotErrors() const = 0;
    virtual const DrawStats& FrameStats() const = 0;
    /// The renderer drawing the frames ("software", "opengl", ...).
    virtual std::string RendererName() const = 0;
    /// Ends a fast start (DesktopOptions::fastStart): frames are paced from now on.
    virtual void StartPacing() = 0;
};

/// Whether a window could go anywhere: a display server named in the environment, or a video driver
/// chosen there.
inline bool HasDisplayServer() {
    return std::getenv("SDL_VIDEODRIVER") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace engine
