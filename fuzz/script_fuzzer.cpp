// libFuzzer target: any bytes as a --script file. A script is refused with one line that names the file,
// or accepted with every step inside the documented ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "automation/script.h"
#include "fuzz_support.h"

namespace {

// The parser gets this list and the Until check below searches the same one, so a name added here
// reaches both.
const std::vector<const char*> kEvents = {"LevelEvents.OnLevelWon", "LevelEvents.OnLevelStarted",
                                          "LevelEvents.OnLevelFinished", "UiEvents.NoConnectionPopUp"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Script script;
    std::string error;
    // After a refusal only the error text is checked; whatever the script holds by then is not
    // looked at.
    if (!ParseScript(text, "s.json", kEvents, script, error)) {
        Expect(error.starts_with("s.json: "), "a refusal that does not name the file");
        Expect(error.find('\n') == std::string::npos, "a refusal of more than one line");
        return 0;
    }
    // The string is new for each input, so any text in it here came from this parse.
    Expect(error.empty(), "an accepted script with an error");
    for (size_t i = 0; i < script.steps.size(); ++i) {
        const ScriptStep& step = script.steps[i];
        // Numbers count from one: steps[0] must carry 1 and steps[4] must carry 5.
        Expect(step.number == i + 1, "a step numbered out of order");
        // This runs for every kind, so a step that has no use for a target must still hold finite
        // coordinates; exactly 1e7 passes.
        Expect(std::isfinite(step.target.x) && std::isfinite(step.target.y) &&
                   std::fabs(step.target.x) <= 1e7f && std::fabs(step.target.y) <= 1e7f,
               "a position outside the documented range");
        // Zero passes here for every kind; only a move is held to at least one frame, below.
        Expect(step.frames >= 0 && step.frames <= 100'000'000, "a frame count outside the documented range");
        switch (step.kind) {
            case ScriptStep::Kind::Move:
                Expect(step.frames >= 1, "a move of no frame");
                break;
            case ScriptStep::Kind::Until: {
                Expect(step.maxFrames >= 1 && step.maxFrames <= 100'000'000, "an until without max_frames");
                bool known = false;
                // The name is compared as text, not by pointer, and must match a whole entry.
                for (const char* name : kEvents) known = known || step.name == name;
                Expect(known, "an until naming no event of the hub");
                break;
            }
            case ScriptStep::Kind::Tap:
                Expect(!step.name.empty(), "a tap without a name");
                break;
            default:
                break;
        }
        Expect(!step.Describe().empty(), "a step that cannot be described");
    }
    return 0;
}
