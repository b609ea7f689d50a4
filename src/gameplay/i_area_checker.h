// How the stroke judge talks to the rule of the game.
#pragma once

#include "platform/math.h"

class AreasHolder;

class IAreaChecker {
public:
    virtual ~IAreaChecker() = default;
    /// Takes the regions of a newly created level; called once per level, before any other call for it.
    virtual void GetLevelAreas(AreasHolder& areasHolder) = 0;
    /// Feeds one drag position in world units (once per frame while the pointer is held on the drawing area).
    virtual void CheckAreas(engine::Vec2 pos) = 0;
    /// Ends the current attempt without a win; cheap when there is nothing to reset.
    virtual void ResetData() = 0;
    virtual bool IsFail() const = 0;
    virtual bool IsAllAreasComplete() const = 0;
};
