// What automates a run of the game executable — the event log, the script or autoplay, the screenshots —
// and how the run ends: when the loop stops, and with which exit status.
#pragma once

#include <memory>
#include <string>

#include "automation/audio_log.h"
#include "automation/event_log.h"
#include "automation/observer_fan_out.h"
#include "automation/pointer_automation.h"
#include "automation/script.h"
#include "engine/core/frame_loop.h"
#include "engine/desktop/desktop.h"
#include "options.h"
#include "platform/input.h"
#include "root/game.h"

class AutomationRun {
public:
    /// A script or autoplay that could not be played to its end.
    static constexpr int kScriptFailed = 3;
    /// A screenshot that could not be written or was never reached.
    static constexpr int kScreenshotFailed = 1;
    /// Lines of the event log or the analytics file that could not be written during the run.
    static constexpr int kOutputFailed = 1;

    explicit AutomationRun(const Options& options) : options_(options) {}
    /// Stops hearing the world's audio sources and the haptics: the world outlives this run's logs, and
    /// its sources stop when it is torn down.
    ~AutomationRun();
    AutomationRun(const AutomationRun&) = delete;
    AutomationRun& operator=(const AutomationRun&) = delete;

    /// Loads what the options name (a malformed script, an unwritable event log), before anything of the
    /// player's is touched. Returns false with a message: the run must not start.
    bool Open(const engine::World& world, std::string& error);
    /// Drives the pointer in the input phase, logs and hears the hub, the audio sources and `haptics`,
    /// and stops the loop when the run is done. `desktop` is the SDL backend when frames are drawn, else
    /// null.
    void Attach(engine::FrameLoop& loop, engine::World& world, engine::Input& input, Game& game,
                engine::HapticsPlugin& haptics, engine::Desktop* desktop);
    /// Hears the hub too (before Attach).
    void AddObserver(EventObserver& observer) {
        observers_.Add(observer);
        observed_ = true;
    }
    /// Writes what the event log still holds.
    void Flush();
    /// After the loop: 0, or writes why to standard error and returns the failure's status.
    int ExitStatus(const engine::World& world) const;

private:
    const Options& options_;
    engine::Desktop* desktop_ = nullptr;
    engine::World* world_ = nullptr;
    engine::HapticsPlugin* haptics_ = nullptr;
    Script script_;
    std::unique_ptr<PointerAutomation> driver_;
    std::unique_ptr<EventLog> eventLog_;
    std::unique_ptr<AudioLog> audioLog_;
    ObserverFanOut observers_;
    bool observed_ = false;
};
