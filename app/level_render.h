// Renders levels for review, offscreen: as a level plays (the part to draw and the hint hidden) and as it
// shows after a win, side by side in one PNG, or many levels small on one contact sheet. Needs no display:
// it draws with SDL's software renderer into a surface.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/level_template.h"

/// An RGBA picture, 8 bits a channel, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// A level drawn on a 720 x 1280 portrait screen a second in, in two worlds run in step: `before` as it
/// plays without a win, `after` won on its first frame (the part shown, the win lists applied, the win
/// animations switched). What moves on its own stands alike in both, so where they differ the win made the
/// difference. Masks hold one flag a pixel, rows top to bottom.
struct LevelPictures {
    Picture before;
    Picture after;
    /// `after` with the part hidden again: what lies under it.
    Picture afterWithoutPart;
    /// Where the part shows in `after` (drawn and not covered).
    std::vector<bool> part;
    /// Where anything the win shows, hides or animates is drawn in either world, the part included.
    std::vector<bool> winArea;
    /// Each object the win shows or hides by its own entry, with the most pixels that change plainly when it
    /// is put back as it was before the win, at a few moments after the win and at the pictures': none, and
    /// the entry shows or hides nothing a player sees.
    struct WinEntry {
        std::string what;  // "shows 'Art/Glow'", "hides 'Art/Rain'"
        size_t changed = 0;
    };
    std::vector<WinEntry> entries;
    /// What went amiss while both worlds played on for three seconds: a sprite that leaves the screen or
    /// enters the HUD's bands, a win clip that never plays.
    std::vector<std::string> playProblems;
};

/// False with the reason in `error` when the level cannot be drawn.
bool DrawLevelPictures(const engine::LevelTemplate& level, const std::filesystem::path& contentRoot,
                       LevelPictures& out, std::string& error);

/// `before` and `after` side by side in one PNG. False with the reason in `error` when the picture cannot
/// be made or written.
bool RenderLevel(const engine::LevelTemplate& level, const std::filesystem::path& contentRoot,
                 const std::string& out, std::string& error);

/// What the two pictures of `level` show amiss, one line each: the part looks already drawn before the win
/// (most of where it shows looks the same), the win changes the picture outside what it shows, hides or
/// animates, an object the win shows or hides changes nothing on the screen; and the play problems.
std::vector<std::string> ComparePictures(const LevelPictures& pictures);

struct SheetEntry {
    std::string label;  // written above the level's pictures
    const engine::LevelTemplate* level = nullptr;
};

/// Every level's `before` and `after`, a quarter of their size, in a grid about as wide as it is tall, each
/// pair under its label: the whole set in one picture.
bool RenderSheet(const std::vector<SheetEntry>& levels, const std::filesystem::path& contentRoot,
                 const std::string& out, std::string& error);
