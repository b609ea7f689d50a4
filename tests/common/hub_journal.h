// Records every raise on a hub with the frame and the real time it happened at, and its argument: how tests
// check which events came, in what order and when.
#pragma once

#include <string>
#include <vector>

#include "core/event_manager.h"
#include "platform/frame_loop.h"

struct HubJournal final : EventObserver {
    struct Entry {
        int64_t frame;
        double seconds;  // real time since start
        std::string name;
        EventArg arg;
    };
    const engine::FrameTime& time;
    std::vector<Entry> entries;

    explicit HubJournal(const engine::FrameTime& t) : time(t) {}
    void OnRaise(const char* name, const EventArg& arg) override {
        entries.push_back({time.FrameCount(), engine::NanosToSeconds(time.RealtimeNanos()), name, arg});
    }
    /// The names raised so far, in order, of those that start with `prefix` (all with "").
    std::vector<std::string> Names(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (const Entry& e : entries) {
            if (e.name.starts_with(prefix)) out.push_back(e.name);
        }
        return out;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const Entry& e : entries) n += e.name == name;
        return n;
    }
    /// Every raise of `name`, in order.
    std::vector<Entry> Named(const std::string& name) const {
        std::vector<Entry> out;
        for (const Entry& e : entries) {
            if (e.name == name) out.push_back(e);
        }
        return out;
    }
    /// When `name` was last raised; -1 when never.
    double LastTime(const std::string& name) const {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->name == name) return it->seconds;
        }
        return -1.0;
    }
    void Clear() { entries.clear(); }
};
