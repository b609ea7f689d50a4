#include "engine/sdk/sdk_config_file.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

bool ParseSdkConfig(const std::string& text, const std::string& origin, SdkStandInConfig& config, std::string& error) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = origin + ": not valid JSON: " + e.what();
        return false;
    }
    if (!doc.is_object()) {
        error = origin + ": expected a JSON object";
        return false;
    }
    for (const auto& [key, value] : doc.items()) {
        if (key == "init_frames") {
            if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 1'000'000) {
                error = origin + ": \"init_frames\" must be a whole number of frames from 0 to 1000000";
                return false;
            }
            config.initFrames = value.get<int>();
        } else {
            error = origin + ": unknown field \"" + key + "\"";
            return false;
        }
    }
    return true;
}

bool LoadSdkConfigFile(const std::string& path, SdkStandInConfig& config, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseSdkConfig(text.str(), path, config, error);
}

}  // namespace engine
