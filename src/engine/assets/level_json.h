// The JSON layer of the level file reader: text -> a guarded document, or the one problem that stops
// reading (a syntax error with its line and column, or a guard with its place).
//
// The document is read with a fast DOM parser. Its errors carry no position, so when it refuses a text
// the text is read again by a second, streaming parser whose only job is to say where and why: refusals
// are rare and the author needs the exact place.
#pragma once

#include <simdjson.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/level_file.h"

namespace engine {

using JsonValue = simdjson::dom::element;

/// A place in a document, linked to its parent's place. Cheap to make for every value; it is spelt out
/// as a JSON pointer ("/root/children/2") only when a problem is reported. A place refers to its parent
/// and to its key's text, so it lives no longer than either (make it for the call it is passed to).
class JsonPlace {
public:
    /// The document itself.
    JsonPlace() = default;
    JsonPlace Key(std::string_view key) const { return JsonPlace(this, key, 0); }
    JsonPlace Index(size_t index) const { return JsonPlace(this, {}, index + 1); }
    std::string Pointer() const;

private:
    JsonPlace(const JsonPlace* parent, std::string_view key, size_t indexPlusOne)
        : parent_(parent), key_(key), indexPlusOne_(indexPlusOne) {}
    void Append(std::string& out) const;

    const JsonPlace* parent_ = nullptr;
    std::string_view key_;
    size_t indexPlusOne_ = 0;  // 0: a field named key_; else the list entry indexPlusOne_ - 1
};

/// A JSON pointer token: '~' and '/' escaped.
std::string EscapePointerToken(std::string_view key);

/// Parses `text` (at most kMaxLevelFileBytes) and checks the guards: nesting, value count, fields given
/// twice. On success the document stays valid until `parser` parses again.
std::optional<LevelFileProblem> ParseGuardedJson(std::string_view text, simdjson::dom::parser& parser,
                                                 JsonValue& root);

}  // namespace engine
