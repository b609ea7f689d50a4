/*
 * Builds button and card sprites from vector rectangles and names the two font faces; the button
 * helpers only pick a size, radius and colour for RoundedBox.
 */
#include "ui/look.h"

#include <memory>

namespace look {

engine::SpritePtr RoundedBox(engine::Vec2 size, float radius, engine::Color fill, bool shadow) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "RoundedBox";
    // The box sits at the top of its bounds and the shadow peeks out below, so the bounds stay `size`.
    const float drop = shadow ? kShadowDrop : 0.f;
    const engine::Vec2 box{size.x, size.y - drop};
    engine::VectorShape shape;
    shape.kind = engine::VectorShape::Kind::Rectangle;
    shape.size = box;
    shape.cornerRadius = radius;
    if (shadow) {
        // Shadow and fill share one size and differ in centre: at height 104 with a drop of 8 the
        // box is 96 high, the shadow centred at -4 and the fill at 4.
        shape.center = {0.f, -size.y * 0.5f + box.y * 0.5f};
        shape.fill = kShadow;
        sprite->shapes.push_back(shape);
    }
    shape.center = {0.f, size.y * 0.5f - box.y * 0.5f};
    shape.fill = fill;
    sprite->shapes.push_back(shape);
    return sprite;
}

engine::SpritePtr PrimaryButton(float width) {
    return RoundedBox({width, kButtonHeight}, kButtonHeight, kPrimary);
}

engine::SpritePtr IconButton() {
    return RoundedBox({kIconButtonSize, kIconButtonSize}, kIconButtonSize, kSurface);
}

engine::FontAsset CaptionFont() {
    return {"Caption Bold", ""};
}
engine::FontAsset BodyFont() {
    return {"Body", ""};
}

}  // namespace look
