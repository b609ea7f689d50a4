/*
 * Computes where hint markers fall along a level's solution and writes them into the level file.
 * GenerateHints uses the level in two forms: an instantiated copy, which gives real transforms and
 * the solution, and the raw JSON, which is edited so that unrelated content and key order survive.
 * HintItemPositions supplies the world points, each becomes a renamed copy of a pattern item, and
 * the result replaces the file only after it has been read back.
 */
#include "hint_generation.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/assets/level_file.h"
#include "engine/system/error_logs.h"
#include "engine/system/seeded_random.h"
#include "levels/hint_holder.h"
#include "levels/level_data.h"
#include "platform/input.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

/// Four decimals keep the file readable and are far finer than a marker.
double Round4(float v) {
    // The result stays a double because JSON numbers are written from doubles: 1.2346 held as a
    // float would come out with a long tail of digits.
    return std::round(static_cast<double>(v) * 1e4) / 1e4;
}

/// The marker used when the holder has no item to copy; its sprite and clip are added when missing.
Json DefaultItem() {
    // "@" stands for the item's own path, which is unknown until the item has a name; RewritePaths
    // then turns "@/Burst" into a path such as "Hints/Item1/Burst".
    return Json::parse(R"({"name": "Item", "components": [
        {"type": "HintItem", "AnimationPlayer": "@", "Particles": "@/Burst", "Clip": "HintPulse"},
        {"type": "AnimationStatePlayer", "states": ["HintPulse"]},
        {"type": "SpriteRenderer", "sprite": "hintDot", "sortingLayer": "Effects", "sortingOrder": 30}],
      "children": [{"name": "Burst", "components": [{"type": "ParticleSystem", "burstCount": 12,
        "startLifetime": 0.5, "startColor": "#ffb703", "endColor": "#ffb70300", "sortingLayer": "Effects",
        "sortingOrder": 20}]}]})");
}

// DefaultItem refers to this sprite as "hintDot" and to the clip below as "HintPulse"; the names
// there and in GenerateHints must stay the same.
const char* kDefaultSprite = R"({"shapes": [{"kind": "circle", "radius": 0.18, "fill": "#ff7d5c",
    "outline": "#ffffff", "outlineWidth": 0.05}]})";
const char* kDefaultClip = R"({"wrapMode": "Loop", "tracks": [
    {"path": "", "property": "ScaleX", "keys": [[0, 1], [0.4, 1.3], [0.8, 1]]},
    {"path": "", "property": "ScaleY", "keys": [[0, 1], [0.4, 1.3], [0.8, 1]]}]})";

/// Every string in `node` that names `from` or something below it now names the same under `to`.
void RewritePaths(Json& node, const std::string& from, const std::string& to) {
    // The slash after the prefix matters: going from "Hints/Item1" to "Hints/Item2",
    // "Hints/Item1/Burst" is changed but "Hints/Item10" is left alone.
    if (node.is_string()) {
        const std::string s = node.get<std::string>();
        if (s == from)
            node = to;
        else if (s.size() > from.size() && s.compare(0, from.size(), from) == 0 && s[from.size()] == '/')
            node = to + s.substr(from.size());
        return;
    }
    if (node.is_structured()) {
        // Iterating an object visits its values, so member names are not rewritten.
        for (auto& child : node) RewritePaths(child, from, to);
    }
}

