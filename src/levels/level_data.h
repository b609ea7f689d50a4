// The root component of every level template: what the level's parts are, and what changes when it is won.
#pragma once

#include <vector>

#include "levels/areas_holder.h"
#include "platform/animation.h"
#include "platform/math.h"
#include "platform/scene.h"

class HintHolder;

class LevelData final : public engine::Component {
public:
    /// World position of the win checkmark; the zero vector stands for the default position (3.5, 6).
    engine::Vec2 checkmarkPos;
    /// The missing part of the picture: hidden when the level is created, shown when it is won.
    engine::Ref<engine::SceneObject> partToDraw;
    engine::Ref<AreasHolder> areasHolder;
    engine::Ref<HintHolder> hintHolder;
    /// Hidden, in list order, when the level is won.
    std::vector<engine::Ref<engine::SceneObject>> ObjectsToDisableWin;
    /// Shown, in list order, after the previous list, when the level is won.
    std::vector<engine::Ref<engine::SceneObject>> ObjectsToEnableWin;
    /// Components whose animation is switched on win; clip i goes to component i.
    std::vector<engine::Ref<engine::Animation>> AnimationComponentsToChangeWin;
    std::vector<engine::AnimationClipPtr> ClipsToChangeWin;
    /// Spacing of generated hint items along the solution, in world units. Not read during play.
    float DistanceBetweenHintsItems = 0.5f;
    /// Whether the hint items of the template have been generated. Not read during play.
    bool isHintsGenerated = false;
    /// The stroke that solves the level, in world units: it drives the hint hand and lets tools prove the
    /// level solvable.
    std::vector<engine::Vec2> solution;
};
