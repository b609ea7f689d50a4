/*
 * Checks the object tree of a level template and collects every problem it meets into one list, so
 * that an author sees them together. The LevelData on the root comes first, since the later checks
 * read through it and a root without one ends the run early. The area checks also gather the
 * colliders' objects, which the hint check then uses to find anything that would vanish along with
 * the hint. An empty result means that none of these rules was broken.
 */
#include "root/template_invariants.h"

#include "gameplay/delay_and_actions.h"
#include "levels/hint_holder.h"
#include "levels/level_data.h"

namespace {

// Walks up the parent chain from the object. An object counts as inside itself, and a null object
// is inside nothing.
bool IsInside(const engine::SceneObject* object, const engine::SceneObject& ancestor) {
    for (const engine::SceneObject* o = object; o; o = o->Parent()) {
        if (o == &ancestor) return true;
    }
    return false;
}

// Components and clips are paired by index. Surplus clips are not reported, only a shortage.
void CheckClipPairs(const engine::Component& owner,
                    const std::vector<engine::Ref<engine::Animation>>& components,
                    const std::vector<engine::AnimationClipPtr>& clips, const std::string& componentsField,
                    const std::string& clipsField, std::vector<TemplateProblem>& out) {
    if (clips.size() < components.size()) {
        out.push_back({&owner, clipsField,
                       "has " + std::to_string(clips.size()) + " clips for " +
                           std::to_string(components.size()) + " animation components in " + componentsField +
                           "; each component needs its clip"});
    }
    // Stops at the shorter list, so a shortage does not read past the end. With 3 components and 2
    // clips, the shortage is reported once and only entries 0 and 1 are examined.
    for (size_t i = 0; i < components.size() && i < clips.size(); ++i) {
        const engine::Animation* animation = components[i].Get();
        if (!animation) {
            out.push_back({&owner, componentsField, "entry " + std::to_string(i) + " is empty"});
            continue;
        }
        // The clip is looked up by name, so being set is not enough: the Animation must hold a
        // clip of that name. A null clip has no name to show, and the message falls back to its
        // index.
        if (!clips[i] || !animation->GetClip(clips[i]->name)) {
            const std::string name = clips[i] ? "'" + clips[i]->name + "'" : "entry " + std::to_string(i);
            out.push_back({&owner, clipsField,
                           "the clip " + name + " is not known to the Animation on '" +
                               animation->Owner().Name() + "', which plays it by name"});
        }
    }
}

}  // namespace

std::vector<TemplateProblem> CheckTemplateInvariants(const engine::SceneObject& root) {
    std::vector<TemplateProblem> out;
    std::vector<LevelData*> all = root.GetComponentsInChildren<LevelData>(true);
    const LevelData* level = root.GetComponent<LevelData>();
    for (const LevelData* other : all) {
        if (&other->Owner() != &root)
            out.push_back({other, "", "only the root of a level carries a LevelData"});
    }
    // The loop above compares owners, so it cannot notice two LevelData both on the root. Counting
    // the root's own components does.
    size_t onRoot = 0;
    for (const auto& c : root.Components()) onRoot += dynamic_cast<const LevelData*>(c.get()) ? 1 : 0;
    // Everything below dereferences level, which is null in this case. Problems already found on
    // descendants are still returned.
    if (onRoot == 0) {
        out.push_back({nullptr, "", "the root of a level carries a LevelData"});
        return out;
    }
    if (onRoot > 1)
        out.push_back({nullptr, "", "the root carries " + std::to_string(onRoot) + " LevelData; one only"});

    if (!level->partToDraw) out.push_back({level, "partToDraw", "is not set"});
    if (!level->hintHolder) out.push_back({level, "hintHolder", "is not set"});
    // Holds the objects of the true space, true area and block area colliders that are set;
    // missing ones are reported and left out, so the hint check can dereference each entry.
    std::vector<const engine::SceneObject*> areaObjects;
    if (!level->areasHolder) {
        out.push_back({level, "areasHolder", "is not set"});
    } else {
        const AreasHolder& areas = *level->areasHolder;
        if (!areas.TrueSpaceHolder) {
            out.push_back({&areas, "TrueSpaceHolder", "is not set"});
        } else if (!areas.TrueSpaceHolder->trueSpace) {
            out.push_back({areas.TrueSpaceHolder.Get(), "trueSpace", "is not set"});
        } else {
            areaObjects.push_back(&areas.TrueSpaceHolder->trueSpace->Owner());
        }
        // Reports empty entries by index and goes on, so one gap does not hide later ones.
        const auto checkList = [&](const engine::Component* holder,
                                   const std::vector<engine::Ref<engine::Collider2D>>& list,
                                   const char* field) {
            for (size_t i = 0; i < list.size(); ++i) {
                if (!list[i]) {
                    out.push_back({holder, field, "entry " + std::to_string(i) + " is empty"});
                } else {
                    areaObjects.push_back(&list[i]->Owner());
                }
            }
        };
        if (!areas.trueAreasHolder) {
            out.push_back({&areas, "trueAreasHolder", "is not set"});
        } else {
            checkList(areas.trueAreasHolder.Get(), areas.trueAreasHolder->trueAreas, "trueAreas");
        }
        if (!areas.blockAreasHolder) {
            out.push_back({&areas, "blockAreasHolder", "is not set"});
        } else {
            checkList(areas.blockAreasHolder.Get(), areas.blockAreasHolder->blockAreas, "blockAreas");
        }
    }

    CheckClipPairs(*level, level->AnimationComponentsToChangeWin, level->ClipsToChangeWin,
                   "AnimationComponentsToChangeWin", "ClipsToChangeWin", out);
    // Unlike LevelData, these may sit anywhere in the tree, and each has its own pair of lists.
    for (const DelayAndActions* d : root.GetComponentsInChildren<DelayAndActions>(true)) {
        CheckClipPairs(*d, d->AnimationComponentsToChange, d->ClipsToChange, "AnimationComponentsToChange",
                       "ClipsToChange", out);
    }

    // A missing hint holder was reported above, so it is simply skipped here.
    if (const HintHolder* hint = level->hintHolder.Get()) {
        // Hiding the hint holder's object must hide nothing else the level needs.
        const engine::SceneObject& holder = hint->Owner();
        // Kept apart from the checks below, because everything under the root would count as
        // inside the holder and repeat the same fault once per area.
        if (&holder == &root) {
            out.push_back(
                {level, "hintHolder", "is on the root: hiding the hint would hide the whole level"});
        } else {
            // Also catches a hint holder placed on the partToDraw object itself, since IsInside
            // starts with the object.
            if (level->partToDraw && IsInside(level->partToDraw.Get(), holder)) {
                out.push_back({level, "hintHolder", "contains partToDraw, which hiding the hint would hide"});
            }
            for (const engine::SceneObject* area : areaObjects) {
                if (IsInside(area, holder)) {
                    out.push_back({level, "hintHolder",
                                   "contains the area collider on '" + area->Name() +
                                       "', which hiding the hint would hide"});
                }
            }
        }
    }
    // Zero points and one point are both reported; two is the smallest count that passes.
    if (level->solution.size() < 2) {
        out.push_back({level, "solution", "needs at least two points: the stroke that solves the level"});
    }
    return out;
}
