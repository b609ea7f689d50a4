// Building screens in code. Every screen (the HUD, each pop-up, each menu) is an engine::FunctionTemplate
// whose build function reads like the screen's layout:
//
//   using engine::SceneObject;
//   namespace ui = engine::ui;
//   engine::FunctionTemplate popUp([](engine::Scene& scene, SceneObject* parent) -> SceneObject& {
//       ui::Element canvas = ui::AddCanvas(scene, parent, "NoConnectionPopUp", {.sortOrder = 20});
//       ui::Element panel = canvas.AddPanel("Panel", ui::Fill()).WithFadeGroup({.alpha = 0.f});
//       panel.AddImage("Dim", ui::Fill(), {.color = {0.f, 0.f, 0.f, 0.6f}});
//       panel.AddText("Message", ui::At(ui::Anchor::Center, {0.f, 80.f}, {560.f, 200.f}),
//                     {.text = "No connection"});
//       panel.AddButton("CloseButton", ui::At(ui::Anchor::Center, {0.f, -160.f}, {320.f, 120.f}));
//       return canvas.Object();
//   });
//
// Every field of the definition structs below has its default written out, so that designated
// initialisers naming only some fields compile cleanly under GCC's missing-initializer warning.
//
// Names are part of a screen's interface: automation finds interactive elements by object name
// (ScreenRectOf), so give each a stable name that says what it is ("NextButton", "SoundButton").
// docs/ui-authoring.md explains the conventions with a worked example.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace engine::ui {

/// White at alpha 0: an image that catches touches and draws nothing (a touch area).
inline constexpr Color kClear{1.f, 1.f, 1.f, 0.f};

/// The nine reference points of a parent rectangle.
enum class Anchor : uint8_t { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };

/// Where an element sits in its parent: the fields of its RectTransform (see platform/ui.h).
struct Layout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 position{};          // anchoredPosition
    Vec2 size{100.f, 100.f};  // sizeDelta
    Vec2 pivot{0.5f, 0.5f};
};

/// A fixed-size element whose anchors and pivot are at `anchor` of its parent, moved by `offset`: At(TopLeft,
/// {40, -40}, {120, 120}) is a 120-unit square 40 units in from the parent's top left corner.
Layout At(Anchor anchor, Vec2 offset, Vec2 size);

/// Margins from the parent's edges, in canvas units.
struct Insets {
    float left = 0.f;
    float right = 0.f;
    float bottom = 0.f;
    float top = 0.f;
};
/// Covers the parent, less the margins; stretches with it.
Layout Fill(Insets insets = {});
/// Spans the parent's full width along its top edge, `height` tall, `inset` below the edge.
Layout TopBand(float height, float inset = 0.f);

struct CanvasDef {
    int sortOrder = 0;
    float referenceWidth = 720.f;
    float referenceHeight = 1280.f;
};

struct FadeGroupDef {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksInput = true;
};

struct ImageDef {
    Color color{};
    SpritePtr sprite{};
    bool receivesTouches = true;
};

struct TextDef {
    std::string text{};
    float fontSize = 48.f;
    Color color{};
    TextAlignment alignment = TextAlignment::Center;
    FontAsset font{};
    bool receivesTouches = false;
};

/// A button is an image (its target image) with a Button on the same object.
struct ButtonDef {
    Color color{};
    SpritePtr sprite{};
    bool interactable = true;
};

/// A slider is a track image with a Slider, a "Fill" child that grows with the value and a "Handle" child
/// that moves with it.
struct SliderDef {
    float minValue = 0.f;
    float maxValue = 1.f;
    float value = 0.f;
    bool wholeNumbers = false;
    ImageDef track{};
    ImageDef fill{.receivesTouches = false};
    ImageDef handle{};
    Vec2 handleSize{48.f, 48.f};
};

/// A UI object being built: each Add... creates a named child with a RectTransform and returns it.
class Element {
public:
    explicit Element(SceneObject& object) : object_(&object) {}

    SceneObject& Object() const { return *object_; }
    RectTransform& Rect() const { return Get<RectTransform>(); }

    /// An empty rectangle that groups its children.
    Element AddPanel(std::string name, const Layout& layout) const;
    Element AddImage(std::string name, const Layout& layout, const ImageDef& def = {}) const;
    Element AddText(std::string name, const Layout& layout, const TextDef& def) const;
    Element AddButton(std::string name, const Layout& layout, const ButtonDef& def = {}) const;
    Element AddSlider(std::string name, const Layout& layout, const SliderDef& def = {}) const;

    /// Puts a fade group on this element (alpha, interaction and input blocking of its subtree).
    Element WithFadeGroup(const FadeGroupDef& def = {}) const;

    /// Adds a component (a controller, a transition effect...) to this element and returns it.
    template <class T, class... Args>
    T& Add(Args&&... args) const {
        return object_->AddComponent<T>(std::forward<Args>(args)...);
    }
    /// The component of type T on this element; a screen that asks for one it did not add is a fault of
    /// its code, reported when the template is built.
    template <class T>
    T& Get() const {
        if (T* found = object_->GetComponent<T>()) return *found;
        throw std::logic_error("UI element '" + object_->Name() + "' lacks the component asked for");
    }

private:
    SceneObject* object_;
};

/// The root of a screen: an object with a Canvas, under `parent` (a root of `scene` when null), as a
/// template's build function receives them.
Element AddCanvas(Scene& scene, SceneObject* parent, std::string name, const CanvasDef& def = {});

}  // namespace engine::ui
