/*
 * Wraps the JSON parser so its exceptions become returned problems, and escapes text for messages.
 * QuotedText and OneLine share one escaping loop and differ in whether quotes and backslashes are
 * escaped.
 */
#include "engine/core/json_text.h"

#include <cstdio>

namespace engine {
namespace {

void AppendEscaped(std::string& out, std::string_view text, bool quotes) {
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the control
        // character test below; as unsigned they are copied unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (quotes && (c == '"' || c == '\\')) {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            out += escape;
        } else {
            out += c;
        }
    }
}

}  // namespace

std::optional<JsonParseProblem> ParseJsonText(std::string_view text, nlohmann::json& doc) {
    std::optional<JsonParseProblem> problem;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        problem = JsonParseProblem{"not valid JSON", e.what()};
    } catch (const nlohmann::json::exception& e) {
        // The grammar holds, but a number does not fit a double (1e999): the other way a parse fails.
        problem = JsonParseProblem{"holds a number out of range", e.what()};
    }
    // Clears whatever the caller's document held before the failed parse.
    if (problem) doc = nullptr;
    return problem;
}

std::string QuotedText(std::string_view text) {
    std::string out = "\"";
    AppendEscaped(out, text, true);
    return out + "\"";
}

std::string OneLine(std::string_view line) {
    std::string out;
    AppendEscaped(out, line, false);
    return out;
}

}  // namespace engine
