// Engine dispatch boundary: a failing lifecycle step or callback is logged and the frame goes on.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/system.h"

namespace engine {

template <class Fn>
void SafeCall(ErrorLog& log, std::string_view what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        log.Error(std::string(what) + " failed: " + ex.what());
    } catch (...) {
        log.Error(std::string(what) + " failed with an unknown error");
    }
}

/// As SafeCall, for the step `step` of the object called `name`: the text "STEP of 'NAME'" is made only
/// when a failure is written, so a step that runs often (enabling and disabling a collider while a stroke
/// is drawn) allocates nothing.
template <class Fn>
void SafeCallOn(ErrorLog& log, const char* step, const std::string& name, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        log.Error(std::string(step) + " of '" + name + "' failed: " + ex.what());
    } catch (...) {
        log.Error(std::string(step) + " of '" + name + "' failed with an unknown error");
    }
}

}  // namespace engine
