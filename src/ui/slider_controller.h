// Wraps the toolkit's slider: reports every change of its value (a drag or a value set from code; setting
// the value it already has reports nothing) and the release of a pointer pressed on it.
#pragma once

#include "core/event.h"
#include "platform/scene.h"
#include "platform/ui.h"

class SliderController final : public engine::Component, public engine::PointerHandler {
public:
    /// Raised with the new value on every change of the slider's value.
    Event<float> DragMoved;
    /// Raised with the current value when the pointer pressed on the slider is released.
    Event<float> DragEnded;
    /// The toolkit's slider, set by the template.
    engine::Ref<engine::Slider> slider;

    float MinValue() const { return slider->MinValue(); }
    void SetMinValue(float v) { slider->SetMinValue(v); }
    float MaxValue() const { return slider->MaxValue(); }
    void SetMaxValue(float v) { slider->SetMaxValue(v); }
    float Value() const { return slider->Value(); }
    void SetValue(float v) { slider->SetValue(v); }
    /// The slider's interactable flag.
    bool Active() const { return slider->interactable; }
    void SetActive(bool active) { slider->interactable = active; }
    /// Reading: whether this component is active and enabled; writing: shows or hides its object.
    bool Visible() const { return IsActiveAndEnabled(); }
    void SetVisible(bool visible) { Owner().SetActive(visible); }

    void OnCreate() override;
    void OnPointerUp() override { DragEnded.Raise(slider->Value()); }
};
