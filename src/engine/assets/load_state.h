// The shared state behind a LoadHandle: what the main thread sees of one load.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/assets.h"

namespace engine {

struct LoadState {
    std::string key;
    AsyncOp completion = AsyncOp::Pending();
    /// Set once the load has completed successfully, until it is released.
    std::shared_ptr<const Template> result;
    bool released = false;
    /// The frame in which the load started (deterministic completion is counted from it).
    int64_t startFrame = 0;
};

}  // namespace engine
