#include "engine/sdk/string_table.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/text_file.h"

namespace engine {

const std::string* StringTable::Find(std::string_view id) const {
    const auto it = texts_.find(id);
    return it == texts_.end() ? nullptr : &it->second;
}

bool ParseStringTable(const std::string& text, const std::string& origin, StringTable& table,
                      std::string& error) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = origin + ": not valid JSON: " + e.what();
        return false;
    }
    if (!doc.is_object()) {
        error = origin + ": expected a JSON object of string ids to texts";
        return false;
    }
    for (const auto& [id, value] : doc.items()) {
        if (!value.is_string()) {
            error = origin + ": the text of \"" + id + "\" must be a string";
            return false;
        }
    }
    for (const auto& [id, value] : doc.items()) table.Set(id, value.get<std::string>());
    return true;
}

bool LoadStringTable(const std::string& folder, SystemLanguage language, StringTable& table,
                     std::string& error) {
    const auto pathOf = [&](SystemLanguage l) {
        return (std::filesystem::path(folder) / (std::string(SystemLanguageName(l)) + ".json")).string();
    };
    std::string text;
    const std::string english = pathOf(SystemLanguage::English);
    if (!ReadTextFile(english, text)) {
        error = english + ": cannot be read";
        return false;
    }
    if (!ParseStringTable(text, english, table, error)) return false;
    if (language == SystemLanguage::English) return true;
    // A device that says only "Chinese" reads the simplified table, the one most of its readers use.
    std::string own = pathOf(language);
    if (language == SystemLanguage::Chinese && !std::filesystem::exists(own))
        own = pathOf(SystemLanguage::ChineseSimplified);
    if (!std::filesystem::exists(own)) return true;
    if (!ReadTextFile(own, text)) {
        error = own + ": cannot be read";
        return false;
    }
    return ParseStringTable(text, own, table, error);
}

}  // namespace engine
