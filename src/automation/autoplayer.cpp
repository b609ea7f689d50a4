#include "automation/autoplayer.h"

#include <string_view>

namespace {

ScriptStep Step(ScriptStep::Kind kind, std::string name = {}) {
    ScriptStep step;
    step.kind = kind;
    step.name = std::move(name);
    step.number = 1;
    return step;
}

}  // namespace

AutoPlayer::AutoPlayer(int levels, engine::Input& input, ScriptDriver::Hooks hooks)
    : levels_(levels), input_(input), hooks_(std::move(hooks)) {}

void AutoPlayer::OnRaise(const char* name, const EventArg&) {
    const std::string_view event(name);
    // Remembered whenever they come: a level may start in the very frame the next button was released.
    if (event == "LevelEvents.OnLevelStarted") started_ = true;
    if (event == "LevelEvents.OnLevelWon") won_ = true;
    // A level counts as played once it has been left: after the next button's advert, if one was due.
    if (event == "LevelEvents.OnLevelFinished") ++played_;
}

void AutoPlayer::Fail(const std::string& why) {
    failed_ = true;
    failure_ = "autoplay, level " + std::to_string(played_ + 1) + ": " + why;
}

void AutoPlayer::Play(ScriptStep step) {
    Script script;
    script.steps.push_back(std::move(step));
    move_ = std::make_unique<ScriptDriver>(std::move(script), input_, hooks_);
}

bool AutoPlayer::CanDraw() const {
    std::vector<engine::Vec2> solution;
    std::string why;
    if (!hooks_.currentSolution || !hooks_.currentSolution(solution, why) || solution.empty()) return false;
    return !hooks_.frontElementAt ||
           hooks_.frontElementAt(hooks_.worldToScreen(solution.front())) == kDrawingArea;
}

bool AutoPlayer::NextButtonReachable() const {
    if (!hooks_.takesTaps || !hooks_.takesTaps(kNextButton)) return false;
    engine::Vec2 centre;
    std::string why;
    if (!hooks_.frontElementAt || !hooks_.findTapTarget || !hooks_.findTapTarget(kNextButton, centre, why))
        return true;
    return hooks_.frontElementAt(centre) == kNextButton;
}

void AutoPlayer::OnFrameBegin() {
    if (failed_) return;
    if (move_) {
        move_->OnFrameBegin();
        if (move_->Failed()) return Fail(move_->Failure());
        if (!move_->Finished()) return;
        move_.reset();
        if (phase_ == Phase::Solving) {
            phase_ = Phase::WaitingForWin;
            waited_ = 0;
        } else if (phase_ == Phase::Tapping) {
            phase_ = Phase::WaitingForStart;
            waited_ = 0;
        } else if (phase_ == Phase::Closing) {
            waited_ = 0;
        }
        // The move's last frame was this one; the next phase begins in the next frame.
        return;
    }
    if (played_ >= levels_) return;
    switch (phase_) {
        case Phase::WaitingForStart:
            // A player draws once the level is in play and nothing covers where the stroke begins (the veil
            // fades out over the first frames of a level).
            if (started_ && CanDraw()) {
                started_ = false;
                won_ = false;
                phase_ = Phase::Solving;
                Play(Step(ScriptStep::Kind::Solve));
                return OnFrameBegin();
            }
            if (++waited_ > kPatienceFrames)
                Fail("no level started within " + std::to_string(kPatienceFrames) + " frames");
            return;
        case Phase::WaitingForWin:
            // The release is judged in the frame it happens, after this input phase.
            if (won_) {
                phase_ = Phase::WaitingForNextButton;
                waited_ = 0;
                return OnFrameBegin();
            }
            if (++waited_ > kJudgingFrames) Fail("drawing the solution did not win the level");
            return;
        case Phase::WaitingForNextButton: {
            if (hooks_.takesTaps && hooks_.takesTaps(kRateCloseButton)) {
                phase_ = Phase::Closing;
                Play(Step(ScriptStep::Kind::Tap, kRateCloseButton));
                return OnFrameBegin();
            }
            if (NextButtonReachable()) {
                phase_ = Phase::Tapping;
                Play(Step(ScriptStep::Kind::Tap, kNextButton));
                return OnFrameBegin();
            }
            if (++waited_ > kPatienceFrames) {
                Fail("the next button did not take taps within " + std::to_string(kPatienceFrames) +
                     " frames");
            }
            return;
        }
        case Phase::Closing:
            // The pop-up fades out before it is gone; its close button is not tapped twice.
            if (!hooks_.takesTaps(kRateCloseButton)) {
                phase_ = Phase::WaitingForNextButton;
                waited_ = 0;
                return OnFrameBegin();
            }
            if (++waited_ > kPatienceFrames) Fail("the rating pop-up did not close");
            return;
        case Phase::Solving:
        case Phase::Tapping:
            return;  // their moves are under way
    }
}
