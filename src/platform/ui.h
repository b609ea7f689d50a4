// The UI toolkit: UI rectangles laid out for a portrait reference resolution, images, text labels, buttons,
// sliders and fade groups, with hit testing that delivers a press, and the release of that press, to the
// front-most element that receives touches.
//
// Drawing order, and so hit-testing order: canvases by sort order (equal orders in hierarchy order), then
// hierarchy order within a canvas (a later sibling draws over an earlier one, children over their parent).
// A canvas below another canvas draws as a canvas of its own, by its own sort order.
//
// Layout: every canvas covers the whole screen. Its size in canvas units is the screen size divided by
// its scale factor, so it is never smaller than the reference resolution on either axis; the extra room on
// a screen of another shape goes to the longer axis, and elements anchored to the canvas's edges follow the
// screen's edges. A UI object's Transform contributes only its local scale (to ScreenRect) and its
// rotation (drawn); its position is the RectTransform's business.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

    /// Screen pixels per canvas unit: the smaller of screen width / reference width and screen height /
    /// reference height (1 while either reference size is not positive).
    float ScaleFactor() const;
    /// The canvas's own rectangle in canvas units: the whole screen, origin bottom left.
    Rect CanvasSize() const;
};

/// Position and size of a UI element relative to its parent rectangle. The anchors are fractions of the
/// parent rectangle (0,0 bottom left to 1,1 top right); `anchoredPosition` is where the pivot sits relative
/// to the anchors' reference point (the anchor box interpolated at the pivot); the size is the anchor box's
/// size plus `sizeDelta`. A UI object without a RectTransform covers its parent's rectangle.
class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.f, 100.f};
    Vec2 pivot{0.5f, 0.5f};

    /// The rectangle in its canvas's units (origin bottom left of the canvas), before rotation and scale.
    /// Outside any canvas the parent of the top object is the screen, in pixels.
    Rect CanvasRect() const;
    /// The rectangle in screen pixels, with the local scales of the object and its UI ancestors applied,
    /// each about its own pivot (rotation is drawn but not hit tested).
    Rect ScreenRect() const;
    /// The pivot's position in screen pixels (where the element "is" on the screen).
    Vec2 ScreenPosition() const;
    /// The nearest canvas at or above this object, or nullptr.
    Canvas* GetCanvas() const;
};

/// Receives the press on its object (or on a descendant that has no handler of its own) and the release
/// of that press, wherever the pointer is then. Derive a component from it: only active, enabled
/// components receive a press; the release reaches every component that received the press and still
/// exists, so a press always ends (a control hidden while held does not keep its pressed look).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    /// After every OnPointerUp of a release whose front-most element bubbles to the same object as the
    /// press did; only active, enabled handlers hear it.
    virtual void OnPointerClick() {}
};

/// Groups a subtree: alpha multiplies into everything drawn inside; `interactable` off makes buttons and
/// sliders inside ignore input; `blocksInput` off lets touches pass through the subtree. Nested groups
/// combine (alphas multiply, flags and). A disabled group has no effect.
class FadeGroup final : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksInput = true;
};

/// The product of the alphas of the enabled fade groups on `object` and its ancestors.
float GroupAlpha(const SceneObject& object);
/// Whether every enabled fade group on `object` and its ancestors is interactable.
bool GroupsInteractable(const SceneObject& object);
/// Whether every enabled fade group on `object` and its ancestors blocks input.
bool GroupsBlockInput(const SceneObject& object);

/// A rectangle filled with a colour, or a sprite drawn into it.
class Image final : public Component, public ColorTarget {
public:
    SpritePtr sprite;
    Color color;
    /// Whether touches on it are caught (hit testing considers only such images and texts). An image
    /// catches touches whatever its colour's alpha: a clear image is how a touch area is made.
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

/// A clickable element: a press and a release on it (OnPointerClick), while interactable at both, make a
/// click.
class Button final : public Component, public PointerHandler {
public:
    bool interactable = true;
    /// The image that shows the button (press feedback and on/off sprites go to it).
    Ref<Image> targetImage;

