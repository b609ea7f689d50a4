/*
 * Reads named sprites out of JSON text with the same reader that level files use. Unparsable text
 * or a missing "sprites" field ends the work with one problem; otherwise the reader adds its own
 * problems straight to the sheet.
 */
#include "engine/assets/sprite_sheet.h"

#include <simdjson.h>

#include "engine/assets/level_json.h"
#include "engine/assets/level_sprite_clip_reader.h"

namespace engine {

SpriteSheet ParseSpriteSheet(std::string_view text, const std::filesystem::path& contentRoot) {
    SpriteSheet sheet;
    simdjson::dom::parser parser;
    JsonValue root;
    if (auto problem = ParseGuardedJson(text, parser, root)) {
        sheet.problems.push_back(std::move(*problem));
        return sheet;
    }
    const JsonPlace top;
    const auto sprites = level_reading::Field(root, "sprites");
    if (!sprites) {
        sheet.problems.push_back({"", "the file has no \"sprites\" object"});
        return sheet;
    }
    level_reading::SpriteClipReader reader(contentRoot, sheet.problems);
    reader.ReadSprites(*sprites, top.Key("sprites"));
    // The reader is asked by name, so the names are walked again here; a sprite left out for its
    // problems is not found and is skipped.
    if (const auto object = level_reading::ObjectOf(*sprites)) {
        for (auto [name, value] : *object) {
            (void)value;
            if (SpritePtr sprite = reader.FindSprite(name)) sheet.sprites.emplace(std::string(name), sprite);
        }
    }
    return sheet;
}

}  // namespace engine
