/*
 * Turns a list of script steps into one pointer state per frame. OnFrameBegin first repeats the
 * last pointer state, then loops: Begin prepares a step once, RunStep advances it and Complete
 * moves on to the next. A true from RunStep ends the frame, while false lets the following step
 * run in the same frame. held_ and position_ carry the pointer from step to step, whereas Begin
 * resets the rest of the step state. The first failure stops the script for good.
 */
#include "automation/script_driver.h"

#include <cmath>

#include "automation/pointer_path.h"

ScriptDriver::ScriptDriver(Script script, engine::Input& input, Hooks hooks)
    : script_(std::move(script)), input_(input), hooks_(std::move(hooks)) {
    // Starting from the input's present state lets a leading move, wait or release continue from
    // where the pointer already is.
    held_ = input_.GetPointer();
    position_ = input_.PointerPosition();
}

// Begin clears awaited_ for every step, so raises count only while an until is under way. raised_
// just latches the event; RunStep acts on it in a later input phase.
void ScriptDriver::OnRaise(const char* name, const EventArg&) {
    if (!awaited_.empty() && awaited_ == name) raised_ = true;
}

void ScriptDriver::Feed(bool held, engine::Vec2 screen) {
    held_ = held;
    position_ = screen;
    input_.Feed(held, screen);
}

// A move calls this every frame, so a world target is converted again each time and follows the
// camera, while a pixel target stays fixed.
engine::Vec2 ScriptDriver::ToScreen(const ScriptStep& step, engine::Vec2 p) const {
    return step.pixels ? p : hooks_.worldToScreen(p);
}

void ScriptDriver::Complete() {
    ++next_;
    begun_ = false;
    // An `until` listens from the frame in which the step before it ended: the win a `solve` leads to is
    // raised later in that same frame, after this input phase.
    if (next_ < script_.steps.size() && script_.steps[next_].kind == ScriptStep::Kind::Until) {
        // Begin also sets begun_, which keeps OnFrameBegin from beginning this step again and
        // wiping a raise that has arrived in between.
        Begin(script_.steps[next_]);
    }
}

void ScriptDriver::Fail(const ScriptStep& step, const std::string& why) {
    failed_ = true;
    failure_ = "script " + step.Describe() + ": " + why;
}

void ScriptDriver::OnFrameBegin() {
    if (failed_) return;
    // The pointer stays as the script left it in frames no step uses.
    input_.Feed(held_, position_);
    while (next_ < script_.steps.size() && !failed_) {
        const ScriptStep& step = script_.steps[next_];
        if (!begun_) Begin(step);
        // Begin itself can fail the step, and then path_ may be empty, so RunStep must not run.
        if (failed_ || RunStep(step)) return;
    }
}

void ScriptDriver::Begin(const ScriptStep& step) {
    begun_ = true;
    frame_ = 0;
    from_ = position_;
    path_.clear();
    awaited_.clear();
    raised_ = false;
    std::string why;
    switch (step.kind) {
        case ScriptStep::Kind::Until:
            awaited_ = step.name;  // raises from now on count
            break;
        case ScriptStep::Kind::Tap: {
            engine::Vec2 center;
            // The target is looked up once, so press and release land on the same point even if
            // the element moves between them. An unset hook fails the step like a missing element.
            if (!hooks_.findTapTarget || !hooks_.findTapTarget(step.name, center, why)) {
                Fail(step, why.empty() ? "no UI element called '" + step.name + "'" : why);
                return;
            }
            path_ = {center};
            break;
        }
        case ScriptStep::Kind::Slide: {
            engine::Vec2 point;
            if (!hooks_.findSlidePoint || !hooks_.findSlidePoint(step.name, step.value, point, why)) {
                Fail(step, why.empty() ? "no slider called '" + step.name + "'" : why);
                return;
            }
            path_ = {point};
            break;
        }
        case ScriptStep::Kind::Solve: {
            std::vector<engine::Vec2> solution;
            // An empty solution fails even when the hook returns true, because RunStep takes
            // path_.back() for the release.
            if (!hooks_.currentSolution || !hooks_.currentSolution(solution, why) || solution.empty()) {
                Fail(step, why.empty() ? "the current level has no solution" : why);
                return;
            }
            for (const engine::Vec2 p : PointerPath(solution, kSolveStep))
                path_.push_back(hooks_.worldToScreen(p));
            break;
        }
        default:
            break;
    }
}

bool ScriptDriver::RunStep(const ScriptStep& step) {
    switch (step.kind) {
        case ScriptStep::Kind::Press:
            Feed(true, ToScreen(step, step.target));
            Complete();
            return true;
        case ScriptStep::Kind::Move: {
            ++frame_;
            // Positions are measured from from_, not from the previous frame: going from x 0 to
            // 100 in 4 frames feeds 25, 50, 75 and then the target itself, free of rounding. held_
            // is kept, so after a press this drags.
            const engine::Vec2 to = ToScreen(step, step.target);
            const engine::Vec2 p =
                frame_ >= step.frames
                    ? to
                    : from_ + (to - from_) * (static_cast<float>(frame_) / static_cast<float>(step.frames));
            Feed(held_, p);
            if (frame_ >= step.frames) Complete();
            return true;
        }
        case ScriptStep::Kind::Release:
            Feed(false, position_);
            Complete();
            return true;
        case ScriptStep::Kind::Wait:
            // Reached with the count already full only when frames is 0 or less; such a wait uses
            // no frame.
            if (frame_ >= step.frames) {
                Complete();
                return false;
            }
            ++frame_;
            if (frame_ >= step.frames) Complete();
            return true;
        case ScriptStep::Kind::Until:
            // Tested before the limit, so an event raised during the last allowed frame still
            // counts.
            if (raised_) {
                awaited_.clear();
                Complete();
                return false;
            }
            if (frame_ >= step.maxFrames) {
                Fail(step, "not raised within " + std::to_string(step.maxFrames) + " frames");
                return true;
            }
            ++frame_;
            return true;
        case ScriptStep::Kind::Tap:
        case ScriptStep::Kind::Slide:
            if (frame_ == 0) {
                Feed(true, path_.front());
                frame_ = 1;
            } else {
                Feed(false, path_.front());
                Complete();
            }
            return true;
        case ScriptStep::Kind::Solve: {
            const size_t i = static_cast<size_t>(frame_);
            // A path of 5 points takes 6 frames: five with the pointer down, then a release at the
            // last point.
            if (i < path_.size()) {
                Feed(true, path_[i]);
            } else {
                Feed(false, path_.back());
                Complete();
            }
            ++frame_;
            return true;
        }
        case ScriptStep::Kind::FinishLevel:
            // Completing first lets a following until start listening before the hook runs, so it
            // also catches events raised inside that call.
            Complete();
            if (hooks_.finishLevel) hooks_.finishLevel();
            return false;
    }
    return false;
}
