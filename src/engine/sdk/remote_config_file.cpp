/*
 * Turns the JSON text of a remote configuration into an OrvikGameConfig, all or nothing.
 * LoadRemoteConfigFile reads the file and hands its text to ParseRemoteConfig, which checks size,
 * syntax and shape, then each field in turn. The first problem found ends the work: Defaulting
 * words it, it goes to the log once, and a default-constructed record is returned in place of the
 * partly filled one.
 */
#include "engine/sdk/remote_config_file.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/text_file.h"

namespace engine {
namespace {

using Json = nlohmann::json;

std::string Defaulting(const std::string& origin, const std::string& problem) {
    return origin + ": " + problem + "; the remote configuration keeps its defaults";
}

// Empty when `v` is a 32-bit signed integer (stored in `out`); the problem otherwise.
std::string ReadInt32(const Json& v, const char* field, int32_t& out) {
    // A JSON number beyond 64 bits parses as a float, so it is rejected as "not a whole number" too.
    if (!v.is_number_integer()) return std::string("\"") + field + "\" must be a whole number";
    // The library keeps a non-negative literal as unsigned, so each kind is compared in its own
    // type before narrowing. Read as int64_t, 18446744073709551615 would turn into -1 and pass;
    // compared unsigned against 2147483647 it is refused.
    const bool fits = v.is_number_unsigned()
                          ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) return std::string("\"") + field + "\" is outside the 32-bit range";
    out = static_cast<int32_t>(v.get<int64_t>());
    return {};
}

}  // namespace

OrvikGameConfig ParseRemoteConfig(const std::string& text, const std::string& origin, ErrorLog& log) {
    if (text.size() > kMaxRemoteConfigBytes) {
        log.Error(Defaulting(origin, "is larger than " + ByteSizeText(kMaxRemoteConfigBytes)));
        return {};
    }
    Json doc;
    if (const auto problem = ParseJsonText(text, doc)) {
        // The line names the fault without the parser's details: it is about the defaults.
        log.Error(Defaulting(origin, problem->summary));
        return {};
    }
    if (!doc.is_object()) {
        log.Error(Defaulting(origin, "expected a JSON object"));
        return {};
    }
    OrvikGameConfig config;
    std::string problem;
    // Once `problem` is set, the later fields are skipped, so the message names the first bad
    // field in this order, not in file order.
    for (const auto& [field, target] :
         {std::pair{"pencil_state", &config.pencil_state}, std::pair{"music_track", &config.music_track},
          std::pair{"shop_mode", &config.shop_mode}}) {
        if (problem.empty() && doc.contains(field)) problem = ReadInt32(doc[field], field, *target);
    }
    if (problem.empty() && doc.contains("gameplay_sequence")) {
        const Json& v = doc["gameplay_sequence"];
        if (v.is_string()) {
            config.gameplay_sequence = v.get<std::string>();
        } else if (!v.is_null()) {
            problem = "\"gameplay_sequence\" must be a string of level numbers or null";
        }
    }
    if (!problem.empty()) {
        log.Error(Defaulting(origin, problem));
        // Fields already stored are dropped as well: with a valid "shop_mode" and a numeric
        // "gameplay_sequence", shop_mode also goes back to its default.
        return {};
    }
    return config;
}

OrvikGameConfig LoadRemoteConfigFile(const std::string& path, ErrorLog& log) {
    std::string text;
    if (const TextFileRead read = ReadTextFile(path, text, kMaxRemoteConfigBytes); !read) {
        log.Error(Defaulting(path, read.Problem()));
        return {};
    }
    return ParseRemoteConfig(text, path, log);
}

}  // namespace engine
