#include "script_hooks.h"

#include "core/event_manager.h"
#include "levels/level_data.h"
#include "platform/render.h"
#include "platform/ui.h"

CurrentSolutionHook SolutionOfCurrentLevel(Game& game) {
    return [&game](std::vector<engine::Vec2>& path, std::string& why) {
        const LevelData* level = game.Data().currentLevelData.Get();
        if (!level) {
            why = "no level is in play";
            return false;
        }
        if (level->solution.size() < 2) {
            why = "the current level has no solution";
            return false;
        }
        path = level->solution;
        return true;
    };
}

ScriptDriver::Hooks MakeScriptHooks(engine::World& world, Game& game, CurrentSolutionHook currentSolution) {
    ScriptDriver::Hooks hooks;
    hooks.worldToScreen = [&world](engine::Vec2 p) {
        if (const engine::Camera* camera = engine::Camera::FindMain(world)) {
            return camera->WorldToScreenPoint(engine::Vec3(p)).xy();
        }
        // Before the scene "Game" exists there is no main camera yet: map as the game's camera will, centred
        // on the origin with its default half-height of 8 world units.
        constexpr float kDefaultOrthographicSize = 8.f;
        const float pixelsPerUnit = world.ScreenHeight() / (2.f * kDefaultOrthographicSize);
        return engine::Vec2{world.ScreenWidth() * 0.5f + p.x * pixelsPerUnit,
                            world.ScreenHeight() * 0.5f + p.y * pixelsPerUnit};
    };
    hooks.findTapTarget = [&world](std::string_view name, engine::Vec2& center, std::string& why) {
        const std::optional<engine::UiElementRect> element = engine::ScreenRectOf(world, name);
        if (!element) {
            why = "no UI element called '" + std::string(name) + "'";
            return false;
        }
        if (!element->visible) {
            why = "the UI element '" + std::string(name) + "' is not visible";
            return false;
        }
        center = element->screenRect.Center();
        return true;
    };
    hooks.takesTaps = [&world](std::string_view name) {
        const std::optional<engine::UiElementRect> element = engine::ScreenRectOf(world, name);
        return element && element->takesTaps;
    };
    hooks.frontElementAt = [&world](engine::Vec2 screen) {
        const engine::SceneObject* front = engine::HitTest(world, screen);
        return front ? front->Name() : std::string();
    };
    hooks.currentSolution = std::move(currentSolution);
    hooks.finishLevel = [&game] {
        if (game.Events().levelEvents) game.Events().levelEvents->FinishLevel();
    };
    return hooks;
}

std::vector<const char*> HubEventNames() {
    // The groups register their names as they are made; a hub of its own lists them before the game's
    // hub has been initialised. The names are string literals, so they outlive it.
    EventManager hub;
    hub.Init();
    return hub.EventNames();
}
