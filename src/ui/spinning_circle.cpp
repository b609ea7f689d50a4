/*
 * Adds each step to the angle read back from the transform.
 */
#include "ui/spinning_circle.h"

#include "platform/math.h"

void SpinningCircle::Update() {
    const float angle = transform().LocalRotation().ZDegrees() + degreesPerFrame;
    transform().SetLocalRotation(engine::Quaternion::FromZDegrees(angle));
}
