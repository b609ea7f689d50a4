// What drives the pointer in an automated run (`--script`, `--autoplay`): it plays each frame in the input
// phase, hears the hub's raises, and tells when it is done or why it failed.
#pragma once

#include <string>

#include "core/event_observer.h"

class PointerAutomation : public EventObserver {
public:
    /// Drives the pointer for the frame that begins now.
    virtual void OnFrameBegin() = 0;
    virtual bool Finished() const = 0;
    virtual bool Failed() const = 0;
    virtual const std::string& Failure() const = 0;
};
