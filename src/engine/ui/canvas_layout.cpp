// Canvas scaling and rectangle layout. Every query walks the parent chain up to the canvas: UI trees are
// shallow and layouts are asked for on a press, not every frame, so nothing is cached.
#include <algorithm>

#include "engine/ui/ui_layout.h"

namespace engine {

float Canvas::ScaleFactor() const {
    if (referenceWidth <= 0.f || referenceHeight <= 0.f) return 1.f;
    const World& world = GetWorld();
    // The smaller ratio keeps the whole reference resolution on screen.
    return std::min(world.ScreenWidth() / referenceWidth, world.ScreenHeight() / referenceHeight);
}

Rect Canvas::CanvasSize() const {
    const float scale = ScaleFactor();
    if (scale <= 0.f) return {0.f, 0.f, referenceWidth, referenceHeight};  // no screen yet
    const World& world = GetWorld();
    return {0.f, 0.f, world.ScreenWidth() / scale, world.ScreenHeight() / scale};
}

Rect UiPlacement::ScreenRect() const {
    const Vec2 a = ToScreen({rect.x, rect.y});
    const Vec2 b = ToScreen({rect.x + rect.width, rect.y + rect.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

UiPlacement PlaceUiObject(const SceneObject& object) {
    UiPlacement place;
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        place.canvas = canvas;
        place.pixelsPerUnit = canvas->ScaleFactor();
        place.rect = canvas->CanvasSize();
        place.pivotPoint = place.rect.Center();
        return place;  // a canvas's own transform is not part of the layout
    }

    Rect parent;
    if (const SceneObject* up = object.Parent()) {
        place = PlaceUiObject(*up);
        parent = place.rect;
    } else {
        const World& world = object.GetWorld();
        parent = {0.f, 0.f, world.ScreenWidth(), world.ScreenHeight()};
    }

    const RectTransform* rt = object.GetComponent<RectTransform>();
    if (rt) {
        const Vec2 boxMin{parent.x + rt->anchorMin.x * parent.width,
                          parent.y + rt->anchorMin.y * parent.height};
        const Vec2 boxMax{parent.x + rt->anchorMax.x * parent.width,
                          parent.y + rt->anchorMax.y * parent.height};
        const Vec2 size{boxMax.x - boxMin.x + rt->sizeDelta.x, boxMax.y - boxMin.y + rt->sizeDelta.y};
        const Vec2 reference{boxMin.x + (boxMax.x - boxMin.x) * rt->pivot.x,
                             boxMin.y + (boxMax.y - boxMin.y) * rt->pivot.y};
        place.pivotPoint = reference + rt->anchoredPosition;
        place.rect = {place.pivotPoint.x - size.x * rt->pivot.x, place.pivotPoint.y - size.y * rt->pivot.y,
                      size.x, size.y};
    } else {
        place.rect = parent;
        place.pivotPoint = parent.Center();
    }

    // This object's scale about its pivot, inside the map its ancestors already make.
    const Vec3 s = object.transform().LocalScale();
    const Vec2 p = place.pivotPoint;
    place.offset = {place.offset.x + place.scale.x * p.x * (1.f - s.x),
                    place.offset.y + place.scale.y * p.y * (1.f - s.y)};
    place.scale = {place.scale.x * s.x, place.scale.y * s.y};
    return place;
}

Rect RectTransform::CanvasRect() const {
    return PlaceUiObject(Owner()).rect;
}

Rect RectTransform::ScreenRect() const {
    return PlaceUiObject(Owner()).ScreenRect();
}

Vec2 RectTransform::ScreenPosition() const {
    const UiPlacement place = PlaceUiObject(Owner());
    return place.ToScreen(place.pivotPoint);
}

Canvas* RectTransform::GetCanvas() const {
    for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
        if (Canvas* canvas = o->GetComponent<Canvas>()) return canvas;
    }
    return nullptr;
}

}  // namespace engine
