// The whole game started up on the headless backend, with a finger, a recorder of hub events, and levels
// placed directly (the level loading is not needed to judge strokes): what the stroke judge's tests share.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/temp_store.h"
#include "common/test_world.h"
#include "core/base_ui_controller.h"
#include "core/composition.h"
#include "core/event_observer.h"
#include "engine/net/simulated_network.h"
#include "engine/sdk/sdk_standin.h"
#include "engine/system/host_system_services.h"
#include "engine/ui/ui_dispatch_hook.h"
#include "gameplay/draw_manager.h"
#include "levels/level_data.h"
#include "platform/render.h"
#include "platform/ui_builder.h"

/// Every raise on the hub, with the frame it happened in.
struct EventRecorder final : EventObserver {
    struct Raise {
        int64_t frame;
        std::string name;
        EventArg arg;
    };
    const engine::FrameTime* time = nullptr;
    std::vector<Raise> raises;

    void OnRaise(const char* name, const EventArg& arg) override {
        raises.push_back({time->FrameCount(), name, arg});
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const Raise& r : raises) n += r.name == name ? 1 : 0;
        return n;
    }
    std::vector<Raise> Named(const std::string& name) const {
        std::vector<Raise> out;
        for (const Raise& r : raises) {
            if (r.name == name) out.push_back(r);
        }
        return out;
    }
};

/// A HUD screen with one button in front of the drawing area.
class HudController final : public BaseUiController {
public:
    void Init() override {}
};

inline engine::SdkStandInConfig SdkReadyAtOnce() {
    engine::SdkStandInConfig config;
    config.initFrames = 0;
    return config;
}

struct JudgingFixture {
    TestWorld t;
    engine::SdkStandIn sdk{t.world.Time(), SdkReadyAtOnce()};
    engine::SimulatedNetwork network{t.world.Time(), {}};
    engine::HostSystemServices system{engine::SystemLanguage::English, "test.app",
                                      engine::UrlOpening::LogOnly, t.log};
    TempStore store;
    Game game{{t.world, sdk, network, system, store.prefs},
              GameSettings{.sdkAppKey = "k", .builtInSequence = {}}};
    EventRecorder recorder;

    /// The finger, fed in the input phase of every frame unless `feed` is replaced (the script driver).
    bool held = false;
    engine::Vec2 finger;  // screen pixels
    std::function<void()> feed = [this] { t.input.Feed(held, finger); };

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
        t.loop.AddFrameBeginHook(engine::FramePhase::Device, [this] { sdk.Tick(); });
        t.loop.AddFrameBeginHook(engine::FramePhase::Input, [this] { feed(); });
        engine::RegisterUiDispatch(t.loop, t.world);
        recorder.time = &t.world.Time();
        game.Events().SetObserver(&recorder);
        game.Ui().uiControllers = {&hud};
        game.Boot();
        t.RunUntil([this] { return game.App()._drawManager != nullptr; }, 20);
    }

    DrawManager& Draw() { return *game.App()._drawManager; }
    LevelEvents& Level() { return *game.Events().levelEvents; }
    engine::Camera& MainCamera() { return *engine::Camera::FindMain(t.world); }
    engine::Vec2 Px(engine::Vec2 world) { return MainCamera().WorldToScreenPoint(engine::Vec3(world)).xy(); }

    /// Creates a level from `tmpl` and starts it, as the level loading does.
    LevelData& StartLevel(const engine::Template& tmpl) {
        engine::SceneObject& root = t.world.Instantiate(tmpl);
        game.Data().currentLevelData = root.GetComponent<LevelData>();
        Level().OnLevelInstantiated.Raise();
        Level().OnLevelStarted.Raise();
        return *game.Data().currentLevelData;
    }

    // Each runs one frame with the finger in its new state (positions in world units).
    void Press(engine::Vec2 world) { PressPx(Px(world)); }
    void PressPx(engine::Vec2 px) {
        held = true;
        finger = px;
        t.RunFrames(1);
    }
    void MoveTo(engine::Vec2 world) { MoveToPx(Px(world)); }
    void MoveToPx(engine::Vec2 px) {
        finger = px;
        t.RunFrames(1);
    }
    void Release() {
        held = false;
        t.RunFrames(1);
    }
    /// Drags from `from` to `to` in steps of at most `step` world units, the press included.
    void Stroke(engine::Vec2 from, engine::Vec2 to, float step = 0.5f) {
        Press(from);
        const int n = static_cast<int>(engine::Distance(from, to) / step) + 1;
        for (int i = 1; i <= n; ++i)
            MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
    }
    int64_t Frame() const { return t.world.Time().FrameCount(); }
};