/// The object at `path` (names from the root), or null.
Json* FindObject(Json& root, const std::string& path) {
    Json* at = &root;
    std::stringstream names(path);
    std::string name;
    while (std::getline(names, name, '/')) {
        Json* next = nullptr;
        if (at->contains("children")) {
            for (auto& child : (*at)["children"]) {
                if (child.value("name", "") == name) next = &child;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

Json* FindComponent(Json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (auto& c : object["components"]) {
        if (c.value("type", "") == type) return &c;
    }
    return nullptr;
}

}  // namespace

// Walks the segments while carrying the distance over corners. For (0,0), (3,0), (3,4) and spacing
// 2, the items land at (0,0), (2,0), (3,1) and (3,3); the next one would be at distance 8, past
// the length of 7.
std::vector<engine::Vec2> HintItemPositions(const std::vector<engine::Vec2>& solution, float spacing) {
    std::vector<engine::Vec2> out;
    // Written as a negation so that a NaN spacing is refused too.
    if (solution.empty() || !(spacing > 0.f)) return out;
    out.push_back(solution.front());
    // Distance still to go along the path before the next item; summed in double so long paths do not drift.
    double next = static_cast<double>(spacing);
    double walked = 0.0;
    for (size_t i = 1; i < solution.size(); ++i) {
        const engine::Vec2 a = solution[i - 1];
        const engine::Vec2 b = solution[i];
        const double length = static_cast<double>(engine::Distance(a, b));
        // A hair of slack lets a path whose length is a whole number of spacings end on an item.
        while (next <= walked + length + 1e-4 && length > 0.0) {
            // The slack can put next just past the segment's end, so the fraction is capped at 1
            // to keep the item on the path. The length check in the loop condition prevents a
            // division by zero at repeated points.
            const float f = static_cast<float>(std::min(1.0, (next - walked) / length));
            out.push_back(a + (b - a) * f);
            next += static_cast<double>(spacing);
            // Stops at 201 items, one over the limit: the caller can tell that there were too
            // many, and a tiny spacing cannot fill memory.
            if (out.size() > kMaxHintItems) return out;
        }
        walked += length;
    }
    return out;
}

std::vector<std::string> GenerateHints(const fs::path& path, const engine::ComponentRegistry& registry,
                                       const fs::path& contentRoot) {
    const engine::LevelFileResult read = engine::ReadLevelFile(path, {&registry, contentRoot});
    if (!read.level) {
        std::vector<std::string> problems;
        for (const auto& p : read.problems) problems.push_back(p.Text());
        return problems;
    }

    engine::CapturingErrorLog log;
    engine::SeededRandom random(1);
    engine::Input input;
    // A private world with a fixed seed, used only to work out positions; nothing in it is written
    // back directly.
    engine::World world({&input, &log, &random});
    const LevelData* data = world.Instantiate(*read.level).GetComponent<LevelData>();
    if (!data || !data->hintHolder) return {"the root carries no LevelData with a hint holder"};
    if (!(data->DistanceBetweenHintsItems > 0.f)) return {"/root: DistanceBetweenHintsItems must be above 0"};
    const std::vector<engine::Vec2> world_positions =
        HintItemPositions(data->solution, data->DistanceBetweenHintsItems);
    if (world_positions.size() > kMaxHintItems) {
        return {"DistanceBetweenHintsItems puts more than " + std::to_string(kMaxHintItems) +
                " hint items on the solution; give a larger spacing"};
    }
    const engine::Transform& holderTransform = data->hintHolder->Owner().transform();

    Json doc;
    {
        // Parsed a second time as plain JSON, since the level read above is a built template and
        // not the text to be edited.
        std::ifstream in(path);
        doc = Json::parse(in);
    }
    Json& root = doc["root"];
    Json* levelData = FindComponent(root, "LevelData");
    if (!levelData) return {"the root carries no LevelData"};
    const std::string holderPath = levelData->value("hintHolder", "");
    Json* holder = holderPath.empty() ? nullptr : FindObject(root, holderPath);
    Json* holderComponent = holder ? FindComponent(*holder, "HintHolder") : nullptr;
    if (!holderComponent) return {"the hint holder '" + holderPath + "' cannot be found in the file"};

    // The listed items that are the holder's own children were generated before: the first is the pattern.
    std::set<std::string> listed;
    for (const auto& entry : holderComponent->value("HintItems", Json::array())) {
        if (entry.is_string()) listed.insert(entry.get<std::string>());
    }
    Json pattern;
    std::string patternPath;
    Json kept = Json::array();
    std::set<std::string> usedNames;
    for (auto& child : (*holder)["children"]) {
        const std::string childPath = holderPath + "/" + child.value("name", "");
        if (listed.count(childPath)) {
            // The pattern is the first listed item in the order of the holder's children, which
            // may differ from the order in HintItems.
            if (pattern.is_null()) {
                pattern = child;
                patternPath = childPath;
            }
            continue;
        }
        // Children that are not listed stay in the file, and their names are reserved so that no
        // new item shares a path with them.
        usedNames.insert(child.value("name", ""));
        kept.push_back(child);
    }
    if (pattern.is_null()) {
        pattern = DefaultItem();
        patternPath = "@";
        if (!doc.contains("sprites")) doc["sprites"] = Json::object();
        if (!doc["sprites"].contains("hintDot")) doc["sprites"]["hintDot"] = Json::parse(kDefaultSprite);
        if (!doc.contains("clips")) doc["clips"] = Json::object();
        if (!doc["clips"].contains("HintPulse")) doc["clips"]["HintPulse"] = Json::parse(kDefaultClip);
    }

    Json items = Json::array();
    int number = 0;
    for (const engine::Vec2 p : world_positions) {
        std::string name;
        // Numbering skips reserved names: if a kept child is called Item2, the new items are
        // Item1, Item3, Item4 and so on.
        do name = "Item" + std::to_string(++number);
        while (usedNames.count(name));
        // Items are children of the holder, so their positions must be in its space: with a holder
        // at (1,2), unrotated and unscaled, world point (3,3) is stored as (2,1).
        const engine::Vec3 local = holderTransform.InverseTransformPoint({p.x, p.y, 0.f});
        Json item = pattern;
        // Works on a fresh copy each time, because the pattern must keep its original paths for
        // the next item.
        RewritePaths(item, patternPath, holderPath + "/" + name);
        item["name"] = name;
        // Depth comes from the pattern, not the solution, which is flat; a zero depth is written
        // as a two-number position.
        const float z = pattern.contains("position") && pattern["position"].size() == 3
                            ? pattern["position"][2].get<float>()
                            : 0.f;
        item["position"] = z == 0.f ? Json::array({Round4(local.x), Round4(local.y)})
                                    : Json::array({Round4(local.x), Round4(local.y), Round4(z)});
        kept.push_back(item);
        // Items are listed in the order they lie along the solution, starting from its first
        // point.
        items.push_back(holderPath + "/" + name);
    }
    (*holder)["children"] = kept;
    (*holderComponent)["HintItems"] = items;
    (*levelData)["isHintsGenerated"] = true;

    // Write beside the file and take the result only when it reads back cleanly.
    const fs::path temp = fs::path(path.string() + ".hints-tmp");
    {
        std::ofstream out(temp, std::ios::trunc);
        out << doc.dump(1) << "\n";
        if (!out) return {"cannot write " + temp.string()};
    }
    // Uses the same registry and content root as the first read, so the new file has to meet the
    // same checks as the old one.
    const engine::LevelFileResult again = engine::ReadLevelFile(temp, {&registry, contentRoot});
    if (!again.level) {
        std::vector<std::string> problems{"the file with generated hints does not read back:"};
        for (const auto& p : again.problems) problems.push_back("  " + p.Text());
        fs::remove(temp);
        return problems;
    }
    std::error_code ec;
    // The temporary file lies in the same folder, so the rename stays within one file system and
    // swaps the level in a single step.
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp);
        return {"cannot replace the file: " + ec.message()};
    }
    return {};
}
