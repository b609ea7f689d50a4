// The store's entries as the JSON object `--print-prefs` prints.
#pragma once

#include <string>
#include <vector>

#include "engine/prefs/sqlite_preferences.h"

namespace engine {

/// One JSON object on one line, keys in the order given: integers as numbers, texts as strings. Bytes
/// that are not UTF-8 (a store may hold any) print as U+FFFD rather than break the object.
std::string PreferencesJson(const std::vector<PreferenceEntry>& entries);

}  // namespace engine
