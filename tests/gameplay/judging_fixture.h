// The whole game started up with no level of its own, a stand-in HUD with one button, and levels placed
// directly (the level loading is not needed to judge strokes): what the stroke judge's tests share.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/game_under_test.h"
#include "core/base_ui_controller.h"
#include "gameplay/draw_manager.h"
#include "levels/level_data.h"
#include "platform/render.h"
#include "platform/ui_builder.h"

/// A HUD screen with one button in front of the drawing area.
class HudController final : public BaseUiController {
public:
    void Init() override {}
};

struct JudgingFixture {
    GameUnderTest t{{.builtInSequence = LevelSequence{}, .boot = false}};
    Game& game = t.game();
    HubJournal& recorder = t.journal;

    /// The HUD button: a 100-pixel square whose bottom left corner is at `hudButtonCorner`.
    engine::Vec2 hudButtonCorner{150.f, 590.f};
    engine::FunctionTemplate hud{
        [this](engine::Scene& s, engine::SceneObject* parent) -> engine::SceneObject& {
            namespace ui = engine::ui;
            ui::Element canvas = ui::AddCanvas(s, parent, "LevelHud", {.sortOrder = 0});
            canvas.Add<HudController>();
            canvas.AddButton("HudButton", ui::At(ui::Anchor::BottomLeft, hudButtonCorner, {100.f, 100.f}));
            return canvas.Object();
        }};

    JudgingFixture() {
        game.Ui().uiControllers = {&hud};
        t.Boot();
        t.RunUntil([this] { return game.App()._drawManager != nullptr; }, 20);
    }

    DrawManager& Draw() { return *game.App()._drawManager; }
    LevelEvents& Level() { return t.Level(); }
    engine::Camera& MainCamera() { return *engine::Camera::FindMain(t.world()); }
    engine::Vec2 Px(engine::Vec2 world) { return MainCamera().WorldToScreenPoint(engine::Vec3(world)).xy(); }

    /// Creates a level from `tmpl` and starts it, as the level loading does.
    LevelData& StartLevel(const engine::Template& tmpl) {
        engine::SceneObject& root = t.world().Instantiate(tmpl);
        game.Data().currentLevelData = root.GetComponent<LevelData>();
        Level().OnLevelInstantiated.Raise();
        Level().OnLevelStarted.Raise();
        return *game.Data().currentLevelData;
    }

    // Each runs one frame with the finger in its new state (positions in world units).
    void Press(engine::Vec2 world) { t.Press(Px(world)); }
    void PressPx(engine::Vec2 px) { t.Press(px); }
    void MoveTo(engine::Vec2 world) { t.MoveTo(Px(world)); }
    void MoveToPx(engine::Vec2 px) { t.MoveTo(px); }
    void Release() { t.Release(); }
    /// Drags from `from` to `to` in steps of at most `step` world units, the press included.
    void Stroke(engine::Vec2 from, engine::Vec2 to, float step = 0.5f) {
        Press(from);
        const int n = static_cast<int>(engine::Distance(from, to) / step) + 1;
        for (int i = 1; i <= n; ++i)
            MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
    }
    int64_t Frame() const { return t.Frame(); }
};
