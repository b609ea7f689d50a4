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

}  // namespace engine
