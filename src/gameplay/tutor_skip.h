// A tutorial sprite that steps aside while the player touches the screen: its sprite renderer is shown
// exactly while the pointer is not held, wherever the press landed (a HUD button too). It has no authored
// values; templates carry it on the sprite's object.
#pragma once

#include "platform/render.h"
#include "platform/scene.h"

class TutorSkip final : public engine::Component {
public:
    /// The sprite renderer on its own object, taken before its first frame.
    engine::Ref<engine::SpriteRenderer> _spriteView;

    void Start() override;
    void Update() override;
};
