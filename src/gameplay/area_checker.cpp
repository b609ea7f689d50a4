/*
 * Tests points along a stroke against the level's colliders and records failure and the targets
 * reached. GetLevelAreas comes first, as it takes the lists and fixes the target count; CheckAreas
 * then samples between successive positions, and ResetData readies the next attempt. The lists
 * belong to the level, so LevelAlive guards their use.
 */
#include "gameplay/area_checker.h"

#include <algorithm>
#include <limits>

#include "levels/areas_holder.h"

void AreaChecker::GetLevelAreas(AreasHolder& areasHolder) {
    trueSpace = areasHolder.TrueSpaceHolder->trueSpace;
    trueAreas = &areasHolder.trueAreasHolder->trueAreas;
    blockAreas = &areasHolder.blockAreasHolder->blockAreas;
    trueAreasOwner_ = areasHolder.trueAreasHolder.Get();
    blockAreasOwner_ = areasHolder.blockAreasHolder.Get();
    isFail = false;
    completedTrueAreasNum = 0;
    trueAreasToComplete = static_cast<int32_t>(trueAreas->size());
    _previousDragPosition = {0.f, 0.f};
}

bool AreaChecker::LevelAlive() const {
    return trueAreasOwner_ && blockAreasOwner_;
}

void AreaChecker::CheckAreas(engine::Vec2 pos) {
    if (!LevelAlive()) return;
    // A zero previous position means that no stroke has begun: the end is then `pos` itself, the
    // distance 0 and the step infinite, so the loop tests one point.
    const engine::Vec2 end = _previousDragPosition.IsZero() ? pos : _previousDragPosition;
    _previousDragPosition = pos;
    const float d = engine::Distance(pos, end);
    const float step = d == 0.f ? std::numeric_limits<float>::infinity() : 1.f / d;
    engine::Vec2 sample = pos;
    float t = 0.f;
    do {
        const float c = engine::Clamp01(t);
        // For a distance of 4 the step is 0.25. Going from 0 towards 4, the samples are 0, 1, 2.5,
        // 3.625 and 4, because each t applies to what remains. Below a distance of 1 only the new
        // position is tested.
        sample = sample + (end - sample) * c;
        // A block ends the sampling at once, whereas a point outside the true space marks the
        // failure and the walk goes on.
        if (CheckBlocks(sample)) return;
        CheckTrueAreas(sample);
        t += step;
    } while (t <= 1.f);
}

bool AreaChecker::CheckBlocks(engine::Vec2 p) {
    for (const auto& block : *blockAreas) {
        if (block && block->OverlapPoint(p)) {
            isFail = true;
            return true;
        }
    }
    return false;
}

void AreaChecker::CheckTrueAreas(engine::Vec2 p) {
    // A missing true space counts as being outside it, so the attempt fails.
    if (!trueSpace || !trueSpace->OverlapPoint(p)) {
        isFail = true;
        return;
    }
    const auto& areas = *trueAreas;
    // The count was fixed when the level's areas were taken: entries added later are never tested.
    const size_t count = std::min(areas.size(), static_cast<size_t>(trueAreasToComplete));
    for (size_t i = 0; i < count; ++i) {
        engine::Collider2D* area = areas[i].Get();
        if (area && area->OverlapPoint(p)) {
            area->SetEnabled(false);
            ++completedTrueAreasNum;
        }
    }
}

// Cheap to call repeatedly: once an attempt is cleared, later calls take the early return until
// something is reached or failed.
void AreaChecker::ResetData() {
    if (completedTrueAreasNum <= 0 && !isFail) {
        // A neutral attempt: nothing to undo. The next press starts a fresh stroke, so the old end point
        // must not join it (forgetting it here costs nothing).
        _previousDragPosition = {0.f, 0.f};
        return;
    }
    // When the level is gone there are no colliders to enable again, but the counters below must
    // still be cleared.
    if (LevelAlive()) {
        for (const auto& area : *trueAreas) {
            if (area) area->SetEnabled(true);
        }
    }
    completedTrueAreasNum = 0;
    isFail = false;
    _previousDragPosition = {0.f, 0.f};
}
