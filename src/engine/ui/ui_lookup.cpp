// Finding UI elements by object name, for automation: screens name their interactive elements stably.
#include "engine/ui/ui_layout.h"
#include "platform/transition_effect.h"

namespace engine {

namespace {

bool UnderActiveCanvas(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (const Canvas* canvas = o->GetComponent<Canvas>()) return canvas->Enabled();
    }
    return false;
}

bool GraphicShown(const SceneObject& object) {
    bool hasGraphic = false;
    for (const auto& c : object.Components()) {
        if (dynamic_cast<const Image*>(c.get()) || dynamic_cast<const Text*>(c.get())) {
            if (c->Enabled()) return true;
            hasGraphic = true;
        }
    }
    return !hasGraphic;
}

// A transition effect at 0 draws its element and everything under it scaled to nothing, fully faded.
bool TransitionShown(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const auto* effect = o->GetComponent<TransitionEffect>();
        if (effect && effect->Enabled() && effect->EffectFactor() <= 0.f) return false;
    }
    return true;
}

// Some of its rectangle lies on the screen: an element slid off the edge (a menu's closed group) is out
// of sight.
bool OnScreen(const SceneObject& object) {
    const Rect r = PlaceUiObject(object).ScreenRect();
    const World& world = object.GetWorld();
    return r.x < world.ScreenWidth() && r.x + r.width > 0.f && r.y < world.ScreenHeight() &&
           r.y + r.height > 0.f;
}

bool IsVisible(const SceneObject& object) {
    return object.ActiveInHierarchy() && UnderActiveCanvas(object) && GraphicShown(object) &&
           GroupAlpha(object) > 0.f && TransitionShown(object) && OnScreen(object);
}

// Fully shown, and a tap would reach it: its centre is on the screen, its image takes touches and its
// button is interactable.
bool TakesTaps(const SceneObject& object) {
    const Vec2 centre = PlaceUiObject(object).ScreenRect().Center();
    const World& world = object.GetWorld();
    if (centre.x < 0.f || centre.x >= world.ScreenWidth() || centre.y < 0.f ||
        centre.y >= world.ScreenHeight())
        return false;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const auto* effect = o->GetComponent<TransitionEffect>();
        if (effect && effect->Enabled() && effect->EffectFactor() < 1.f) return false;
    }
    if (const Image* image = object.GetComponent<Image>(); image && !image->receivesTouches) return false;
    if (const Button* button = object.GetComponent<Button>(); button && !button->IsInteractable())
        return false;
    return GroupsInteractable(object);
}

void Search(const SceneObject& object, std::string_view name, const SceneObject*& first,
            const SceneObject*& visible) {
    if (visible) return;
    if (object.Name() == name && object.GetComponent<RectTransform>()) {
        if (!first) first = &object;
        if (IsVisible(object)) {
            visible = &object;
            return;
        }
    }
    for (const auto& child : object.Children()) Search(*child, name, first, visible);
}

}  // namespace

std::optional<UiElementRect> ScreenRectOf(const World& world, std::string_view objectName) {
    const SceneObject* first = nullptr;
    const SceneObject* visible = nullptr;
    for (const auto& scene : world.Scenes()) {
        for (const auto& root : scene->Roots()) Search(*root, objectName, first, visible);
    }
    const SceneObject* found = visible ? visible : first;
    if (!found) return std::nullopt;
    return UiElementRect{PlaceUiObject(*found).ScreenRect(), visible != nullptr,
                         visible && TakesTaps(*visible)};
}

}  // namespace engine
