// Localized strings by id, as the SDK hands them to the game: one JSON file per language in
// content/strings/ ("English.json": {"level_caption": "Level", ...}), named like SystemLanguageName.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "platform/system.h"

namespace engine {

/// The most one table file may hold: every text of the game in one language is a few KiB.
inline constexpr size_t kMaxStringTableBytes = 1u << 20;  // 1 MiB

class StringTable {
public:
    /// Sets (or replaces) the text of `id`.
    void Set(std::string id, std::string text) { texts_[std::move(id)] = std::move(text); }
    /// The text of `id`, or null when the table has none.
    const std::string* Find(std::string_view id) const;
    size_t Size() const { return texts_.size(); }

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

/// Adds the entries of one table file's JSON text (an object of id to text) to `table`. Returns false,
/// with a message naming `origin` and the problem in `error`, for anything else (a text larger than
/// kMaxStringTableBytes too).
bool ParseStringTable(const std::string& text, const std::string& origin, StringTable& table,
                      std::string& error);

/// The table for `language` from `folder`: English.json, which must exist, overlaid with the language's
/// own file when there is one (for Chinese without a file of its own, ChineseSimplified.json), so an id
/// the translation lacks still reads in English.
bool LoadStringTable(const std::string& folder, SystemLanguage language, StringTable& table,
                     std::string& error);

}  // namespace engine
