// Hit testing walks the drawing order backwards: canvases from the front-most sort order, and inside a
// canvas children before their parent, later siblings before earlier ones. The first element whose
// rectangle holds the point wins, so a button drawn over the drawing area takes the press.
#include <algorithm>

#include "engine/ui/pointer_target.h"
#include "engine/ui/ui_layout.h"

namespace engine {

namespace {

bool ReceivesTouches(const SceneObject& object) {
    for (const auto& c : object.Components()) {
        if (!c->Enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get()); image && image->receivesTouches)
            return true;
        if (const auto* text = dynamic_cast<const Text*>(c.get()); text && text->receivesTouches) return true;
    }
    return false;
}

bool PassesInputThrough(const SceneObject& object) {
    for (const auto& c : object.Components()) {
        if (const auto* g = dynamic_cast<const FadeGroup*>(c.get()); g && g->Enabled() && !g->blocksInput)
            return true;
    }
    return false;
}

const Canvas* EnabledCanvasOn(const SceneObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->Enabled() ? canvas : nullptr;
}

void CollectCanvases(SceneObject& object, std::vector<const Canvas*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (const Canvas* canvas = EnabledCanvasOn(object)) out.push_back(canvas);
    for (const auto& child : object.Children()) CollectCanvases(*child, out);
}

SceneObject* HitInSubtree(SceneObject& object, Vec2 screen, bool isCanvasRoot) {
    if (!object.ActiveInHierarchy()) return nullptr;
    if (!isCanvasRoot && EnabledCanvasOn(object)) return nullptr;  // tested as a canvas of its own
    if (PassesInputThrough(object)) return nullptr;
    const auto children = object.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (SceneObject* hit = HitInSubtree(**it, screen, false)) return hit;
    }
    if (ReceivesTouches(object) && PlaceUiObject(object).ScreenRect().Contains(screen)) {
        return &object;
    }
    return nullptr;
}

}  // namespace

SceneObject* HitTest(const World& world, Vec2 screen) {
    std::vector<const Canvas*> canvases;
    for (const auto& scene : world.Scenes()) {
        for (const auto& root : scene->Roots()) CollectCanvases(*root, canvases);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        SceneObject& root = (*it)->Owner();
        // Groups above the canvas count too; the walk checks the canvas's own object and below.
        if (root.Parent() && !GroupsBlockInput(*root.Parent())) continue;
        if (SceneObject* hit = HitInSubtree(root, screen, true)) return hit;
    }
    return nullptr;
}

std::vector<std::pair<Component*, PointerHandler*>> PointerHandlersOn(const SceneObject& object) {
    std::vector<std::pair<Component*, PointerHandler*>> found;
    for (const auto& c : object.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<PointerHandler*>(c.get())) found.emplace_back(c.get(), handler);
    }
    return found;
}

SceneObject* PointerTargetOf(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (c->IsActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return o;
        }
    }
    return nullptr;
}

}  // namespace engine
