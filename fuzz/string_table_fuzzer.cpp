// libFuzzer target: any bytes as a string table (content/strings/<Language>.json). A table is refused
// with one line naming it and leaves the table it would have been laid over as it was, or is accepted
// with every id of the object holding its text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/json_text.h"
#include "engine/sdk/string_table.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::StringTable table;
    table.Set("level_caption", "Level");
    std::string error;
    if (!engine::ParseStringTable(text, "German.json", table, error)) {
        Expect(error.starts_with("German.json: "), "a refusal that does not name the table");
        Expect(error.find('\n') == std::string::npos, "a refusal of more than one line");
        Expect(table.Size() == 1 && *table.Find("level_caption") == "Level",
               "a refused table changed the table");
        return 0;
    }
    nlohmann::json doc;
    Expect(!engine::ParseJsonText(text, doc) && doc.is_object(), "an accepted table that is not an object");
    for (const auto& [id, value] : doc.items()) {
        const std::string* found = table.Find(id);
        Expect(found && value.is_string() && *found == value.get<std::string>(), "an id without its text");
    }
    Expect(table.Size() == doc.size() + (doc.contains("level_caption") ? 0 : 1),
           "ids the object does not hold");
    return 0;
}
