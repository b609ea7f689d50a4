// Where the player's preferences store lives by default: the user's data directory.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// `<xdgDataHome>/inkling/prefs.sqlite3` when `xdgDataHome` is an absolute path (a relative one is
/// ignored, as the XDG base directory rules ask), else `<home>/.local/share/inkling/prefs.sqlite3`;
/// empty when `home` is empty too.
std::string PreferencesPathFor(std::string_view xdgDataHome, std::string_view home);

/// The same from the environment ($XDG_DATA_HOME, $HOME, or the user database when HOME is unset).
std::string DefaultPreferencesPath();

}  // namespace engine
