// The hook through which automation watches every raise on the event hub, without the game knowing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"

/// The argument of a raised event in printable form.
struct EventArg {
    enum class Kind : uint8_t { None, Vec2, Int, Bool };
    Kind kind = Kind::None;
    engine::Vec2 vec;
    int32_t integer = 0;
    bool boolean = false;
};

inline EventArg ToEventArg() {
    return {};
}
inline EventArg ToEventArg(engine::Vec2 v) {
    return {EventArg::Kind::Vec2, v, 0, false};
}
inline EventArg ToEventArg(int32_t i) {
    return {EventArg::Kind::Int, {}, i, false};
}
inline EventArg ToEventArg(bool b) {
    return {EventArg::Kind::Bool, {}, 0, b};
}
/// No hub event carries a float (the slider's events are component events, never reported).
inline EventArg ToEventArg(float) {
    return {};
}
/// An object argument (the chosen pencil) has no printable value. Without this overload the pointer would
/// convert to bool and be reported as true or false.
inline EventArg ToEventArg(const void*) {
    return {};
}

/// Receives every raise of a hub event, before its handlers run.
class EventObserver {
public:
    virtual ~EventObserver() = default;
    /// `name` is the event's printable name, "Group.Event".
    virtual void OnRaise(const char* name, const EventArg& arg) = 0;
};

/// What the hub's events share: the observer slot, and the names of every event made so far.
struct HubLink {
    EventObserver* observer = nullptr;
    std::vector<const char*> names;
};
