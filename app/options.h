// The automation interface of the game executable: the one place that parses its options.
// The README's "Automation" section lists them; keep the two in step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/system.h"

/// `--screenshot FRAME:FILE.png`: save the frame whose number is FRAME (as the event log counts frames).
struct ScreenshotOption {
    int64_t frame = 0;
    std::string path;
};

struct Options {
    bool headless = false;
    int64_t frames = 0;  // stop after this many frames; 0 runs until the game is closed
    std::string eventsPath;
    std::string scriptPath;  // scripted pointer input; empty: none
    int autoplay = 0;        // levels to play as a player would; 0: none
    std::optional<uint64_t> seed;
    std::string sdkPath;
    std::string analyticsPath;
    std::string audioLogPath;
    std::string remoteConfigPath;
    std::optional<engine::SystemLanguage> language;  // wins over the --sdk file's "language"
    std::string pingAddress;                         // empty: the content's "ping_address"
    std::string contentDir;
    std::vector<ScreenshotOption> screenshots;
    std::string prefsPath;  // empty: the user's data directory
    bool printPrefs = false;
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line is valid
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
/// The usage text printed by --help.
std::string UsageText();
