// The wrapper put on every clickable button: forwards the click of its UI button to OnClicked and the click
// sound, gives press feedback, switches on/off sprites and clips, and shows or hides itself by driving its
// transition effects.
//
// States: hidden (factors 0, not clickable, shown false), showing (animation running, shown still false),
// shown (factors 1, clickable, shown true), hiding (animation running, shown still true). Because `shown`
// changes only when an animation completes or SetStateWithNoAnim runs, Hide() during a show jumps to hidden
// and Show() during a hide jumps to shown; while an animation runs the button keeps its clickability.
#pragma once

#include <vector>

#include "core/event.h"
#include "platform/animation.h"
#include "platform/frame_loop.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/transition_effect.h"
#include "platform/ui.h"

class EventManager;

class ButtonController : public engine::Component, public engine::PointerHandler {
public:
    /// Raised on every click.
    Event<> OnClicked;
    /// May be absent: then clicks make no sound.
    EventManager* m_eventManager = nullptr;
    /// Its click is forwarded; its target image gets the press feedback and the on/off sprite.
    engine::Ref<engine::Button> m_button;
    engine::SpritePtr onStateSprite;
    engine::SpritePtr offStateSprite;
    /// Driven by Show and Hide; may be empty.
    std::vector<engine::Ref<engine::TransitionEffect>> _transitionEffects;
    /// Optional: enabled while a pointer is held on the button.
    engine::Ref<engine::Image> backLight;
    /// Optional: plays the on/off clips.
    engine::Ref<engine::AnimationStatePlayer> _animationPlayer;
    engine::AnimationClipPtr onAnim;
    engine::AnimationClipPtr offAnim;
    /// The image on the button's own object, looked up at creation.
    engine::Ref<engine::Image> _image;
    /// True once a show has completed, false once a hide has completed.
    bool shown = false;

    void SetDefaultButtonStyle();
    void SetOnOffState(bool state);
    void Show();
    void Hide();
    /// Jumps to shown or hidden; does nothing at all on a button without its image.
    void SetStateWithNoAnim(bool state);

    void OnCreate() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

private:
    void Click();
    void SetOnOffAnim(bool state);
    engine::Routine ShowHideHintButtonAnim(bool show);
    void SetClickable(bool state);
};
