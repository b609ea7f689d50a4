// The invariants every level template satisfies, which play relies on without testing them. The level
// tools check them on a built template; play never does.
#pragma once

#include <string>
#include <vector>

#include "platform/scene.h"

struct TemplateProblem {
    /// The component whose fields break the invariant, or nullptr when it concerns the root as a whole.
    const engine::Component* component = nullptr;
    /// The field concerned ("" for the component or the root as a whole).
    std::string field;
    std::string message;
};

/// Every broken invariant of the level built at `root`:
///  - the root carries exactly one LevelData, and no other object carries one;
///  - areasHolder, its three holders, trueSpace, hintHolder and partToDraw are set;
///  - trueAreas and blockAreas have no empty entries;
///  - ClipsToChangeWin (and a DelayAndActions' ClipsToChange) has at least as many entries as its
///    animation components, and each clip is known to its paired component under the clip's name;
///  - the hint holder's object is not the root and contains neither partToDraw nor any area collider;
///  - the solution has at least two points.
std::vector<TemplateProblem> CheckTemplateInvariants(const engine::SceneObject& root);
