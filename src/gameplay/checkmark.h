// The checkmark of a won level, on the checkmark template: the renderer that shows it and a sprite per
// checkmark colour of the level data. The play flow shows it as its template draws it and never picks
// one of the colours; the sprites are there for templates and tools.
#pragma once

#include "platform/render.h"
#include "platform/scene.h"

class Checkmark final : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> checkmarkSprite;
    /// CheckmarkColor::defaultColor.
    engine::SpritePtr whiteBlueCheckmark;
    engine::SpritePtr greenCheckmark;
    engine::SpritePtr yellowCheckmark;
    engine::SpritePtr redCheckmark;
    engine::SpritePtr purpleCheckmark;
};
