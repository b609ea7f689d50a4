// One target region of the picture: its sprite, its checkmark colour and position, its hint hand override.
// An authoring aid: no step of play reads it.
#pragma once

#include "levels/checkmark_color.h"
#include "levels/overriden_hint_pos.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"

class TargetArea final : public engine::Component {
public:
    engine::Ref<OverridenHintPos> overridenHintPos;
    engine::Ref<engine::SpriteRenderer> spriteRend;
    engine::Vec2 overridenCheckPos;
    CheckmarkColor checkmarkColor = CheckmarkColor::defaultColor;

    /// The world bounds of `spriteRend` moved by the custom area's centre and grown by its size (component
    /// by component, all three axes). Also kept as the last computed area.
    engine::Bounds Area();

    /// The authored offset and enlargement of the sprite's bounds.
    void SetCustomArea(engine::Bounds box) { customArea = box; }
    engine::Bounds CustomArea() const { return customArea; }

private:
    engine::Bounds customArea;
    engine::Bounds area;
};
