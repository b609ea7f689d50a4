/*
 * Plays strokes against a level by building it in a private world and feeding the points one by
 * one to the game's AreaChecker. ProveLevel first copies the solution and the centre of the true
 * space out of one build, then hands StrokeWins the strokes to judge. StrokeWins builds the level
 * again for each stroke, so nothing an earlier stroke completed or failed carries over. Findings
 * come back as sentences for the caller to print.
 */
#include "level_proof.h"

#include <algorithm>
#include <cstdio>

#include "engine/system/error_logs.h"
#include "engine/system/seeded_random.h"
#include "gameplay/area_checker.h"
#include "levels/areas_holder.h"
#include "levels/hint_holder.h"
#include "levels/level_data.h"
#include "levels/true_space_holder.h"
#include "platform/input.h"

namespace {

std::string Point(engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

/// Distance from p to the segment a-b.
float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    // Projects p onto the line and clamps to the segment: for a (0, 0), b (4, 0) and p (5, 3), t
    // is 20 / 16, clamped to 1, so the distance is taken to b. A segment of no length would divide
    // by zero, so t is 0 and a is used.
    const float t = len2 > 0.f ? engine::Clamp01(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2) : 0.f;
    return engine::Distance(p, a + ab * t);
}

/// A solution that never strays more than this from the line between its ends is straight, and drawing
/// that line is the puzzle itself.
constexpr float kStraightTolerance = 0.1f;

// The solution must not be empty; ProveLevel makes sure of that before calling.
bool IsStraight(const std::vector<engine::Vec2>& solution) {
    const engine::Vec2 a = solution.front();
    const engine::Vec2 b = solution.back();
    if (engine::Distance(a, b) < kStraightTolerance) return false;  // a closed loop
    return std::all_of(solution.begin(), solution.end(),
                       [&](engine::Vec2 p) { return SegmentDistance(p, a, b) <= kStraightTolerance; });
}

}  // namespace

// A null why is allowed. It is written only when the stroke loses.
bool StrokeWins(const engine::LevelTemplate& level, const std::vector<engine::Vec2>& stroke,
                std::string* why) {
    engine::CapturingErrorLog log;
    engine::SeededRandom random(1);
    engine::Input input;
    engine::World world({&input, &log, &random});
    engine::SceneObject& root = world.Instantiate(level);
    LevelData* data = root.GetComponent<LevelData>();
    if (!data || !data->areasHolder) {
        if (why) *why = "the level has no areas";
        return false;
    }
    // Hidden before the checker collects the areas, so it sees the level in its starting state.
    if (data->partToDraw) data->partToDraw->SetActive(false);
    if (data->hintHolder) data->hintHolder->Owner().SetActive(false);

    AreaChecker checker;
    checker.GetLevelAreas(*data->areasHolder);
    std::string firstFault;
    for (const engine::Vec2 p : stroke) {
        // Catches the moment the checker turns to failed, so the message names the first bad point
        // even though the rest of the stroke is still fed in.
        const bool failedBefore = checker.IsFail();
        checker.CheckAreas(p);
        if (!failedBefore && checker.IsFail())
            firstFault = "it leaves the true space or touches a block near " + Point(p);
    }
    // Completing every area is not enough: a stroke that failed on the way loses, and its fault is
    // then reported instead of the area count.
    const bool wins = checker.IsAllAreasComplete() && !checker.IsFail();
    if (why && !wins) {
        *why = !firstFault.empty() ? firstFault
                                   : "it reaches " + std::to_string(checker.completedTrueAreasNum) + " of " +
                                         std::to_string(checker.trueAreasToComplete) + " target areas";
    }
    return wins;
}

std::vector<std::string> ProveLevel(const engine::LevelTemplate& level) {
    std::vector<std::string> problems;
    std::vector<engine::Vec2> solution;
    // Declared outside the block because the world, and every pointer into it, is gone when the
    // block ends.
    engine::Vec2 centre;
    {
        engine::CapturingErrorLog log;
        engine::SeededRandom random(1);
        engine::Input input;
        engine::World world({&input, &log, &random});
        const LevelData* data = world.Instantiate(level).GetComponent<LevelData>();
        if (!data) return {"the root carries no LevelData"};
        solution = data->solution;
        const AreasHolder* areas = data->areasHolder.Get();
        if (!areas || !areas->TrueSpaceHolder || !areas->TrueSpaceHolder->trueSpace)
            return {"the level has no true space"};
        centre = areas->TrueSpaceHolder->trueSpace->WorldBounds().Center();
    }
    // Also guards the front and back calls below.
    if (solution.size() < 2) return {"the solution needs at least two points"};

    std::string why;
    if (!StrokeWins(level, PointerPath(solution), &why))
        problems.push_back("the solution does not win: " + why);
    // Here winning is the problem, so no reason is asked for.
    if (StrokeWins(level, {centre}, nullptr)) {
        problems.push_back("a tap on the centre of the true space " + Point(centre) + " wins");
    }
    // For a straight solution this line is the intended answer, so its winning proves nothing
    // wrong.
    if (!IsStraight(solution) &&
        StrokeWins(level, PointerPath({solution.front(), solution.back()}), nullptr)) {
        problems.push_back("a straight line from " + Point(solution.front()) + " to " +
                           Point(solution.back()) + " wins, though the solution is not straight");
    }
    return problems;
}
