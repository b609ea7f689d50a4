/*
 * Builds the SDK configuration from the app key and starts initialisation.
 */
#include "root/orvik_app.h"

#include <string>

void OrvikApp::init(engine::Sdk& sdk, std::string_view appKey) {
    engine::OrvikConfig config;
    config.appKey = std::string(appKey);
    sdk.Initialize(config);
}
