#include "script_hooks.h"

#include <algorithm>

#include "core/event_manager.h"
#include "levels/level_data.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace {

/// The first slider (shown or not) called `name` in the loaded scenes, in scene and hierarchy order.
const engine::Slider* FindSlider(const engine::World& world, std::string_view name) {
    for (const auto& scene : world.Scenes()) {
        for (const auto& root : scene->Roots()) {
            for (const engine::Slider* slider : root->GetComponentsInChildren<engine::Slider>(true)) {
                if (slider->Owner().Name() == name) return slider;
            }
        }
    }
    return nullptr;
}

}  // namespace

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
    hooks.findSlidePoint = [&world](std::string_view name, float value, engine::Vec2& point,
                                    std::string& why) {
        const std::optional<engine::UiElementRect> element = engine::ScreenRectOf(world, name);
        const engine::Slider* slider = FindSlider(world, name);
        if (!element || !slider) {
            why = "no slider called '" + std::string(name) + "'";
            return false;
        }
        if (!element->visible) {
            why = "the slider '" + std::string(name) + "' is not visible";
            return false;
        }
        const float low = std::min(slider->MinValue(), slider->MaxValue());
        const float high = std::max(slider->MinValue(), slider->MaxValue());
        if (!(value >= low && value <= high)) {
            why = "the slider '" + std::string(name) + "' goes from " + std::to_string(low) + " to " +
                  std::to_string(high);
            return false;
        }
        // The slider reads the pointer's place along its rectangle, the left edge its minimum.
        const float span = slider->MaxValue() - slider->MinValue();
        const float t = span == 0.f ? 0.f : (value - slider->MinValue()) / span;
        const engine::Rect rect = element->screenRect;
        point = {rect.x + rect.width * t, rect.Center().y};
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
