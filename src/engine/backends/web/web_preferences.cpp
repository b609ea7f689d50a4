/*
 * Keeps all values in a map in memory and mirrors it to the page as one JSON text. The constructor
 * reads the text once through Parse; afterwards the getters answer from the map alone, and each
 * set changes the map first and then writes all of it through Save. A failed write therefore costs
 * no value during the run.
 */
#include "engine/backends/web/web_preferences.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/backends/web/js_imports.h"

namespace engine {

WebPreferences::WebPreferences(ErrorLog& log) : log_(log) {
    const int32_t length = js::PrefsLength();
    if (length < 0) return;  // a first start, or storage the player cleared
    std::string text(static_cast<size_t>(length), '\0');
    js::PrefsRead(text.data(), length);
    if (!Parse(text, values_)) {
        // Parse fills the map as it goes, so a bad value halfway leaves the entries before it
        // behind.
        values_.clear();
        log_.Error("the stored progress cannot be read; starting fresh");
    }
}

bool WebPreferences::Parse(const std::string& json,
                           std::map<std::string, std::variant<int32_t, std::string>, std::less<>>& out) {
    // Without exceptions: a text that is no JSON comes back discarded.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    // An array or a bare number is valid JSON but is refused too.
    if (doc.is_discarded() || !doc.is_object()) return false;
    out.clear();
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            out.emplace(key, value.get<std::string>());
        } else if (value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
                   value.get<int64_t>() <= INT32_MAX) {
            out.emplace(key, static_cast<int32_t>(value.get<int64_t>()));
        } else {
            // One value of another kind, such as true, 1.5 or 3000000000, rejects the whole
            // object.
            return false;
        }
    }
    return true;
}

std::string WebPreferences::Serialize(
    const std::map<std::string, std::variant<int32_t, std::string>, std::less<>>& values) {
    // The ordered object keeps insertion order, so the map's sorted keys come out sorted.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
        if (const auto* n = std::get_if<int32_t>(&value)) {
            object[key] = *n;
        } else {
            object[key] = std::get<std::string>(value);
        }
    }
    // An indent of -1 writes a single line. Bytes that are not valid UTF-8 are replaced, where the
    // default handler would throw.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

int32_t WebPreferences::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Nothing is converted: a key that holds the text "5" gives the default here.
    const auto* n = std::get_if<int32_t>(&it->second);
    return n ? *n : defaultValue;
}

std::string WebPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : std::string(defaultValue);
}

// True for either type, so GetInt can still return its default for a key that exists.
bool WebPreferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void WebPreferences::SetInt(std::string_view key, int32_t value) {
    // Replaces a text under the same key as well, so a key has one type at a time.
    values_.insert_or_assign(std::string(key), value);
    Save();
}

void WebPreferences::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    Save();
}

void WebPreferences::Save() {
    const std::string json = Json();
    if (js::PrefsSave(json.data(), static_cast<int32_t>(json.size())) != 0) {
        refused_ = false;
        return;
    }
    // Logged for the first refusal in a row only; a write that succeeds clears the flag, and a
    // later refusal is logged again.
    if (!refused_) log_.Error("the browser refused to store the progress; it is kept until the page closes");
    refused_ = true;
}

}  // namespace engine
