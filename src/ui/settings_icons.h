// The round icon buttons' art, in the HUD's look (docs/look.md): a soft shadow, a white face with an ink
// glyph, and for the settings toggles a clear on and off look: switched on, a teal face with a white
// glyph; switched off, a white face with a soft-ink glyph struck through. The settings menu, the pencil
// button and the menus' close buttons use them.
#pragma once

#include "platform/math.h"
#include "platform/render.h"

namespace look {

enum class Glyph : uint8_t { Speaker, Note, Vibration, Shield, Bug, Pencil, Close };

/// The size of an icon button with its shadow: a face of 96 and the shadow 8 below it. The sprites below
/// have exactly these bounds, so an image of this size draws them undistorted.
inline constexpr engine::Vec2 kIconButtonWithShadow{96.f, 104.f};
/// The burger button's face, without its shadow: the face turns, the shadow stays put.
inline constexpr float kBurgerFace = 104.f;

/// A toggle's look: the sound (speaker), music (note) and vibration toggles.
engine::SpritePtr ToggleIcon(Glyph glyph, bool on);
/// A button with one look (consent: a shield, debug: a bug, the pencil menu: a pencil, closing: a cross).
engine::SpritePtr PlainIcon(Glyph glyph);
/// The burger: a white disc with three ink bars, `kBurgerFace` across.
engine::SpritePtr BurgerFace();
/// A disc of the soft shadow, `kBurgerFace` across, laid under the burger 8 units down.
engine::SpritePtr DiscShadow();

}  // namespace look
