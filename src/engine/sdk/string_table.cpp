/*
 * Builds a table of localized texts in layers: English goes in first, and the requested language
 * is then written over it through the same parser. A file is read under a size limit, parsed and
 * checked, and a failure on the way returns false with the file's path at the front of the
 * message. Lookups see one merged map and cannot tell which layer a text came from.
 */
#include "engine/sdk/string_table.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/text_file.h"

namespace engine {

const std::string* StringTable::Find(std::string_view id) const {
    // The pointer refers into the map itself, so a later Set of the same id changes the text it
    // points to.
    const auto it = texts_.find(id);
    return it == texts_.end() ? nullptr : &it->second;
}

bool ParseStringTable(const std::string& text, const std::string& origin, StringTable& table,
                      std::string& error) {
    if (text.size() > kMaxStringTableBytes) {
        error = origin + ": is larger than " + ByteSizeText(kMaxStringTableBytes);
        return false;
    }
    nlohmann::json doc;
    if (const auto problem = ParseJsonText(text, doc)) {
        error = origin + ": " + problem->Text();
        return false;
    }
    if (!doc.is_object()) {
        error = origin + ": expected a JSON object of string ids to texts";
        return false;
    }
    // All values are checked before the first one is stored, so a file with one bad entry leaves
    // `table` as it was: {"a": "x", "b": 3} fails on b without setting a.
    for (const auto& [id, value] : doc.items()) {
        if (!value.is_string()) {
            error = origin + ": the text of " + QuotedText(id) + " must be a string";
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
    if (const TextFileRead read = ReadTextFile(english, text, kMaxStringTableBytes); !read) {
        error = english + ": " + read.Problem();
        return false;
    }
    if (!ParseStringTable(text, english, table, error)) return false;
    if (language == SystemLanguage::English) return true;
    // A device that says only "Chinese" reads the simplified table, the one most of its readers use.
    std::string own = pathOf(language);
    std::error_code ec;
    // exists() returns false for a failed check as well as for a missing file; `!ec` limits the
    // fallback to a file known to be absent.
    if (language == SystemLanguage::Chinese && !std::filesystem::exists(own, ec) && !ec)
        own = pathOf(SystemLanguage::ChineseSimplified);
    if (!std::filesystem::exists(own, ec) && !ec) return true;  // a file it cannot even look at is an error
    if (const TextFileRead read = ReadTextFile(own, text, kMaxStringTableBytes); !read) {
        error = own + ": " + read.Problem();
        return false;
    }
    // A failure here leaves the English entries in `table`, because they were stored before this
    // file was read.
    return ParseStringTable(text, own, table, error);
}

}  // namespace engine
