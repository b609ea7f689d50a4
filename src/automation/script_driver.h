// Plays a script as the pointer, one frame at a time, in the input phase of each frame (after the backend
// has read the device, before UI dispatch). Steps that take no frame of their own (`until` once its event
// was raised, `finish_level`) run on into the next step within the same frame.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/pointer_automation.h"
#include "automation/pointer_path.h"
#include "automation/script.h"
#include "platform/input.h"

class ScriptDriver final : public PointerAutomation {
public:
    /// How the driver reaches what a step needs, wired by the executable (tests wire their own).
    struct Hooks {
        /// World units to screen pixels through the main camera.
        std::function<engine::Vec2(engine::Vec2 world)> worldToScreen;
        /// The screen centre of the visible UI element called `name`; false with a reason otherwise.
        std::function<bool(std::string_view name, engine::Vec2& center, std::string& why)> findTapTarget;
        /// The screen point of the visible slider called `name` where its value is `value` (on its
        /// horizontal centre line); false with a reason otherwise (no such slider, a value outside its
        /// range).
        std::function<bool(std::string_view name, float value, engine::Vec2& point, std::string& why)>
            findSlidePoint;
        /// The current level's solution, in world units; false with a reason otherwise.
        std::function<bool(std::vector<engine::Vec2>& path, std::string& why)> currentSolution;
        /// Leaves the level as the next button does.
        std::function<void()> finishLevel;
        /// Whether the UI element called `name` is visible, fully shown and would take a tap now (autoplay
        /// waits for it).
        std::function<bool(std::string_view name)> takesTaps;
        /// The name of the front-most UI element a press at `screen` would reach; empty when none.
        std::function<std::string(engine::Vec2 screen)> frontElementAt;
    };

    /// World units the pointer moves per frame while solving, about a player's drawing speed.
    static constexpr float kSolveStep = kPlayerPointerStep;

    ScriptDriver(Script script, engine::Input& input, Hooks hooks);

    void OnFrameBegin() override;
    void OnRaise(const char* name, const EventArg& arg) override;

    bool Finished() const override { return next_ >= script_.steps.size() && !failed_; }
    bool Failed() const override { return failed_; }
    const std::string& Failure() const override { return failure_; }

private:
    // Runs the current step for this frame; returns true when it used the frame.
    bool RunStep(const ScriptStep& step);
    void Begin(const ScriptStep& step);
    void Complete();
    void Fail(const ScriptStep& step, const std::string& why);
    engine::Vec2 ToScreen(const ScriptStep& step, engine::Vec2 p) const;
    void Feed(bool held, engine::Vec2 screen);

    Script script_;
    engine::Input& input_;
    Hooks hooks_;
    size_t next_ = 0;
    bool begun_ = false;
    bool failed_ = false;
    std::string failure_;

    // State of the step under way.
    int frame_ = 0;
    engine::Vec2 from_;
    std::vector<engine::Vec2> path_;  // screen positions, one per frame (solve)
    std::string awaited_;
    bool raised_ = false;
    bool held_ = false;
    engine::Vec2 position_;
};
