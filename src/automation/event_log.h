// Writes every raise on the event hub as one JSON line (`--events FILE`):
//   {"frame":12,"event":"LevelEvents.OnLevelStarted"}
//   {"frame":40,"event":"LevelEvents.OnPointerPosChanged","arg":[1.5,2]}
#pragma once

#include <functional>
#include <string>

#include "core/event_observer.h"
#include "engine/core/output_file.h"
#include "platform/frame_loop.h"

class EventLog final : public EventObserver {
public:
    /// Extra fields for a line: called with the event's name, returns text to append inside the JSON
    /// object (for example `"level":"levels/cup.json"`), or nothing.
    using Annotator = std::function<std::string(const char* name)>;

    /// Opens `path` (emptied); IsOpen tells whether it can take lines, OpenProblem why not.
    EventLog(const engine::FrameTime& time, const std::string& path);
    bool IsOpen() const { return out_.IsOpen(); }
    const std::string& OpenProblem() const { return openProblem_; }
    void SetAnnotator(Annotator annotator) { annotator_ = std::move(annotator); }

    void OnRaise(const char* name, const EventArg& arg) override;
    /// Writes the lines held so far (at every frame's end).
    void Flush() { out_.Flush(); }
    /// Empty while every line has been written; else why one was not (later lines are lost too).
    const std::string& WriteFailure() const { return out_.Failure(); }

    /// The line for one raise, without the line break.
    static std::string FormatLine(int64_t frame, const char* name, const EventArg& arg,
                                  const std::string& extra);

private:
    const engine::FrameTime& time_;
    engine::OutputFile out_;
    std::string openProblem_;
    Annotator annotator_;
};
