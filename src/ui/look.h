// The game's look: the palette, the rounded shapes of buttons and pop-ups, and the sizes that keep texts
// readable on a phone held at arm's length. docs/look.md shows how the pieces go together; screens take
// their colours and shapes from here rather than inventing their own.
#pragma once

#include "platform/math.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace look {

// ---- palette ----
/// Warm paper behind the drawings (the camera's background).
inline constexpr engine::Color kPaper{0.98f, 0.97f, 0.94f, 1.f};
/// Ink: texts on light grounds, the trail, outlines.
inline constexpr engine::Color kInk{0.16f, 0.18f, 0.24f, 1.f};
/// Ink for secondary texts (hints, small print).
inline constexpr engine::Color kInkSoft{0.42f, 0.44f, 0.50f, 1.f};
/// The main action (next, watch, buy): a friendly coral.
inline constexpr engine::Color kPrimary{1.f, 0.49f, 0.36f, 1.f};
/// The main action pressed, and its rim.
inline constexpr engine::Color kPrimaryDeep{0.85f, 0.36f, 0.25f, 1.f};
/// Secondary actions and toggles switched on: teal.
inline constexpr engine::Color kAccent{0.16f, 0.70f, 0.66f, 1.f};
/// A won level: the checkmark and its burst.
inline constexpr engine::Color kSuccess{0.36f, 0.75f, 0.42f, 1.f};
/// Pop-up cards and round icon buttons.
inline constexpr engine::Color kSurface{1.f, 1.f, 1.f, 1.f};
/// The soft shadow under cards and buttons.
inline constexpr engine::Color kShadow{0.16f, 0.18f, 0.24f, 0.14f};
/// The veil behind a pop-up, over the level.
inline constexpr engine::Color kVeil{0.16f, 0.18f, 0.24f, 0.55f};
/// A star of the rating that is on: warm gold, with a deeper rim.
inline constexpr engine::Color kStar{1.f, 0.76f, 0.24f, 1.f};
inline constexpr engine::Color kStarDeep{0.93f, 0.56f, 0.12f, 1.f};
/// A control that cannot be used yet (the rate button before a star is chosen).
inline constexpr engine::Color kDisabled{0.85f, 0.86f, 0.88f, 1.f};
/// Text on primary and accent buttons.
inline constexpr engine::Color kOnPrimary{1.f, 1.f, 1.f, 1.f};

// ---- sizes, in canvas units of the 720 x 1280 portrait canvas ----
inline constexpr float kCaptionSize = 60.f;    // the level caption, pop-up titles
inline constexpr float kLabelSize = 42.f;      // button labels
inline constexpr float kBodySize = 34.f;       // pop-up texts
inline constexpr float kButtonHeight = 104.f;  // a comfortable thumb target
inline constexpr float kIconButtonSize = 96.f;
inline constexpr float kCardRadius = 36.f;
inline constexpr float kShadowDrop = 8.f;

/// A rounded rectangle of `size` with corners of `radius` (half the height or more makes a pill), in
/// `fill`, with the soft shadow `kShadowDrop` below it when `shadow`. The sprite's bounds are `size` (the
/// shadow included), so an image of that size draws it undistorted.
engine::SpritePtr RoundedBox(engine::Vec2 size, float radius, engine::Color fill, bool shadow = true);
/// A pill-shaped main-action button of `width`.
engine::SpritePtr PrimaryButton(float width);
/// A round icon button (settings, hint) on the surface colour.
engine::SpritePtr IconButton();

/// The caption face (bold default font for the text's characters) and the body face.
engine::FontAsset CaptionFont();
engine::FontAsset BodyFont();

}  // namespace look
