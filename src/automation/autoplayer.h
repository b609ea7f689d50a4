// `--autoplay N`: plays N levels in a row as a player would — waits for each level to start, draws its
// solution, waits for the next button and taps it (closing the rating pop-up first when it covers it) — then
// reports itself finished. It is the automated demo and the soak test. Each of its moves is a one-step script
// played by a ScriptDriver, so it draws exactly as a script's `solve` and `tap` do.
#pragma once

#include <memory>
#include <string>

#include "automation/pointer_automation.h"
#include "automation/script_driver.h"
#include "platform/input.h"

class AutoPlayer final : public PointerAutomation {
public:
    /// Frames the player waits for a level to start, and for the next button after a win, before it gives
    /// up: a minute of play, longer than any advert the SDK stand-in plays by default and its 7 s freeze.
    static constexpr int kPatienceFrames = 60 * 60;
    /// Frames after the solution's release in which the win must have come.
    static constexpr int kJudgingFrames = 2;
    static constexpr const char* kNextButton = "NextButton";
    /// A pop-up over the next button that a player closes without acting on it (the rating request).
    static constexpr const char* kRateCloseButton = "RateCloseButton";
    static constexpr const char* kDrawingArea = "DrawingArea";

    AutoPlayer(int levels, engine::Input& input, ScriptDriver::Hooks hooks);

    void OnFrameBegin() override;
    void OnRaise(const char* name, const EventArg& arg) override;

    bool Finished() const override { return played_ >= levels_ && !move_ && !failed_; }
    bool Failed() const override { return failed_; }
    const std::string& Failure() const override { return failure_; }
    int LevelsPlayed() const { return played_; }

private:
    enum class Phase { WaitingForStart, Solving, WaitingForWin, WaitingForNextButton, Tapping, Closing };

    bool CanDraw() const;
    /// The next button takes taps and nothing lies over its centre.
    bool NextButtonReachable() const;
    void Play(ScriptStep step);
    void Fail(const std::string& why);

    const int levels_;
    engine::Input& input_;
    ScriptDriver::Hooks hooks_;
    std::unique_ptr<ScriptDriver> move_;  // the move under way, if any
    Phase phase_ = Phase::WaitingForStart;
    int waited_ = 0;        // frames in the current waiting phase
    int played_ = 0;        // levels finished
    bool started_ = false;  // a level started since the player last looked
    bool won_ = false;      // the level under way was won
    bool failed_ = false;
    std::string failure_;
};
