// Hands each raise on the hub to several observers (the event log and the script driver), in order.
#pragma once

#include <vector>

#include "core/event_observer.h"

class ObserverFanOut final : public EventObserver {
public:
    void Add(EventObserver& observer) { observers_.push_back(&observer); }
    void OnRaise(const char* name, const EventArg& arg) override {
        for (EventObserver* o : observers_) o->OnRaise(name, arg);
    }

private:
    std::vector<EventObserver*> observers_;
};
