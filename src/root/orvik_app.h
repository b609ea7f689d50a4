// Starts the ads-and-analytics SDK, once per run, before the first scene loads.
#pragma once

#include <string_view>

#include "platform/sdk.h"

class OrvikApp {
public:
    OrvikApp() = delete;
    /// Hands a fresh OrvikConfig, with `appKey` set to the platform's application key (a setting), to the
    /// SDK's initialise operation.
    static void init(engine::Sdk& sdk, std::string_view appKey);
};
