// Where a UI object lands on the screen, shared by the layout queries, hit testing and lookups.
#pragma once

#include "platform/math.h"
#include "platform/ui.h"

namespace engine {

/// A UI object's rectangle in canvas units (before any scale), and the map from those units to screen
/// pixels: the local scales of the object and its ancestors, each about its own pivot, then the canvas's
/// scale factor. Scales are per axis and may be negative (a flip).
struct UiPlacement {
    Rect rect;
    Vec2 pivotPoint;  // canvas units
    Vec2 offset;      // scaled = offset + scale * unscaled
    Vec2 scale{1.f, 1.f};
    float pixelsPerUnit = 1.f;
    const Canvas* canvas = nullptr;

    Vec2 ToScreen(Vec2 p) const {
        return {(offset.x + scale.x * p.x) * pixelsPerUnit, (offset.y + scale.y * p.y) * pixelsPerUnit};
    }
    Rect ScreenRect() const;
};

/// Lays `object` out through its parent chain up to its nearest canvas (or the screen, outside canvases).
UiPlacement PlaceUiObject(const SceneObject& object);

}  // namespace engine
