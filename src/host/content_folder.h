// Finds the content folder and reads the game's settings from it.
#pragma once

#include <string>

#include "root/game.h"

/// `--content DIR` when given; otherwise the repository's content/ (a build run from its tree), or the
/// installed share/inkling/content next to the executable.
std::string ResolveContentFolder(const std::string& option, const std::string& argv0);

/// What content/config/app.json sets: the game's settings and the engine's.
struct AppSettings {
    GameSettings game;
    /// The application identifier in the store (system services).
    std::string applicationId;
};

/// Reads content/config/app.json, the sound configuration (content/config/sound.json, with each clip's
/// length from its file), the pencil skins (content/config/pencils.json), the store panels' items
/// (content/config/store.json) and the built-in sequence
/// (content/sequence.json) into `settings`. Returns false with a message naming the file and the problem in
/// `error`.
bool LoadAppSettings(const std::string& contentFolder, AppSettings& settings, std::string& error);
