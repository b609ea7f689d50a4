/*
 * Builds UI objects in code: a canvas first, then elements beneath it, each handed back as an
 * Element around the new object so that children can be added to it in turn. The layout helpers
 * turn an anchor, margins or a band into anchors and offsets, which AddRectChild copies into a
 * RectTransform before the Add methods attach the visible and interactive components.
 * WithFadeGroup creates no object; it extends the element it is called on.
 */
#include "platform/ui_builder.h"

namespace engine::ui {

namespace {

// Reads the enum as a 3 by 3 grid, row by row from the bottom left: index 5 is column 2, row 1, so
// {1, 0.5}. The result depends on the order of Anchor's enumerators.
Vec2 AnchorPoint(Anchor anchor) {
    const auto i = static_cast<int>(anchor);
    return {0.5f * static_cast<float>(i % 3), 0.5f * static_cast<float>(i / 3)};
}

SceneObject& AddRectChild(SceneObject& parent, std::string name, const Layout& layout) {
    SceneObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<RectTransform>();
    rect.anchorMin = layout.anchorMin;
    rect.anchorMax = layout.anchorMax;
    rect.anchoredPosition = layout.position;
    rect.sizeDelta = layout.size;
    rect.pivot = layout.pivot;
    return child;
}

Image& AddImageTo(SceneObject& object, const ImageDef& def) {
    auto& image = object.AddComponent<Image>();
    image.color = def.color;
    image.sprite = def.sprite;
    image.receivesTouches = def.receivesTouches;
    return image;
}

}  // namespace

// Both anchors coincide, so the size is absolute, and the pivot matches them, so a zero offset
// sets the element flush inside its parent. At the top right corner, {1, 1}, an offset of {-10,
// -10} leaves a margin of 10 on both sides.
Layout At(Anchor anchor, Vec2 offset, Vec2 size) {
    const Vec2 point = AnchorPoint(anchor);
    return {.anchorMin = point, .anchorMax = point, .position = offset, .size = size, .pivot = point};
}

// With 30 on the left and 10 on the right, x gets position 10 and size -40: in a parent 400 wide
// that is 360 wide, centred at 210, and so runs from 30 to 390.
Layout Fill(Insets insets) {
    // Offsets of a stretched rectangle: the size shrinks by both margins, the centre moves by their
    // imbalance.
    return {.anchorMin = {0.f, 0.f},
            .anchorMax = {1.f, 1.f},
            .position = {(insets.left - insets.right) * 0.5f, (insets.bottom - insets.top) * 0.5f},
            .size = {-(insets.left + insets.right), -(insets.bottom + insets.top)},
            .pivot = {0.5f, 0.5f}};
}

// The pivot is on the top edge, so the inset measures down to that edge and the height extends
// below it: inset 20 and height 100 cover 20 to 120 below the parent's top. A size of 0 across
// means the parent's full width.
Layout TopBand(float height, float inset) {
    return {.anchorMin = {0.f, 1.f},
            .anchorMax = {1.f, 1.f},
            .position = {0.f, -inset},
            .size = {0.f, height},
            .pivot = {0.5f, 1.f}};
}

Element AddCanvas(Scene& scene, SceneObject* parent, std::string name, const CanvasDef& def) {
    // Without a parent the canvas becomes a root of `scene`; with one, `scene` is not used.
    SceneObject& object = parent ? parent->CreateChild(std::move(name)) : scene.CreateObject(std::move(name));
    object.AddComponent<RectTransform>();  // a canvas's rectangle is the screen, whatever this one says
    auto& canvas = object.AddComponent<Canvas>();
    canvas.sortOrder = def.sortOrder;
    canvas.referenceWidth = def.referenceWidth;
    canvas.referenceHeight = def.referenceHeight;
    return Element(object);
}

Element Element::AddPanel(std::string name, const Layout& layout) const {
    return Element(AddRectChild(*object_, std::move(name), layout));
}

Element Element::AddImage(std::string name, const Layout& layout, const ImageDef& def) const {
    SceneObject& child = AddRectChild(*object_, std::move(name), layout);
    AddImageTo(child, def);
    return Element(child);
}

Element Element::AddText(std::string name, const Layout& layout, const TextDef& def) const {
    SceneObject& child = AddRectChild(*object_, std::move(name), layout);
    auto& text = child.AddComponent<Text>();
    text.text = def.text;
    text.fontSize = def.fontSize;
    text.minFontSize = def.minFontSize;
    text.color = def.color;
    text.material = def.material;
    text.alignment = def.alignment;
    text.font = def.font;
    text.receivesTouches = def.receivesTouches;
    return Element(child);
}

Element Element::AddButton(std::string name, const Layout& layout, const ButtonDef& def) const {
    SceneObject& child = AddRectChild(*object_, std::move(name), layout);
    // A button's image takes touches in every case; ButtonDef has no say in it here.
    Image& image = AddImageTo(child, {.color = def.color, .sprite = def.sprite, .receivesTouches = true});
    auto& button = child.AddComponent<Button>();
    button.interactable = def.interactable;
    button.targetImage = image;
    return Element(child);
}

Element Element::AddSlider(std::string name, const Layout& layout, const SliderDef& def) const {
    SceneObject& child = AddRectChild(*object_, std::move(name), layout);
    AddImageTo(child, def.track);
    // Starts with no width at the left edge and spans the full height. As its size is zero, moving
    // anchorMax.x alone sets its width: 0.25 on a track 400 wide gives 100.
    SceneObject& fill = AddRectChild(
        child, "Fill",
        {.anchorMin = {0.f, 0.f}, .anchorMax = {0.f, 1.f}, .position = {}, .size = {}, .pivot = {0.f, 0.5f}});
    AddImageTo(fill, def.fill);
    SceneObject& handle = AddRectChild(child, "Handle", At(Anchor::Left, {}, def.handleSize));
    // At(Anchor::Left) sets the pivot on the handle's left edge, which would put the whole handle
    // to the right of its value.
    handle.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};  // centred on the value's place
    AddImageTo(handle, def.handle);

    auto& slider = child.AddComponent<Slider>();
    // The visuals are connected before any value is set, because each of the three setters below
    // places them.
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.handleRect = handle.GetComponent<RectTransform>();
    // Set ahead of the values so that they are rounded on the way in.
    slider.wholeNumbers = def.wholeNumbers;
    // The bounds come before the value, which is clamped to the range of that moment: 50 set while
    // the range was 0 to 1 would be cut to 1.
    slider.SetMinValue(def.minValue);
    slider.SetMaxValue(def.maxValue);
    slider.SetValue(def.value);
    return Element(child);
}

Element Element::WithFadeGroup(const FadeGroupDef& def) const {
    auto& group = object_->AddComponent<FadeGroup>();
    group.alpha = def.alpha;
    group.interactable = def.interactable;
    group.blocksInput = def.blocksInput;
    // The returned copy refers to the same object, so calls can be chained.
    return *this;
}

}  // namespace engine::ui
