/*
 * Switches a level's objects and animations to their won state, skipping empty references in the
 * lists.
 */
#include "gameplay/win_reveal.h"

#include "gameplay/animation_switcher.h"

void RevealWin(LevelData& level) {
    if (level.partToDraw) level.partToDraw->SetActive(true);
    for (const auto& object : level.ObjectsToDisableWin) {
        if (object) object->SetActive(false);
    }
    // Runs after the disabling loop, so an object in both lists ends up active.
    for (const auto& object : level.ObjectsToEnableWin) {
        if (object) object->SetActive(true);
    }
    AnimationSwitcher::SwitchAnimation(level.AnimationComponentsToChangeWin, level.ClipsToChangeWin);
}
