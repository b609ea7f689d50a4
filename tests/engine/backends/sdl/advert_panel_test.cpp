// The advert panel: drawn over the game while the SDK stand-in plays an advert, its close button taken
// before the game sees the pointer, and closing early forfeiting the reward.
#include "engine/backends/sdl/advert_panel.h"

#include <gtest/gtest.h>

#include <optional>

#include "draw_world.h"
#include "engine/sdk/sdk_standin.h"

namespace {

struct AdvertWorld : DrawWorld {
    engine::SdkStandIn sdk;
    engine::AdvertPanel panel{sdk};
    std::optional<bool> rewarded;

    explicit AdvertWorld(double lengthSeconds) : sdk(world.Time(), Config(lengthSeconds)) {
        loop->AddFrameBeginHook(engine::FramePhase::Device, [this] { sdk.Tick(); });
        backend->AddOverlay(panel);
        sdk.Initialize({});
        // With initFrames at 0 the SDK must be ready after these two frames, before a test calls
        // Show.
        RunFrames(2);
        EXPECT_TRUE(sdk.IsInitialized());
    }
    static engine::SdkStandInConfig Config(double length) {
        engine::SdkStandInConfig c;
        c.initFrames = 0;
        c.defaultAd.lengthSeconds = length;
        return c;
    }
    void Show() {
        sdk.ShowRewarded("HINT", [this](bool earned) { rewarded = earned; });
    }
    void Mouse(Uint32 type, engine::Vec2 screen) {
        // Window coordinates: y down.
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(screen.x);
        // Flips y, since callers pass game positions with y up: y 200 on the 1280-pixel screen
        // becomes window y 1080. The event is only queued here; a later frame picks it up.
        e.button.y = static_cast<Sint32>(static_cast<float>(Height()) - screen.y);
        SDL_PushEvent(&e);
    }
    void Click(engine::Vec2 screen) {
        Mouse(SDL_MOUSEBUTTONDOWN, screen);
        Mouse(SDL_MOUSEBUTTONUP, screen);
    }
};

TEST(AdvertPanel, CoversTheGameWithACountdownUntilTheAdvertEnds) {
    AdvertWorld w(1.0);
    engine::Camera& camera = w.AddCamera();
    w.RunFrames(1);
    EXPECT_TRUE(w.At(20.f, 20.f).Near(camera.background));
    w.Show();
    w.RunFrames(2);
    ASSERT_TRUE(w.sdk.CurrentAdvert().has_value());
    // One channel more than 30 away from the background is enough here, but a faint tint is not.
    EXPECT_FALSE(w.At(20.f, 20.f).Near(camera.background, 30)) << "the veil covers the level";
    EXPECT_TRUE(w.At(360.f, 640.f + 200.f).Near({1.f, 1.f, 1.f, 1.f})) << "the card";
    EXPECT_GT(w.Count({300, 620, 120, 180}, {1.f, 1.f, 1.f, 1.f}, 40), 200) << "the countdown's digit";
    const engine::Rect close = engine::AdvertPanel::CloseButton(720.f, 1280.f);
    EXPECT_TRUE(w.At(close.x + 6.f, close.Center().y).Near({1.f, 1.f, 1.f, 1.f})) << "the close button";

    // The frame limit keeps a stuck advert from hanging the test; `rewarded` then stays empty and
    // the next line fails.
    w.RunUntil([&] { return w.rewarded.has_value(); }, 120);
    EXPECT_EQ(w.rewarded, std::optional<bool>(true));
    w.RunFrames(1);
    EXPECT_TRUE(w.At(20.f, 20.f).Near(camera.background)) << "the panel is gone with the advert";
}

TEST(AdvertPanel, TheCloseButtonEndsTheAdvertEarlyWithoutRewardAndTheGameSeesNoPress) {
    AdvertWorld w(30.0);
    w.AddCamera();
    w.Show();
    w.RunFrames(2);
    ASSERT_TRUE(w.sdk.CurrentAdvert().has_value());

    w.Click({360.f, 200.f});  // elsewhere on the panel: nothing happens, and not for the game either
    bool gameSawPress = false;
    // A press and release queued together reach the game in separate frames, so one frame would
    // not cover the whole click. Any frame that shows the pointer sets the flag for good.
    for (int i = 0; i < 3; ++i) {
        w.RunFrames(1);
        gameSawPress = gameSawPress || w.input.GetPointerDown() || w.input.GetPointer();
    }
    EXPECT_FALSE(gameSawPress);
    EXPECT_TRUE(w.sdk.CurrentAdvert().has_value());

    w.Click(engine::AdvertPanel::CloseButton(720.f, 1280.f).Center());
    w.RunUntil([&] { return w.rewarded.has_value(); }, 10);
    EXPECT_EQ(w.rewarded, std::optional<bool>(false));
    EXPECT_FALSE(w.input.GetPointerDown());
}

TEST(AdvertPanel, AHoldThatClosedTheAdvertStaysAwayFromTheGameUntilItLifts) {
    AdvertWorld w(30.0);
    w.AddCamera();
    w.Show();
    w.RunFrames(2);
    ASSERT_TRUE(w.sdk.CurrentAdvert().has_value());

    // A click as a hand makes it: the button stays down for several frames, long after the panel is gone.
    const engine::Vec2 close = engine::AdvertPanel::CloseButton(720.f, 1280.f).Center();
    w.Mouse(SDL_MOUSEBUTTONDOWN, close);
    bool gameSawPointer = false;
    // No release is queued during these frames, so the press outlives the panel. If it were handed
    // on once the advert closed, the button would show up here as held.
    for (int i = 0; i < 8; ++i) {
        w.RunFrames(1);
        gameSawPointer = gameSawPointer || w.input.GetPointerDown() || w.input.GetPointer();
    }
    EXPECT_EQ(w.rewarded, std::optional<bool>(false));
    EXPECT_FALSE(w.sdk.CurrentAdvert().has_value());
    EXPECT_FALSE(gameSawPointer) << "the press on the close button reached what lies beneath it";
    // The release belongs to the swallowed press and must be withheld too, or the game would see
    // an up without a down.
    w.Mouse(SDL_MOUSEBUTTONUP, close);
    w.RunFrames(1);
    EXPECT_FALSE(w.input.GetPointerUp());

    w.Mouse(SDL_MOUSEBUTTONDOWN, close);
    w.RunFrames(1);
    EXPECT_TRUE(w.input.GetPointerDown()) << "the next press is the game's again";
}

}  // namespace
