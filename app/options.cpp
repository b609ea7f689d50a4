/*
 * Turns the command line into an options record or one error message, and holds the help text.
 * ParseOptions walks the arguments once from left to right, taking a value from the next argument
 * where an option needs one and reading numbers through ParseNumber. The first bad argument ends
 * the walk, with the options read so far still filled in, so a caller must look at `error` before
 * using them. Rules that join two options wait until after the walk, since options may come in any
 * order.
 */
#include "options.h"

#include <charconv>

#include "engine/net/ipv4_address.h"

namespace {

// Succeeds only when the whole text is one number in T's range: "", " 5", "+5" and "12x" all fail,
// and so does "-1" for an unsigned T. "12x" still leaves 12 in `out`, so the result alone tells
// whether `out` counts.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

}  // namespace

std::string UsageText() {
    return "usage: inkling [options]\n"
           "  --headless              run without a window, on a virtual clock (1/60 s per frame)\n"
           "  --frames N              stop after N frames\n"
           "  --script FILE           drive the pointer from a script (JSON); the run ends with it\n"
           "  --autoplay N            play N levels in a row as a player would, then end the run\n"
           "  --events FILE           write every event raised on the hub as one JSON line\n"
           "  --seed N                seed of the shared random source (runs repeat)\n"
           "  --sdk FILE              behaviour of the SDK stand-in (JSON)\n"
           "  --analytics FILE        write every analytics call to the SDK as one JSON line\n"
           "  --audio-log FILE        write every sound started, paused or stopped and every haptic tap as\n"
           "                          one JSON line (also without a sound device)\n"
           "  --remote-config FILE    the remote game configuration the SDK delivers (JSON)\n"
           "  --language NAME         the device's system language (English, German, ...)\n"
           "  --ping-address A.B.C.D  the IPv4 address the connectivity check pings\n"
           "  --content DIR           the content folder (default: the game's own)\n"
           "  --screenshot F:FILE     save frame F as a PNG file (repeatable); renders offscreen when there\n"
           "                          is no display, on the virtual clock, and ends the run after the last "
           "one\n"
           "  --prefs PATH            the preferences store (default: $XDG_DATA_HOME/inkling/prefs.sqlite3)\n"
           "  --print-prefs           print every stored preference as one JSON object when the run ends\n"
           "  --help                  this text\n";
}

// `args` must start after the program's name, which would otherwise be refused as an unknown
// option. When an option is repeated the last value wins, except that screenshots add up.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    Options& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs a value";
                return false;
            }
            // Steps the loop's own index over the value, so it is not read as an option next, even
            // if it starts with a dash. `arg` stays bound to the option's name.
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // The walk goes on after this, so a bad argument further along still sets `error`
            // beside `help`.
            o.help = true;
        } else if (arg == "--frames") {
            if (!value(v)) break;
            // Zero is refused because in `frames` it already means no limit.
            if (!ParseNumber(v, o.frames) || o.frames <= 0) {
                result.error = "--frames needs a positive whole number, not '" + v + "'";
                break;
            }
        } else if (arg == "--seed") {
            if (!value(v)) break;
            // Seed 0 is valid, so the field is an optional, and parsing into a local leaves it
            // unset when the text is bad.
            uint64_t seed = 0;
            if (!ParseNumber(v, seed)) {
                result.error = "--seed needs a whole number from 0 up, not '" + v + "'";
                break;
            }
            o.seed = seed;
        } else if (arg == "--events") {
            if (!value(o.eventsPath)) break;
        } else if (arg == "--script") {
            if (!value(o.scriptPath)) break;
        } else if (arg == "--autoplay") {
            if (!value(v)) break;
            if (!ParseNumber(v, o.autoplay) || o.autoplay <= 0) {
                result.error = "--autoplay needs a positive whole number of levels, not '" + v + "'";
                break;
            }
        } else if (arg == "--sdk") {
            if (!value(o.sdkPath)) break;
        } else if (arg == "--analytics") {
            if (!value(o.analyticsPath)) break;
        } else if (arg == "--audio-log") {
            if (!value(o.audioLogPath)) break;
        } else if (arg == "--remote-config") {
            if (!value(o.remoteConfigPath)) break;
        } else if (arg == "--language") {
            if (!value(v)) break;
            const engine::SystemLanguage language = engine::ParseSystemLanguage(v);
            if (language == engine::SystemLanguage::Unknown) {
                result.error = "--language needs a language name such as English or German, not '" + v + "'";
                break;
            }
            o.language = language;
        } else if (arg == "--ping-address") {
            if (!value(v)) break;
            // Only checks the form; the address is kept as text.
            if (!engine::ParseIpv4(v)) {
                result.error =
                    "--ping-address needs a dotted IPv4 address such as 127.0.0.1, not '" + v + "'";
                break;
            }
            o.pingAddress = v;
        } else if (arg == "--content") {
            if (!value(o.contentDir)) break;
        } else if (arg == "--screenshot") {
            if (!value(v)) break;
            // The first colon splits the value, so the path may hold more of them: "12:C:/a.png"
            // gives frame 12 and "C:/a.png". "30:" is refused, as the colon at 2 leaves nothing
            // from position 3 on, and ":a.png" fails for its empty number.
            const size_t colon = v.find(':');
            ScreenshotOption shot;
            if (colon == std::string::npos || !ParseNumber(v.substr(0, colon), shot.frame) ||
                shot.frame < 0 || colon + 1 >= v.size()) {
                result.error =
                    "--screenshot needs FRAME:FILE.png (a frame number from 0 up), not '" + v + "'";
                break;
            }
            shot.path = v.substr(colon + 1);
            o.screenshots.push_back(std::move(shot));
        } else if (arg == "--prefs") {
            if (!value(o.prefsPath)) break;
            // An empty `prefsPath` stands for the user's data directory, so an empty value given
            // here would quietly pick that store.
            if (o.prefsPath.empty()) {
                result.error = "--prefs needs a file path, not an empty one";
                break;
            }
        } else if (arg == "--print-prefs") {
            o.printPrefs = true;
        } else {
            result.error = "unknown option '" + arg + "'";
            break;
        }
    }
    // These checks run only when `error` is still empty, so the first problem found is the one
    // reported.
    if (result.error.empty() && o.autoplay > 0 && !o.scriptPath.empty()) {
        result.error = "--autoplay and --script both drive the pointer: give one of them";
    }
    if (result.error.empty() && o.frames > 0) {
        // Frames are numbered from 0, so a run of N frames ends with frame N - 1.
        for (const ScreenshotOption& shot : o.screenshots) {
            // With --frames 60, a screenshot of frame 59 passes and one of frame 60 is refused, as
            // it would never be reached.
            if (shot.frame >= o.frames) {
                result.error = "--screenshot of frame " + std::to_string(shot.frame) +
                               " comes after the last frame of --frames " + std::to_string(o.frames) +
                               " (frames count from 0)";
                break;
            }
        }
    }
    return result;
}
