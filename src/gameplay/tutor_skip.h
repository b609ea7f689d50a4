// A tutorial sprite that hides while the player touches the screen. It has no authored values: templates
// carry it on the sprite's object, and its behaviour arrives with the level outcome effects.
#pragma once

#include "platform/render.h"
#include "platform/scene.h"

class TutorSkip final : public engine::Component {
public:
    /// The sprite renderer on its own object, taken before its first frame.
    engine::SpriteRenderer* _spriteView = nullptr;
};
