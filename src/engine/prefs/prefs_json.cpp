#include "engine/prefs/prefs_json.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string PreferencesJson(const std::vector<PreferenceEntry>& entries) {
    // ordered_json keeps the store's order; keys of the store are unique already.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const PreferenceEntry& e : entries) {
        std::visit([&](const auto& v) { object[e.key] = v; }, e.value);
    }
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
