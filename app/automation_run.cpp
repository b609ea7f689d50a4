/*
 * Turns the options of an automated run into frame-loop hooks and event observers, and afterwards
 * turns what happened into an exit status. Open has to succeed first, because it loads the script
 * and opens the logs that Attach then hands out; Flush and ExitStatus belong after the loop. The
 * driver plays either the script or autoplay, and it hears game events through the same fan-out as
 * the event log. The hooks capture this object by pointer, so it must stay alive for as long as
 * the loop can run.
 */
#include "automation_run.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>

#include "automation/autoplayer.h"
#include "automation/script.h"
#include "automation/script_driver.h"
#include "script_hooks.h"

AutomationRun::~AutomationRun() {
    // Both pointers are set only by Attach, and only with an audio log, so otherwise there is
    // nothing to detach. This body runs before audioLog_ is destroyed, so neither source is left
    // calling a dead log.
    if (world_) world_->SetAudioObserver(nullptr);
    if (haptics_) haptics_->SetObserver(nullptr);
}

bool AutomationRun::Open(const engine::World& world, std::string& error) {
    if (!options_.scriptPath.empty() &&
        !LoadScriptFile(options_.scriptPath, HubEventNames(), script_, error)) {
        return false;
    }
    if (!options_.eventsPath.empty()) {
        eventLog_ = std::make_unique<EventLog>(world.Time(), options_.eventsPath);
        if (!eventLog_->IsOpen()) {
            error = options_.eventsPath + ": cannot be written (" + eventLog_->OpenProblem() + ")";
            return false;
        }
    }
    if (!options_.audioLogPath.empty()) {
        audioLog_ = std::make_unique<AudioLog>(world.Time(), options_.audioLogPath);
        if (!audioLog_->IsOpen()) {
            error = options_.audioLogPath + ": cannot be written (" + audioLog_->OpenProblem() + ")";
            return false;
        }
    }
    return true;
}

void AutomationRun::Attach(engine::FrameLoop& loop, engine::World& world, engine::Input& input, Game& game,
                           engine::HapticsPlugin& haptics, engine::Desktop* desktop) {
    desktop_ = desktop;
    if (audioLog_) {
        world_ = &world;
        haptics_ = &haptics;
        world.SetAudioObserver(audioLog_.get());
        haptics.SetObserver(audioLog_.get());
        loop.AddFrameEndHook([this] { audioLog_->Flush(); });
    }
    if (!options_.scriptPath.empty()) {
        // The script is moved into the driver, so one Open serves one Attach. When both a script
        // and autoplay are given, the script wins.
        driver_ = std::make_unique<ScriptDriver>(std::move(script_), input,
                                                 MakeScriptHooks(world, game, SolutionOfCurrentLevel(game)));
    } else if (options_.autoplay > 0) {
        driver_ = std::make_unique<AutoPlayer>(options_.autoplay, input,
                                               MakeScriptHooks(world, game, SolutionOfCurrentLevel(game)));
    }
    if (eventLog_) {
        // Which level each OnLevelInstantiated created, so a log shows the order the levels were met in.
        eventLog_->SetAnnotator([&game](const char* name) -> std::string {
            if (std::string_view(name) != "LevelEvents.OnLevelInstantiated") return {};
            const LevelManager& levels = game.Levels();
            // The text is a run of JSON members without braces: key "a" at position 3 gives
            // "level":"a","index":3. Going through dump() quotes the key and escapes any special
            // characters in it.
            return "\"level\":" + nlohmann::json(levels.CurrentLevelKey()).dump() +
                   ",\"index\":" + std::to_string(levels.CurrentLevelPosition());
        });
        observers_.Add(*eventLog_);
        loop.AddFrameEndHook([this] { eventLog_->Flush(); });
    }
    if (driver_) {
        observers_.Add(*driver_);
        loop.AddFrameBeginHook(engine::FramePhase::Input, [this] { driver_->OnFrameBegin(); });
        // Without --frames the run ends with the frame in which the script's last step (or autoplay's last
        // level) was played, and once the screenshots are taken too; a failure ends it at once.
        loop.AddFrameEndHook([this, &loop] {
            // Without a desktop there are no screenshots to wait for, so they count as done.
            const bool shotsDone = !desktop_ || desktop_->PendingScreenshots() == 0;
            // With --frames a finished driver does not stop the loop, which runs on to its frame
            // limit; a failed one still does.
            if (driver_->Failed() || (options_.frames <= 0 && driver_->Finished() && shotsDone)) loop.Stop();
        });
    }
    // observed_ stands for listeners that came in through AddObserver, so they are heard even with
    // no log and no driver.
    if (eventLog_ || driver_ || observed_) game.Events().SetObserver(&observers_);

    if (desktop_ && !options_.screenshots.empty() && options_.frames <= 0) {
        // Without --frames a screenshot run ends with the frame of its last screenshot.
        int64_t last = 0;
        // Screenshots may be listed in any order: frames 120 and 30 give a last of 120.
        for (const ScreenshotOption& shot : options_.screenshots) last = std::max(last, shot.frame);
        loop.AddFrameEndHook([this, &loop, &world, last] {
            // A driver with steps left after the last screenshot keeps the loop going until it has
            // finished.
            if (world.Time().FrameCount() >= last && (!driver_ || driver_->Finished())) loop.Stop();
        });
    }
}

