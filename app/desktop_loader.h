// Opens the desktop's shared module (engine/desktop/desktop_module.h), beside the executable, the first
// time a run needs a window, a screenshot or sound.
#pragma once

#include <string>

#include "engine/desktop/desktop_module.h"

/// The module, or null with a message naming the file and why it could not be opened.
const engine::DesktopModule* LoadDesktopModule(std::string& error);
