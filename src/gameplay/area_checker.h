// The rule of the game: judges one attempt (the stroke from press to release) against the level's regions.
//
// A stroke solves the level when, over the whole attempt, every target area contained at least one tested
// point, no tested point lay outside the true space, and no tested point lay inside a block area. Reaching
// a target is permanent for the attempt (its collider is disabled, so it is never counted twice); so is
// failing.
//
// The arithmetic is 32-bit float throughout, exactly as written below, because which points get tested
// (and so whether a fast stroke clips a corner) depends on it: the sample walks from the new position back
// towards the previous one, each step covering the fraction t of the distance still remaining, with t
// accumulated by float addition.
#pragma once

#include <vector>

#include "gameplay/i_area_checker.h"
#include "platform/colliders.h"
#include "platform/scene.h"

class AreaChecker final : public IAreaChecker {
public:
    void GetLevelAreas(AreasHolder& areasHolder) override;
    void CheckAreas(engine::Vec2 pos) override;
    void ResetData() override;
    bool IsFail() const override { return isFail; }
    bool IsAllAreasComplete() const override { return completedTrueAreasNum == trueAreasToComplete; }

    // State, named as the game describes it; read by tests.
    engine::Ref<engine::Collider2D> trueSpace;
    /// The level's own lists (not copies): the checker holds the holders and reads through them.
    const std::vector<engine::Ref<engine::Collider2D>>* trueAreas = nullptr;
    const std::vector<engine::Ref<engine::Collider2D>>* blockAreas = nullptr;
    bool isFail = false;
    int32_t completedTrueAreasNum = 0;
    int32_t trueAreasToComplete = 0;
    engine::Vec2 _previousDragPosition;

private:
    bool CheckBlocks(engine::Vec2 p);
    void CheckTrueAreas(engine::Vec2 p);
    bool LevelAlive() const;

    // Keep the holders themselves: once the level is destroyed their lists are gone and the checker must
    // not read them (it is only called while a level is in play, but a reference must never dangle).
    engine::Ref<engine::Component> trueAreasOwner_;
    engine::Ref<engine::Component> blockAreasOwner_;
};
