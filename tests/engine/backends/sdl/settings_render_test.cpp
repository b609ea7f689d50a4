// The settings menu as the game draws it offscreen: the burger over the level, the column hidden while
// closed and, open, the toggles in their on and off looks. Checked by colours at known places.
#include <gtest/gtest.h>

#include "draw_world.h"
#include "game_on_screen.h"
#include "platform/ui.h"
#include "ui/look.h"

namespace {

using engine::Vec2;

/// A point on a round button's face clear of its glyph (the face is the top 96 of the 104 units).
Vec2 FaceEdge(const engine::Rect& button) {
    return {button.x + button.width * 0.5f, button.y + button.height * 0.5f + 4.f + 38.f};
}
Vec2 FaceCentre(const engine::Rect& button) {
    return {button.x + button.width * 0.5f, button.y + button.height * 0.5f + 4.f};
}

Rgba At(GameOnScreen& g, Vec2 p) {
    return CapturedPixel(g.Sdl(), p.x, p.y);
}

void Tap(GameOnScreen& g, const char* name) {
    const auto rect = engine::ScreenRectOf(g.world(), name);
    ASSERT_TRUE(rect && rect->takesTaps) << name;
    g.Sdl().Pointer().Press(rect->screenRect.Center());
    g.RunFrames(1);
    g.Sdl().Pointer().Release(rect->screenRect.Center());
    g.RunFrames(1);
}

TEST(SettingsMenuOnScreen, TheBurgerOpensAColumnOfToggleButtonsThatShowTheirState) {
    GameOnScreen g;
    ASSERT_TRUE(g.Opened()) << g.openError;
    ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.game().Data().IsActivePlaying; }, 300));
    g.RunFrames(30);
    const engine::Rect burger = engine::ScreenRectOf(g.world(), "SettingsButton")->screenRect;
    const Vec2 middle = burger.Center();
    const Vec2 topBar{middle.x + 18.f, middle.y + 13.f};  // the right end of the top bar
    const Vec2 rim{middle.x, middle.y + 44.f};
    EXPECT_TRUE(At(g, rim).Near(look::kSurface)) << At(g, rim);        // a white disc...
    EXPECT_TRUE(At(g, middle).Near(look::kInk, 30)) << At(g, middle);  // ...with ink bars across it
    EXPECT_TRUE(At(g, topBar).Near(look::kInk, 30)) << At(g, topBar);

    // Where the column's buttons come to rest, the level shows while the menu is closed.
    const char* toggles[] = {"SoundButton", "MusicButton", "VibroButton"};
    for (const char* name : toggles) {
        EXPECT_FALSE(engine::ScreenRectOf(g.world(), name)->visible) << name;
    }
    Tap(g, "SettingsButton");
    g.RunFrames(30);
    for (const char* name : toggles) {
        const engine::Rect button = engine::ScreenRectOf(g.world(), name)->screenRect;
        // On for a fresh player: a teal face with a white glyph.
        EXPECT_TRUE(At(g, FaceEdge(button)).Near(look::kAccent)) << name << " " << At(g, FaceEdge(button));
    }
    const engine::Rect debug = engine::ScreenRectOf(g.world(), "DebugButton")->screenRect;
    EXPECT_TRUE(At(g, FaceEdge(debug)).Near(look::kSurface)) << At(g, FaceEdge(debug));
    EXPECT_TRUE(At(g, middle).Near(look::kInk, 30)) << "the middle bar turns about the centre";
    EXPECT_TRUE(At(g, topBar).Near(look::kSurface, 10)) << "the top bar has turned away: " << At(g, topBar);

    // Switched off: a white face, the glyph in soft ink and struck through its middle.
    Tap(g, "SoundButton");
    g.RunFrames(1);
    const engine::Rect sound = engine::ScreenRectOf(g.world(), "SoundButton")->screenRect;
    EXPECT_TRUE(At(g, FaceEdge(sound)).Near(look::kSurface)) << At(g, FaceEdge(sound));
    EXPECT_TRUE(At(g, FaceCentre(sound)).Near(look::kInkSoft, 30)) << At(g, FaceCentre(sound));
    EXPECT_FALSE(g.game().Data().IsSoundOn());
}

}  // namespace