void AutomationRun::Flush() {
    if (eventLog_) eventLog_->Flush();
    if (audioLog_) audioLog_->Flush();
}

int AutomationRun::ExitStatus(const engine::World& world) const {
    // Lines lost on the way (a disk that filled up) fail the run: a log that ends early must not pass
    // for a whole one.
    bool linesLost = false;
    if (eventLog_ && !eventLog_->WriteFailure().empty()) {
        std::fprintf(stderr, "inkling: %s: lines could not be written (%s); the event log is incomplete\n",
                     options_.eventsPath.c_str(), eventLog_->WriteFailure().c_str());
        linesLost = true;
    }
    if (audioLog_ && !audioLog_->WriteFailure().empty()) {
        std::fprintf(stderr, "inkling: %s: lines could not be written (%s); the audio log is incomplete\n",
                     options_.audioLogPath.c_str(), audioLog_->WriteFailure().c_str());
        linesLost = true;
    }
    // A script that failed or was cut short outranks lost log lines: the lines are still reported
    // above, but the status returned is the script's.
    if (linesLost && !(driver_ && (driver_->Failed() || !driver_->Finished()))) return kOutputFailed;
    if (driver_ && driver_->Failed()) {
        std::fprintf(stderr, "inkling: %s\n", driver_->Failure().c_str());
        return kScriptFailed;
    }
    if (driver_ && !driver_->Finished()) {
        // With a limit of 600 the message reads "--frames 600 ended the run before the script's
        // last step".
        const std::string ender =
            options_.frames > 0 ? "--frames " + std::to_string(options_.frames) : "closing the window";
        const std::string unfinished =
            options_.autoplay > 0 ? "--autoplay had played " + std::to_string(options_.autoplay) + " levels"
                                  : "the script's last step";
        std::fprintf(stderr, "inkling: %s ended the run before %s\n", ender.c_str(), unfinished.c_str());
        return kScriptFailed;
    }
    int status = 0;
    // Reached only when there was no driver or it finished without failing, so a screenshot
    // problem never hides a script failure.
    if (desktop_) {
        for (const std::string& line : desktop_->ScreenshotErrors()) {
            std::fprintf(stderr, "inkling: %s\n", line.c_str());
            status = kScreenshotFailed;
        }
        if (desktop_->PendingScreenshots() > 0) {
            std::fprintf(stderr, "inkling: the run ended at frame %lld before every screenshot was taken\n",
                         static_cast<long long>(world.Time().FrameCount()));
            status = kScreenshotFailed;
        }
    }
    return status;
}
