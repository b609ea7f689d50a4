/*
 * Turns each raise on the event hub into a JSON line stamped with the current frame. OnRaise asks
 * the optional annotator for extra fields, has the static FormatLine build the text, and writes it
 * with a line break.
 */
#include "automation/event_log.h"

#include <charconv>

namespace {

void AppendFloat(std::string& out, float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);  // shortest text that reads back the same float
    out.append(buf, ec == std::errc{} ? end : buf);
}

}  // namespace

EventLog::EventLog(const engine::FrameTime& time, const std::string& path) : time_(time) {
    out_.Open(path, openProblem_);
}

std::string EventLog::FormatLine(int64_t frame, const char* name, const EventArg& arg,
                                 const std::string& extra) {
    // Event names are fixed identifiers ("Group.Event"): nothing in them needs escaping.
    std::string line = "{\"frame\":" + std::to_string(frame) + ",\"event\":\"" + name + "\"";
    // An event without an argument gets no "arg" field at all; a position becomes a two-element
    // array.
    switch (arg.kind) {
        case EventArg::Kind::None:
            break;
        case EventArg::Kind::Vec2:
            line += ",\"arg\":[";
            AppendFloat(line, arg.vec.x);
            line += ",";
            AppendFloat(line, arg.vec.y);
            line += "]";
            break;
        case EventArg::Kind::Int:
            line += ",\"arg\":" + std::to_string(arg.integer);
            break;
        case EventArg::Kind::Bool:
            line += arg.boolean ? ",\"arg\":true" : ",\"arg\":false";
            break;
    }
    // `extra` is inserted as it stands, so it must already be valid JSON members without a leading
    // comma, such as "level":"a".
    if (!extra.empty()) line += "," + extra;
    line += "}";
    return line;
}

void EventLog::OnRaise(const char* name, const EventArg& arg) {
    const std::string extra = annotator_ ? annotator_(name) : std::string();
    out_.Write(FormatLine(time_.FrameCount(), name, arg, extra));
    out_.Write("\n");
}
