/*
 * Finds the store's path in two steps: one function gathers the environment and the user database
 * entry, the other builds the path from those strings alone.
 */
#include "engine/prefs/prefs_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace engine {

std::string PreferencesPathFor(std::string_view xdgDataHome, std::string_view home) {
    namespace fs = std::filesystem;
    fs::path base;
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/') {
        base = fs::path(xdgDataHome);
    } else if (!home.empty()) {
        base = fs::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return (base / "inkling" / "prefs.sqlite3").string();
}

std::string DefaultPreferencesPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* user = getpwuid(getuid())) home = user->pw_dir;
    }
    // A string_view must not be made from a null pointer, so a missing value is passed as empty
    // text.
    return PreferencesPathFor(xdg ? xdg : "", home ? home : "");
}

}  // namespace engine
