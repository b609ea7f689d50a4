// The hint button as a part of the level HUD: the HUD instantiates it under its canvas, in the top right
// corner on the caption's line, and initialises the HintButtonController on its root.
//
// In the HUD's look (docs/look.md): a round white button with an ink lightbulb, and on its shoulder a coral
// badge: the hint count while the player owns hints, otherwise the advert offer (a video icon), which
// turns into a white loading circle while an advert is awaited.
#pragma once

#include "platform/scene.h"

class DataManager;
class EventManager;
class HintsService;

struct HintButtonWiring {
    EventManager& events;
    DataManager& data;
    HintsService& hints;
};

/// "HintButtonGroup" (fade group, HintButtonController) with "HintButton" (the tappable button, its
/// transition effect) and the badge views "HintCountView" and "HintAdView" (with "HintVideoIcon" and
/// "HintLoadingCircle") on it. Built under a canvas element; given no parent, it makes its own canvas.
engine::FunctionTemplate HintButtonTemplate(const HintButtonWiring& wiring);
