// Where the hint hand starts and finishes for one target, overriding the default. An authoring aid: no
// step of play reads it.
#pragma once

#include "platform/math.h"
#include "platform/scene.h"

class OverridenHintPos final : public engine::Component {
public:
    engine::Vec3 startHandPos;
    engine::Vec3 finHandPos;
};
