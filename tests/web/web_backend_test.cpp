// The browser backend on a stand-in page: one frame is one draw call with the whole frame, the clock is
// one frame of the target rate per frame, and the advert stand-in is the desktop's panel, taking the
// pointer before the game does.
#include "engine/backends/web/web_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/backends/web/js_imports.h"
#include "engine/core/frame_loop.h"
#include "engine/sdk/sdk_standin.h"
#include "engine/system/error_logs.h"
#include "engine/system/seeded_random.h"
#include "platform/input.h"
#include "platform/render.h"

namespace {

// What the page was asked to do.
struct Page {
    int frames = 0;
    int vertices = 0;
    std::vector<float> firstTriangle;  // the first three vertices of the last frame
    std::vector<std::string> texts;
    int nextTexture = 1;
};
Page g_page;

struct WebWorld {
    engine::CapturingErrorLog log;
    engine::SeededRandom random{1};
    engine::Input input;
    engine::World world{{&input, &log, &random, nullptr}};
    engine::SdkStandIn sdk{world.Time(), Config()};
    engine::WebBackend backend{world, sdk, INKLING_SOURCE_DIR "/content"};
    engine::FrameLoop loop{world, input, backend};
    std::optional<bool> rewarded;

    WebWorld() {
        g_page = {};
        backend.Resize(720, 1280);
        loop.AddFrameBeginHook(engine::FramePhase::Device, [this] { sdk.Tick(); });
        sdk.Initialize({});
        Run(2);
    }
    static engine::SdkStandInConfig Config() {
        engine::SdkStandInConfig c;
        c.initFrames = 0;
        c.defaultAd.lengthSeconds = 30.0;
        return c;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) loop.RunFrame();
    }
    /// Runs frames, and whether the game saw the pointer held in any of them.
    bool GameSawPointer(int frames) {
        bool saw = false;
        for (int i = 0; i < frames; ++i) {
            loop.RunFrame();
            saw = saw || input.GetPointerDown() || input.GetPointer();
        }
        return saw;
    }
    void ShowAdvert() {
        sdk.ShowRewarded("HINT", [this](bool earned) { rewarded = earned; });
        Run(2);
        ASSERT_TRUE(sdk.CurrentAdvert().has_value());
    }
    static engine::Vec2 CloseButton() { return {720.f - 48.f - 32.f, 1280.f - 48.f - 32.f}; }
};

TEST(WebBackend, EachFrameIsOneDrawOfTheWholeScreenOnTheVirtualClock) {
    WebWorld w;
    const int before = g_page.frames;
    w.Run(60);
    EXPECT_EQ(g_page.frames - before, 60);
    EXPECT_FLOAT_EQ(w.world.Time().UnscaledTime(), 61.f / 60.f);
    // Without a camera the frame is the neutral ground over the whole canvas, corners (0, 1280), (720, ...).
    ASSERT_EQ(g_page.firstTriangle.size(), 24u);
    EXPECT_EQ(g_page.firstTriangle[0], 0.f);
    EXPECT_EQ(g_page.firstTriangle[1], 1280.f);
    EXPECT_EQ(g_page.firstTriangle[8], 720.f);
    w.backend.Resize(360, 640);
    w.Run(1);
    EXPECT_EQ(w.world.ScreenWidth(), 360.f);
    EXPECT_EQ(g_page.firstTriangle[1], 640.f);
}

TEST(WebBackend, TheAdvertPanelCoversTheGameWithItsCountdown) {
    WebWorld w;
    const int idle = g_page.vertices;
    w.ShowAdvert();
    EXPECT_GT(g_page.vertices, idle + 100) << "the veil, the card, the dial and the close button";
    const auto asked = [&](const std::string& text) {
        return std::find(g_page.texts.begin(), g_page.texts.end(), text) != g_page.texts.end();
    };
    EXPECT_TRUE(asked("Rewarded advert"));
    EXPECT_TRUE(asked("HINT"));
    EXPECT_TRUE(asked("30"));
    EXPECT_TRUE(asked("\u00D7"));
}

TEST(WebBackend, TheCloseButtonEndsTheAdvertWithoutRewardAndItsHoldStaysAwayFromTheGame) {
    WebWorld w;
    w.ShowAdvert();
    // Elsewhere on the panel: nothing happens, for the game neither.
    w.backend.Pointer().Press({360.f, 200.f});
    w.backend.Pointer().Release({360.f, 200.f});
    EXPECT_FALSE(w.GameSawPointer(3));
    EXPECT_TRUE(w.sdk.CurrentAdvert().has_value());

    w.backend.Pointer().Press(WebWorld::CloseButton());
    EXPECT_FALSE(w.GameSawPointer(8)) << "the press on the close button reached what lies beneath";
    EXPECT_EQ(w.rewarded, std::optional<bool>(false));
    EXPECT_FALSE(w.sdk.CurrentAdvert().has_value());
    w.backend.Pointer().Release(WebWorld::CloseButton());
    w.Run(1);
    // The next press is the game's again.
    w.backend.Pointer().Press({100.f, 100.f});
    EXPECT_TRUE(w.GameSawPointer(1));
}

}  // namespace

namespace engine::js {

extern "C" {
void DrawFrame(const float* vertices, int32_t vertexCount, const int32_t*, int32_t) {
    ++g_page.frames;
    g_page.vertices = vertexCount;
    g_page.firstTriangle.assign(vertices, vertices + std::min(vertexCount, 3) * 8);
}
int32_t MakeText(const char* lines, int32_t length, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                 int32_t, int32_t* outline) {
    g_page.texts.emplace_back(lines, static_cast<size_t>(length));
    *outline = 0;
    return g_page.nextTexture++;
}
// The page's one font here: the desktop's own, through its font renderer (linked natively).
int32_t FontOpen(const char*, int32_t) {
    return 0;
}
void FreeTexture(int32_t) {}
}

}  // namespace engine::js
