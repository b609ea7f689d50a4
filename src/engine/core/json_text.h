// One way to parse the JSON files of the content folder and of automation: every failure of the parser,
// whatever its kind, comes back as a problem and never as an exception.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Why a text could not be parsed.
struct JsonParseProblem {
    /// "not valid JSON", or "holds a number out of range" for JSON the parser cannot hold (1e999).
    std::string summary;
    /// The parser's own message: what it read and where.
    std::string detail;

    /// Both, for a message after the file's name.
    std::string Text() const { return summary + ": " + detail; }
};

/// Parses `text` as one JSON document into `doc`; the problem when it cannot (`doc` is then null).
std::optional<JsonParseProblem> ParseJsonText(std::string_view text, nlohmann::json& doc);

/// `text` between double quotes as JSON writes it, for naming a key or a text of a file in a message: a
/// line break or other control character in the file (`"a\nb"`) stays an escape and cannot split the line.
std::string QuotedText(std::string_view text);

/// `line` with every control character written as a JSON escape, so that it stays one line.
std::string OneLine(std::string_view line);

}  // namespace engine
