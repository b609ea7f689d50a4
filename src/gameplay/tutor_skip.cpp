#include "gameplay/tutor_skip.h"

#include "platform/input.h"

void TutorSkip::Start() {
    _spriteView = Owner().GetComponent<engine::SpriteRenderer>();
}

void TutorSkip::Update() {
    // The raw pointer, not the drawing area's flag: a hold on a HUD button hides it as well.
    if (engine::SpriteRenderer* view = _spriteView.Get())
        view->SetEnabled(!GetWorld().GetInput().GetPointer());
}
