/*
 * Turns script text into a list of checked steps, or into an error that starts with the script's
 * origin. LoadScriptFile reads the file under a size cap and passes the text to ParseScript, which
 * checks the top level and hands each array entry to ParseStep. Parsing stops at the first bad
 * step. The steps before it then remain in `script`, so callers must go by the return value and
 * not by the contents.
 */
#include "automation/script.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/text_file.h"

namespace {

using nlohmann::json;

// 16 shifted left by 20 bits is 16,777,216 bytes, or 16 MiB.
constexpr size_t kMaxScriptBytes = 16u << 20;
constexpr int kMaxFrames = 100'000'000;

// Used in messages only. A new kind needs a case here, or Describe shows it as "?".
const char* KindName(ScriptStep::Kind k) {
    switch (k) {
        case ScriptStep::Kind::Press:
            return "press";
        case ScriptStep::Kind::Move:
            return "move";
        case ScriptStep::Kind::Release:
            return "release";
        case ScriptStep::Kind::Wait:
            return "wait";
        case ScriptStep::Kind::Until:
            return "until";
        case ScriptStep::Kind::Tap:
            return "tap";
        case ScriptStep::Kind::Slide:
            return "slide";
        case ScriptStep::Kind::Solve:
            return "solve";
        case ScriptStep::Kind::FinishLevel:
            return "finish_level";
    }
    return "?";
}

// Takes an array of exactly two numbers and leaves `out` untouched on refusal. The range is
// checked on the doubles, before they are narrowed to float, so [20000000, 0] is refused.
bool ReadPoint(const json& v, engine::Vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    const double x = v[0].get<double>();
    const double y = v[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e7 || std::fabs(y) > 1e7) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// Only JSON integers pass: 3 is accepted, 3.0 is not. The range is tested in 64 bits before the
// cast, so 5000000000 is refused instead of wrapping into a valid int.
bool ReadFrames(const json& v, int minimum, int& out) {
    if (!v.is_number_integer()) return false;
    const int64_t n = v.get<int64_t>();
    if (n < minimum || n > kMaxFrames) return false;
    out = static_cast<int>(n);
    return true;
}

// One step object; `where` prefixes messages.
bool ParseStep(const json& obj, const std::vector<const char*>& eventNames, ScriptStep& step,
               std::string& why) {
    if (!obj.is_object() || obj.empty()) {
        why = "must be an object such as {\"wait\": 1}";
        return false;
    }
    // The first key names the kind; every other key must belong to it.
    static const std::vector<std::pair<std::string, ScriptStep::Kind>> kinds = {
        {"press", ScriptStep::Kind::Press},
        {"press_px", ScriptStep::Kind::Press},
        {"move", ScriptStep::Kind::Move},
        {"move_px", ScriptStep::Kind::Move},
        {"release", ScriptStep::Kind::Release},
        {"wait", ScriptStep::Kind::Wait},
        {"until", ScriptStep::Kind::Until},
        {"tap", ScriptStep::Kind::Tap},
        {"slide", ScriptStep::Kind::Slide},
        {"solve", ScriptStep::Kind::Solve},
        {"finish_level", ScriptStep::Kind::FinishLevel}};
    std::string kindKey;
    // The search runs over the table and not the object, so the order of keys in the script does
    // not matter. "press" together with "press_px" is refused too, although both stand for the
    // same kind.
    for (const auto& [key, kind] : kinds) {
        if (!obj.contains(key)) continue;
        if (!kindKey.empty()) {
            why = "has both \"" + kindKey + "\" and \"" + key + "\"; a step does one thing";
            return false;
        }
        kindKey = key;
        step.kind = kind;
    }
    if (kindKey.empty()) {
        why =
            "has no known step kind (press, press_px, move, move_px, release, wait, until, tap, slide, "
            "solve, finish_level)";
        return false;
    }
    // Collects the keys this step may hold. Each case adds its own extra fields, and the loop at
    // the end refuses whatever is not listed.
    std::vector<std::string> allowed{kindKey};
    const json& v = obj.at(kindKey);
    switch (step.kind) {
        case ScriptStep::Kind::Press:
            step.pixels = kindKey == "press_px";
            if (!ReadPoint(v, step.target)) {
                why = "\"" + kindKey + "\" needs a position [x, y] of two numbers";
                return false;
            }
            break;
        case ScriptStep::Kind::Move:
            step.pixels = kindKey == "move_px";
            if (!ReadPoint(v, step.target)) {
                why = "\"" + kindKey + "\" needs a position [x, y] of two numbers";
                return false;
            }
            allowed.push_back("frames");
            // "frames" is optional: without it, step.frames keeps the default it was built with.
            if (obj.contains("frames") && !ReadFrames(obj.at("frames"), 1, step.frames)) {
                why = "\"frames\" must be a whole number of at least 1";
                return false;
            }
            break;
        case ScriptStep::Kind::Release:
        case ScriptStep::Kind::Solve:
        case ScriptStep::Kind::FinishLevel:
            // The key alone selects the kind, so the value carries no information; false is
            // refused because it would read as "do not".
            if (!v.is_boolean() || !v.get<bool>()) {
                why = "\"" + kindKey + "\" takes the value true";
                return false;
            }
            break;
        case ScriptStep::Kind::Wait:
            if (!ReadFrames(v, 0, step.frames)) {
                why = "\"wait\" needs a whole number of frames from 0";
                return false;
            }
            break;
        case ScriptStep::Kind::Until:
            if (!v.is_string()) {
                why = "\"until\" needs an event name such as \"LevelEvents.OnLevelWon\"";
                return false;
            }
            step.name = v.get<std::string>();
            // The name must match a hub event exactly, so a misspelt one is refused at load
            // instead of being waited for during the run.
            if (std::none_of(eventNames.begin(), eventNames.end(),
                             [&](const char* n) { return step.name == n; })) {
                why = engine::QuotedText(step.name) + " is not an event of the hub";
                return false;
            }
            allowed.push_back("max_frames");
            // The limit is mandatory, so a script cannot ask for a wait without an end.
            if (!obj.contains("max_frames") || !ReadFrames(obj.at("max_frames"), 1, step.maxFrames)) {
                why = "\"until\" needs \"max_frames\", a whole number of at least 1";
                return false;
            }
            break;
        case ScriptStep::Kind::Tap:
            if (!v.is_string() || v.get<std::string>().empty()) {
                why = "\"tap\" needs the name of a UI element";
                return false;
            }
            step.name = v.get<std::string>();
            break;
        case ScriptStep::Kind::Slide: {
            if (!v.is_string() || v.get<std::string>().empty()) {
                why = "\"slide\" needs the name of a slider";
                return false;
            }
            step.name = v.get<std::string>();
            allowed.push_back("value");
            // NaN stands for a missing or non-numeric "value", which lets the one finite check
            // below refuse those cases along with the range check.
            const double value = obj.contains("value") && obj.at("value").is_number()
                                     ? obj.at("value").get<double>()
                                     : std::nan("");
            if (!std::isfinite(value) || std::fabs(value) > 1e7) {
                why = "\"slide\" needs \"value\", a number";
                return false;
            }
            step.value = static_cast<float>(value);
            break;
        }
    }
    // Catches misspelt or misplaced fields that would otherwise be ignored: {"wait": 5, "frames":
    // 3} is refused because "wait" adds no extra field.
    for (const auto& [key, value] : obj.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            why = "has an unknown field " + engine::QuotedText(key) + " for a \"" + kindKey + "\" step";
            return false;
        }
    }
    return true;
}

}  // namespace

