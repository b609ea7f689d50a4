// Writes every raise on the event hub as one JSON line (`--events FILE`):
//   {"frame":12,"event":"LevelEvents.OnLevelStarted"}
//   {"frame":40,"event":"LevelEvents.OnPointerPosChanged","arg":[1.5,2]}
#pragma once

#include <fstream>
#include <functional>
#include <string>

#include "core/event_observer.h"
#include "platform/frame_loop.h"

class EventLog final : public EventObserver {
public:
    /// Extra fields for a line: called with the event's name, returns text to append inside the JSON
    /// object (for example `"level":"levels/cup.json"`), or nothing.
    using Annotator = std::function<std::string(const char* name)>;

    EventLog(const engine::FrameTime& time, const std::string& path);
    bool IsOpen() const { return out_.is_open() && out_.good(); }
    void SetAnnotator(Annotator annotator) { annotator_ = std::move(annotator); }

    void OnRaise(const char* name, const EventArg& arg) override;
    void Flush() { out_.flush(); }

    /// The line for one raise, without the line break.
    static std::string FormatLine(int64_t frame, const char* name, const EventArg& arg,
                                  const std::string& extra);

private:
    const engine::FrameTime& time_;
    std::ofstream out_;
    Annotator annotator_;
};
