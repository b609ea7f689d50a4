// Fade groups combine along the parent chain; an object may carry more than one.
#include "platform/ui.h"

namespace engine {

namespace {
// Starts at the object itself and goes on to the root; a disabled group is skipped without ending
// the walk.
template <class Fn>
void ForEachEnabledGroup(const SceneObject& object, Fn&& fn) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (const auto* group = dynamic_cast<const FadeGroup*>(c.get()); group && group->Enabled())
                fn(*group);
        }
    }
}
}  // namespace

// Nested alphas multiply: 0.5 inside 0.5 gives 0.25, and with no enabled group the result is 1.
float GroupAlpha(const SceneObject& object) {
    float alpha = 1.f;
    ForEachEnabledGroup(object, [&](const FadeGroup& g) { alpha *= g.alpha; });
    return alpha;
}

// One enabled group that is not interactable settles it for everything beneath; with no enabled
// group the answer is true.
bool GroupsInteractable(const SceneObject& object) {
    bool all = true;
    ForEachEnabledGroup(object, [&](const FadeGroup& g) { all = all && g.interactable; });
    return all;
}

bool GroupsBlockInput(const SceneObject& object) {
    bool all = true;
    ForEachEnabledGroup(object, [&](const FadeGroup& g) { all = all && g.blocksInput; });
    return all;
}

}  // namespace engine
