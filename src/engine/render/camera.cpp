/*
 * Converts points between screen pixels and world units for an orthographic view, and finds the
 * main camera by a depth-first search of the scenes. Both conversions take one scale from the
 * screen height and use it for x and y alike; the camera's rotation plays no part.
 */
#include "platform/render.h"

namespace engine {

float Camera::PixelWidth() const {
    return GetWorld().ScreenWidth();
}
float Camera::PixelHeight() const {
    return GetWorld().ScreenHeight();
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const float height = PixelHeight();
    // Half the view's height in units is orthographicSize: 5 on a 1000-pixel-high screen gives
    // 0.01 units per pixel.
    const float unitsPerPixel = height > 0.f ? 2.f * orthographicSize / height : 0.f;
    const Vec3 eye = transform().Position();
    // The screen's centre maps to the eye's x and y; the input z is ignored.
    return {eye.x + (screen.x - PixelWidth() * 0.5f) * unitsPerPixel,
            eye.y + (screen.y - height * 0.5f) * unitsPerPixel, 0.f};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const float height = PixelHeight();
    // A zero-sized view would divide by zero; everything then sits at the screen's centre.
    const float pixelsPerUnit = orthographicSize != 0.f ? height / (2.f * orthographicSize) : 0.f;
    const Vec3 eye = transform().Position();
    return {PixelWidth() * 0.5f + (world.x - eye.x) * pixelsPerUnit,
            height * 0.5f + (world.y - eye.y) * pixelsPerUnit, 0.f};
}

namespace {
// An inactive object ends the search of its whole subtree; an object's own components come before
// its children.
Camera* FindMainIn(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) return nullptr;
    for (const auto& component : object.Components()) {
        auto* camera = dynamic_cast<Camera*>(component.get());
        if (camera && camera->isMain && camera->Enabled()) return camera;
    }
    for (const auto& child : object.Children()) {
        if (Camera* found = FindMainIn(*child)) return found;
    }
    return nullptr;
}
}  // namespace

// With several candidates the first in scene and root order wins; null when there is none.
Camera* Camera::FindMain(const World& world) {
    for (const auto& scene : world.Scenes()) {
        for (const auto& root : scene->Roots()) {
            if (Camera* found = FindMainIn(*root)) return found;
        }
    }
    return nullptr;
}

}  // namespace engine
