// The UI toolkit: UI rectangles laid out for a portrait reference resolution, images, text labels, buttons,
// sliders and fade groups, with hit testing that delivers a press, and the release of that press, to the
// front-most element that receives touches.
//
// Drawing order, and so hit-testing order: canvases by sort order, then hierarchy order within a canvas
// (a later sibling draws over an earlier one, children over their parent).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace engine {

/// The root of a UI hierarchy: lays its rectangles out for `referenceWidth` x `referenceHeight` units and
/// scales them to the screen (matching the width or height, whichever keeps everything visible).
class Canvas final : public Component {
public:
    float referenceWidth = 720.f;
    float referenceHeight = 1280.f;
    int sortOrder = 0;

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
};

/// Position and size of a UI element relative to its parent rectangle (Unity-style anchors).
class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.f, 100.f};
    Vec2 pivot{0.5f, 0.5f};

    /// The rectangle in its canvas's units (origin bottom left of the canvas), before rotation and scale.
    Rect CanvasRect() const;
    /// The rectangle in screen pixels, with the object's local scale applied about the pivot (rotation is
    /// drawn but not hit tested).
    Rect ScreenRect() const;
    Canvas* GetCanvas() const;
};

/// Receives the press on its object (or on a descendant that has no handler of its own) and the release
/// of that press, wherever the pointer is then.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
};

/// Groups a subtree: alpha multiplies into everything drawn inside; `interactable` off makes buttons and
/// sliders inside ignore input; `blocksInput` off lets touches pass through the subtree. Nested groups
/// combine (alphas multiply, flags and).
class FadeGroup final : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksInput = true;
};

/// A rectangle filled with a colour, or a sprite drawn into it.
class Image final : public Component, public ColorTarget {
public:
    SpritePtr sprite;
    Color color;
    /// Whether touches on it are caught (hit testing considers only such images and texts).
    bool receivesTouches = true;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
};

enum class TextAlignment : uint8_t { Left, Center, Right };

/// The font of a text: a font file of the system or the content folder.
struct FontAsset {
    std::string name;
    std::string path;
};

/// How a text is drawn with its font: face colour and an outline.
struct FontMaterial {
    std::string name;
    Color face;
    Color outline{0.f, 0.f, 0.f, 0.f};
    float outlineWidth = 0.f;
};

class Text final : public Component, public ColorTarget {
public:
    std::string text;
    FontAsset font;
    FontMaterial material;
    float fontSize = 48.f;  // canvas units
    TextAlignment alignment = TextAlignment::Center;
    bool receivesTouches = false;

    Color GetColor() const override { return material.face; }
    void SetColor(Color c) override { material.face = c; }
};

/// A clickable element: a press and a release on it, while interactable, make a click.
class Button final : public Component, public PointerHandler {
public:
    bool interactable = true;
    /// The image that shows the button (press feedback and on/off sprites go to it).
    Image* targetImage = nullptr;

    /// Listeners run in the order added, on each click.
    void AddClickListener(std::function<void()> listener);
    void RemoveAllClickListeners();
    /// A click as the toolkit makes it (automation and tests).
    void Click();
    /// Interactable and not inside a fade group that switches interaction off.
    bool IsInteractable() const;

    void OnPointerDown() override;
    void OnPointerUp() override;

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

/// A horizontal slider: dragging the pointer pressed on it sets its value.
class Slider final : public Component, public PointerHandler {
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    float Value() const { return value_; }
    /// Setting a bound clamps the value into the new range (and notifies when that changes it).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    /// Notifies every change of value, from a drag or from code; setting the current value notifies nothing.
    void SetValue(float v);
    bool wholeNumbers = false;
    bool interactable = true;

    void AddValueChangedListener(std::function<void(float)> listener);

    void OnPointerDown() override;
    void OnPointerUp() override;
    void Update() override;

private:
    void DragTo(Vec2 screen);
    float min_ = 0.f;
    float max_ = 1.f;
    float value_ = 0.f;
    bool dragging_ = false;
    std::vector<std::function<void(float)>> listeners_;
};

/// Routes the pointer to UI elements in the frame's dispatch step. UI receives no input while no enabled
/// input dispatcher exists (start-up creates one).
class UiInputDispatcher final : public Component {};

/// The dispatch step: the engine registers it as a frame-begin hook of the dispatch phase.
void DispatchUiInput(World& world);
/// The front-most element under `screen` that receives touches, or nullptr (also used by automation).
SceneObject* HitTest(const World& world, Vec2 screen);

}  // namespace engine