    /// Listeners run in the order added, on each click. A listener may add or remove listeners; the
    /// change applies from the next click.
    void AddClickListener(std::function<void()> listener);
    /// Runs the click listeners as a click does, whatever the interactable state (automation and tests).
    void Click();
    /// Active and enabled, interactable, and not inside a fade group that switches interaction off.
    bool IsInteractable() const;

    void OnPointerDown() override;
    void OnPointerClick() override;

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

/// A horizontal slider: the pointer pressed on it sets its value from where it is along the slider's own
/// rectangle (left edge the minimum, right edge the maximum), in the slider's per-frame step, for as long
/// as it is held.
class Slider final : public Component, public PointerHandler {
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    float Value() const { return value_; }
    /// The value's place in the range, 0 at the minimum and 1 at the maximum (0 for an empty range).
    float NormalizedValue() const;
    /// Setting a bound clamps the value into the new range (and notifies when that changes it).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    /// Clamps `v` into the range (rounded to the nearest whole number with `wholeNumbers`); notifies every
    /// change of value, from a drag or from code; setting the current value notifies nothing.
    void SetValue(float v);
    bool wholeNumbers = false;
    bool interactable = true;
    /// Optional visuals that follow the value: the handle's x anchors and the fill's right anchor are set to
    /// the normalised value.
    Ref<RectTransform> handleRect;
    Ref<RectTransform> fillRect;

    /// Listeners run in the order added with the new value.
    void AddValueChangedListener(std::function<void(float)> listener);
    /// Active and enabled, interactable, and not inside a fade group that switches interaction off.
    bool IsInteractable() const;

    void OnPointerDown() override;
    void OnPointerUp() override;
    void Update() override;

private:
    void DragTo(Vec2 screen);
    void PlaceVisuals() const;
    float min_ = 0.f;
    float max_ = 1.f;
    float value_ = 0.f;
    bool dragging_ = false;
    std::vector<std::function<void(float)>> listeners_;
};

/// Routes the pointer to UI elements in the frame's dispatch step. UI receives no input while no active,
/// enabled input dispatcher exists (start-up creates one); with several, the first in hierarchy order
/// serves. It keeps the handlers of the press in progress.
class UiInputDispatcher final : public Component {
private:
    friend void DispatchUiInput(World& world);
    struct Pressed {
        Ref<Component> component;
        PointerHandler* handler = nullptr;
    };
    Ref<SceneObject> pressedTarget_;
    std::vector<Pressed> pressed_;
};

/// The dispatch step: the engine registers it as a frame-begin hook of the dispatch phase. When the pointer
/// goes down, the front-most element under it (HitTest) is found and every active, enabled PointerHandler
/// component on it, or on its nearest ancestor that has one, gets OnPointerDown; when the pointer goes up,
/// those same components get OnPointerUp, and OnPointerClick when the release is over the same object. A
/// failing handler is written to the error log.
void DispatchUiInput(World& world);
/// The front-most element under `screen` that receives touches, or nullptr (also used by automation).
/// Inactive objects, disabled images and texts, disabled canvases and subtrees under an enabled fade group
/// that does not block input are skipped.
SceneObject* HitTest(const World& world, Vec2 screen);

/// Where a named UI element is on the screen, for automation.
struct UiElementRect {
    Rect screenRect;
    /// Active in the hierarchy, under an active, enabled canvas, with an enabled image or text when it has
    /// any, inside fade groups whose alphas multiply to more than 0, under no transition effect at 0, and
    /// at least partly on the screen.
    bool visible = false;
    /// Visible, fully shown (no transition effect below 1), its centre on the screen, its image taking
    /// touches, its button (if any) interactable and every fade group over it interactable: a tap now would
    /// do what a player expects.
    bool takesTaps = false;
};
/// The UI element (an object with a RectTransform) called `objectName` in the loaded scenes: the first
/// visible one in scene and hierarchy order, else the first one; nullopt when there is none.
std::optional<UiElementRect> ScreenRectOf(const World& world, std::string_view objectName);

}  // namespace engine
