// The art of the pencil menu, the store panels and the balance display, in the HUD's look (docs/look.md):
// a warm lightbulb for hints, a gold coin for coins, a coral plus that invites to get more, a white play
// mark on the coral video pills, a turning loading ring, a soft lock and the teal frame with a check on
// the chosen pencil. Every sprite has exactly the bounds its function names, so an image of that size (or
// of the same shape) draws it undistorted.
#pragma once

#include "platform/math.h"
#include "platform/render.h"

namespace look {

/// The hint's lightbulb and the coin.
inline constexpr engine::Color kBulb{1.f, 0.80f, 0.26f, 1.f};
inline constexpr engine::Color kCoin{1.f, 0.72f, 0.01f, 1.f};

/// A lightbulb, `size` across (square bounds).
engine::SpritePtr Lightbulb(float size);
/// A gold coin, `size` across.
engine::SpritePtr Coin(float size);
/// A coral disc with a white plus, `size` across.
engine::SpritePtr PlusBadge(float size);
/// A rounded play triangle in `colour`, `size` across.
engine::SpritePtr PlayMark(float size, engine::Color colour);
/// Three quarters of a ring in `colour`, `size` across: the loading circle, which turns.
engine::SpritePtr LoadingRing(float size, engine::Color colour);
/// A small padlock on a white disc, `size` across.
engine::SpritePtr LockBadge(float size);
/// The chosen pencil's frame: a teal rim round a box of `size` with corners of `radius`, and a teal check
/// badge of `badge` across over its top right corner. The bounds are `size` grown by half the badge on
/// the top and the right.
engine::SpritePtr ChosenFrame(engine::Vec2 size, float radius, float badge);

}  // namespace look