// Gives, for example, "step 3 (tap NextButton)". Steps without a name show the kind alone, and a
// "press_px" step shows as "press".
std::string ScriptStep::Describe() const {
    std::string s = "step " + std::to_string(number) + " (" + KindName(kind);
    if (!name.empty()) s += ' ' + engine::OneLine(name);
    return s + ")";
}

bool ParseScript(const std::string& text, const std::string& origin,
                 const std::vector<const char*>& eventNames, Script& script, std::string& error) {
    // Checked here as well as during the file read, because text can also be passed in directly.
    if (text.size() > kMaxScriptBytes) {
        error = origin + ": is larger than " + engine::ByteSizeText(kMaxScriptBytes);
        return false;
    }
    json doc;
    // ParseJsonText returns a problem on failure and nothing on success, so entering this branch
    // means the text was refused.
    if (const auto problem = engine::ParseJsonText(text, doc)) {
        error = origin + ": " + problem->Text();
        return false;
    }
    if (!doc.is_object() || !doc.contains("steps") || !doc.at("steps").is_array()) {
        error = origin + ": expected an object {\"steps\": [...]}";
        return false;
    }
    // "steps" is known to be present by now, so any size other than 1 means there is another key.
    if (doc.size() != 1) {
        error = origin + ": only \"steps\" may stand at the top level";
        return false;
    }
    script.steps.clear();
    const json& steps = doc.at("steps");
    for (size_t i = 0; i < steps.size(); ++i) {
        ScriptStep step;
        step.number = i + 1;
        std::string why;
        // `why` is worded to follow the step number, as in "demo.json: step 2 "wait" needs a whole
        // number of frames from 0".
        if (!ParseStep(steps[i], eventNames, step, why)) {
            error = origin + ": step " + std::to_string(i + 1) + " " + why;
            return false;
        }
        script.steps.push_back(std::move(step));
    }
    return true;
}

bool LoadScriptFile(const std::string& path, const std::vector<const char*>& eventNames, Script& script,
                    std::string& error) {
    std::string text;
    // Read no further than the cap: a script of gigabytes (or /dev/zero) is refused without reading it.
    if (const engine::TextFileRead read = engine::ReadTextFile(path, text, kMaxScriptBytes); !read) {
        error = path + ": " + read.Problem();
        return false;
    }
    return ParseScript(text, path, eventNames, script, error);
}
