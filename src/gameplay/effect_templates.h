// The templates of what the player sees while drawing and winning, in the levels' style (docs/style.md):
// the win burst, the checkmark, the cross effect, and the trail that carries its particles and the pencil.
// The composition root hands them to the effect manager and builds the trail into the scene "Game".
#pragma once

#include "platform/scene.h"

class ConfigManager;
class DataManager;
class EventManager;

/// Confetti in the palette thrown up from above the picture, with a flash of sparks: a ParticleSystem on
/// the root (and more below it, played with it). Nothing plays until the win.
engine::FunctionTemplate WinBurstTemplate();
/// A round badge with a tick on a Checkmark, hidden until the first win; shown, it pops in with a ring
/// that spreads and fades (its Animation restarts each time it is shown).
engine::FunctionTemplate CheckmarkTemplate();
/// A red cross, hidden.
engine::FunctionTemplate CrossTemplate();

struct TrailWiring {
    DataManager& data;
    ConfigManager& config;
    EventManager& events;
};
/// "Trail": the trail renderer (an ink line as wide as the levels' drawn parts) with its TrailDraw, and
/// below it "TrailParticles" (sparks in the palette) and "Pencil" (the pencil sprite with its Pencil, at
/// the resting tilt, showing the first skin until its start picks the chosen one).
engine::FunctionTemplate TrailTemplate(const TrailWiring& wiring);
