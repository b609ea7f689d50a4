/*
 * Forwards the toolkit slider's value changes to DragMoved while this component lives.
 */
#include "ui/slider_controller.h"

void SliderController::OnCreate() {
    slider->AddValueChangedListener([self = engine::Ref<SliderController>(this)](float value) {
        if (self) self->DragMoved.Raise(value);
    });
}
