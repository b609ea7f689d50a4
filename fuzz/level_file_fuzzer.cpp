// libFuzzer target: any bytes as a level file. The reader must report problems, never crash, and a
// template it accepts must build. Build with -DINKLING_FUZZ=ON (clang); see the README.
//
// The JSON layer reads with one parser and places refusals with another, so the two must agree on what
// is JSON: a text one accepts and the other refuses would load without a check or fail without a place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/assets/level_file.h"
#include "engine/assets/level_json.h"
#include "engine/system/error_logs.h"
#include "engine/system/seeded_random.h"
#include "platform/input.h"
#include "root/template_components.h"

namespace {

void CheckTheParsersAgree(std::string_view text) {
    if (text.size() > engine::kMaxLevelFileBytes) return;
    simdjson::dom::parser parser;
    engine::JsonValue root;
    const auto problem = engine::ParseGuardedJson(text, parser, root);
    if (!problem) {
        if (!nlohmann::json::accept(text.begin(), text.end())) std::abort();
    } else if (problem->message.rfind("cannot be read as JSON", 0) == 0) {
        std::abort();  // refused by the fast parser, accepted by the one that places refusals
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        RegisterTemplateComponents(r);
        return r;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckTheParsersAgree(text);
    const engine::LevelFileResult result = engine::ParseLevelFile(text, {&registry, {}});
    for (const auto& problem : result.problems) {
        // A key of the file that holds a line break must not split the log line that names it.
        if (problem.Text().find_first_of("\r\n") != std::string::npos) std::abort();
    }
    if (result.level) {
        engine::CapturingErrorLog log;
        engine::SeededRandom random(1);
        engine::Input input;
        engine::World world({&input, &log, &random});
        world.Instantiate(*result.level);
    }
    return 0;
}
