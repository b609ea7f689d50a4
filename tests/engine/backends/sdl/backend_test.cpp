// The SDL backend as the device: mouse and touch events become the single pointer, frames are saved as
// PNG files, and the window's layout letterboxes the portrait screen.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "common/temp_store.h"
#include "draw_world.h"
#include "engine/backends/sdl/renderer_choice.h"

namespace {

void PushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, and motion and button events lay out their fields differently, so the
    // coordinates must go into the member that matches the type.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

// Touch positions are fractions of the window with y down, not pixels. `id` ties a motion or lift
// to the touch that began it.
void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

struct Seen {
    bool down, held, up;
    engine::Vec2 at;
};

// Runs exactly one frame and then reads the pointer, so events pushed beforehand show up in this
// snapshot. The down and up flags last a single frame, so running more at once would lose them.
Seen Frame(DrawWorld& w) {
    w.RunFrames(1);
    return {w.input.GetPointerDown(), w.input.GetPointer(), w.input.GetPointerUp(),
            w.input.PointerPosition()};
}

TEST(SdlBackend, AMouseClickWithinOneFrameReachesTheGameAsPressThenRelease) {
    DrawWorld w;
    w.RunFrames(1);
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT);  // only the primary button counts
    PushMouse(SDL_MOUSEBUTTONUP, 100, 200);
    Seen s = Frame(w);
    EXPECT_TRUE(s.down && s.held);
    EXPECT_EQ(s.at, (engine::Vec2{100.f, 1080.f}));  // window y down, game y up
    // Nothing new was pushed: the release was held back from the frame before, so that so short a
    // click still shows the game a press.
    s = Frame(w);
    EXPECT_TRUE(s.up && !s.held);
    s = Frame(w);
    EXPECT_FALSE(s.down || s.up || s.held);
}

TEST(SdlBackend, OnlyTheFirstTouchCounts) {
    DrawWorld w;
    w.RunFrames(1);
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    // Finger 8 lands, moves and lifts while finger 7 is down; it must neither shift the pointer
    // nor end the press.
    PushFinger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);
    PushFinger(SDL_FINGERMOTION, 8, 0.2f, 0.2f);
    PushFinger(SDL_FINGERUP, 8, 0.2f, 0.2f);
    Seen s = Frame(w);
    EXPECT_TRUE(s.down);
    EXPECT_EQ(s.at, (engine::Vec2{360.f, 640.f}));
    PushFinger(SDL_FINGERMOTION, 7, 0.25f, 0.75f);
    s = Frame(w);
    EXPECT_TRUE(s.held && !s.up);
    // 0.25 * 720 = 180 across; y is flipped, so (1 - 0.75) * 1280 = 320 up.
    EXPECT_EQ(s.at, (engine::Vec2{180.f, 320.f}));
    PushFinger(SDL_FINGERUP, 7, 0.25f, 0.75f);
    s = Frame(w);
    EXPECT_TRUE(s.up);
}

TEST(SdlBackend, ScreenshotsAreSavedAsPngFilesOfTheScreenAndFailuresAreReported) {
    DrawWorld w;
    engine::Camera& camera = w.AddCamera();
    const TempDir dir;
    const std::string path = dir.File("shot.png");
    w.backend->AddScreenshot({2, path});
    // This save has no folder to go to, so it fails. It must yield one error and still leave the
    // queue, without disturbing the other shot.
    w.backend->AddScreenshot({2, "/nonexistent-folder/shot.png"});
    w.RunFrames(4);
    EXPECT_EQ(w.backend->PendingScreenshots(), 0u);
    ASSERT_EQ(w.backend->ScreenshotErrors().size(), 1u);
    EXPECT_NE(w.backend->ScreenshotErrors()[0].find("/nonexistent-folder/shot.png"), std::string::npos);

    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 720);
    EXPECT_EQ(shot->h, 1280);
    Uint8 r = 0, g = 0, b = 0;
    // A PNG may load in another pixel layout; RGBA32 orders the bytes in memory as red, green,
    // blue, alpha, so px[0] to px[2] are the top-left pixel's colour. The scene holds only the
    // camera, so that pixel shows the background.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* px = static_cast<const Uint8*>(rgba->pixels);
    r = px[0];
    g = px[1];
    b = px[2];
    EXPECT_TRUE((Rgba{r, g, b, 255}.Near(camera.background)));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
}

// A window falls back to SDL's software renderer exactly when OpenGL would run on the CPU; a GPU whose
// driver stack mentions LLVM (AMD's shader compiler) is still a GPU.
TEST(RendererChoice, SoftwareRasterisersAreKnownByTheirOpenGlRendererString) {
    const struct {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce RTX 3070/PCIe/SSE2", false},
        {"", false},
    };
    // The cases share one expectation, so a failure prints the string it concerns.
    for (const auto& c : cases)
        EXPECT_EQ(engine::IsSoftwareRasterizer(c.glRenderer), c.software) << c.glRenderer;
}

}  // namespace
