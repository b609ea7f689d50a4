// The art of the loading overlay, the rating pop-up and the debug panel, in the look of docs/look.md:
// vector shapes whose bounds are the sizes given, so an image of that size draws them undistorted.
#pragma once

#include "platform/math.h"
#include "platform/render.h"

namespace look {

/// The game's mark: a coral pencil finishing an ink loop, `kLogoSize` across.
inline constexpr engine::Vec2 kLogoSize{360.f, 240.f};
engine::SpritePtr Logo();

/// A star of the rating row, `kStarSize` across: gold when on, a white star with a soft rim when off.
inline constexpr float kStarSize = 96.f;
engine::SpritePtr Star(bool on);

/// A round icon button (the icon button's size with its shadow) with an ink cross: closes a pop-up.
engine::SpritePtr CloseIcon();
/// A round icon button with an ink chevron pointing left or right: a step back or forward.
engine::SpritePtr ArrowIcon(bool right);

/// The debug slider: a soft track, its teal fill and a white handle with a shadow (`kSliderHandle`).
inline constexpr engine::Vec2 kSliderHandle{56.f, 64.f};
engine::SpritePtr SliderTrack(engine::Vec2 size);
engine::SpritePtr SliderFill(engine::Vec2 size);
engine::SpritePtr SliderHandle();

}  // namespace look
