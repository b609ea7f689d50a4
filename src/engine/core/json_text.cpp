#include "engine/core/json_text.h"

namespace engine {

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
    if (problem) doc = nullptr;
    return problem;
}

}  // namespace engine
