// The rule of the game: which points a stroke tests, and what failing, reaching and resetting do.
#include "gameplay/area_checker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "common/test_world.h"
#include "levels/areas_holder.h"
#include "platform/colliders.h"

namespace {

using engine::Vec2;

/// A region that contains every point (or none) and remembers each point it was asked about.
class RecordingCollider final : public engine::Collider2D {
public:
    bool contains = true;
    mutable std::vector<Vec2> asked;
    engine::Rect WorldBounds() const override { return {}; }

protected:
    bool ContainsLocal(Vec2 local) const override {
        asked.push_back(local);
        return contains;
    }
};

/// A level's regions at the world origin: a recording true space, and boxes for targets and blocks.
struct Areas {
    TestWorld t;
    engine::SceneObject& root = t.scene().CreateObject("Level");
    AreasHolder& holder = root.AddComponent<AreasHolder>();
    RecordingCollider& space = root.CreateChild("TrueSpace").AddComponent<RecordingCollider>();
    TrueAreasHolder& targets = root.CreateChild("Targets").AddComponent<TrueAreasHolder>();
    BlockAreasHolder& blocks = root.CreateChild("Blocks").AddComponent<BlockAreasHolder>();
    AreaChecker checker;

    Areas() {
        auto& spaceHolder = root.AddComponent<TrueSpaceHolder>();
        spaceHolder.trueSpace = space;
        holder.TrueSpaceHolder = spaceHolder;
        holder.trueAreasHolder = targets;
        holder.blockAreasHolder = blocks;
    }
    engine::BoxCollider2D& Box(Vec2 center, Vec2 size) {
        engine::SceneObject& o = root.CreateChild("Box");
        o.transform().SetLocalPosition({center.x, center.y, 0.f});
        auto& box = o.AddComponent<engine::BoxCollider2D>();
        box.size = size;
        return box;
    }
    engine::BoxCollider2D& Target(Vec2 center, Vec2 size = {1.f, 1.f}) {
        auto& box = Box(center, size);
        targets.trueAreas.emplace_back(box);
        return box;
    }
    engine::BoxCollider2D& Block(Vec2 center, Vec2 size = {1.f, 1.f}) {
        auto& box = Box(center, size);
        blocks.blockAreas.emplace_back(box);
        return box;
    }
    /// The x values the true space was asked about since the last call.
    std::vector<float> TakeTestedX() {
        std::vector<float> xs;
        for (Vec2 p : space.asked) xs.push_back(p.x);
        space.asked.clear();
        return xs;
    }
};

MATCHER_P(XsAre, expected, "") {
    if (arg.size() != expected.size()) return false;
    for (size_t i = 0; i < arg.size(); ++i) {
        if (std::fabs(arg[i] - expected[i]) > 1e-4f) return false;
    }
    return true;
}

TEST(AreaChecker, TestsPointsGatheringTowardsThePreviousPosition) {
    struct Case {
        float from;
        float to;
        std::vector<float> tested;
    };
    const Case cases[] = {
        {1.f, 1.5f, {1.5f}},
        {1.f, 4.f, {4.f, 3.f, 1.6667f, 1.f}},
        // t accumulates by float addition to 1.0000001 after ten steps of 0.1, so 1 is not tested again.
        {1.f, 11.f, {11.f, 10.f, 8.2f, 6.04f, 4.024f, 2.512f, 1.6048f, 1.1814f, 1.0363f, 1.0036f}},
    };
    for (const Case& c : cases) {
        Areas a;
        a.checker.GetLevelAreas(a.holder);
        a.checker.CheckAreas({c.from, 0.f});
        EXPECT_THAT(a.TakeTestedX(), XsAre(std::vector<float>{c.from}))
            << "the first call tests only its own position";
        a.checker.CheckAreas({c.to, 0.f});
        EXPECT_THAT(a.TakeTestedX(), XsAre(c.tested)) << "from " << c.from << " to " << c.to;
        EXPECT_FALSE(a.checker.IsFail());
    }
}

TEST(AreaChecker, APositionAtTheOriginCountsAsNoPreviousPosition) {
    Areas a;
    a.checker.GetLevelAreas(a.holder);
    a.checker.CheckAreas({0.f, 0.f});
    a.checker.CheckAreas({3.f, 0.f});
    EXPECT_THAT(a.TakeTestedX(), XsAre(std::vector<float>{0.f, 3.f}));
    a.checker.GetLevelAreas(a.holder);
    a.checker.CheckAreas({5e-6f, 0.f});  // equal to zero under the vector rule
    a.checker.CheckAreas({2.f, 0.f});
    EXPECT_THAT(a.TakeTestedX(), XsAre(std::vector<float>{5e-6f, 2.f}));
}

TEST(AreaChecker, ABlockStopsTheCallButNotTheNextOne) {
    Areas a;
    a.Block({4.f, 0.f});
    auto& target = a.Target({3.f, 0.f});
    a.checker.GetLevelAreas(a.holder);
    a.checker.CheckAreas({1.f, 0.f});
    a.checker.CheckAreas({4.f, 0.f});  // first sample lies in the block: nothing else of this call is tested
    EXPECT_TRUE(a.checker.IsFail());
    EXPECT_THAT(a.TakeTestedX(), XsAre(std::vector<float>{1.f}));
    EXPECT_EQ(a.checker.completedTrueAreasNum, 0);
    EXPECT_TRUE(target.Enabled());

    a.checker.CheckAreas({3.f, 0.f});  // tests 3 (the target) and back towards 4 (the block stops it there)
    EXPECT_EQ(a.checker.completedTrueAreasNum, 1);
    EXPECT_TRUE(a.checker.IsAllAreasComplete());
    EXPECT_TRUE(a.checker.IsFail());
}

TEST(AreaChecker, LeavingTheTrueSpaceFailsButLaterTargetsStillCount) {
    Areas a;
    a.space.contains = false;
    a.Target({1.f, 0.f});
    a.Target({5.f, 0.f});
    a.checker.GetLevelAreas(a.holder);
    a.checker.CheckAreas({1.f, 0.f});  // outside the true space: the target under it is not tested
    EXPECT_TRUE(a.checker.IsFail());
    EXPECT_EQ(a.checker.completedTrueAreasNum, 0);

    a.space.contains = true;
    a.checker.CheckAreas({5.f, 0.f});  // samples 5, ..., 1: both targets now
    EXPECT_EQ(a.checker.completedTrueAreasNum, 2);
    EXPECT_TRUE(a.checker.IsAllAreasComplete());
    EXPECT_TRUE(a.checker.IsFail());
}

TEST(AreaChecker, ATargetCountsOncePerAttemptAndAgainAfterAReset) {
    Areas a;
    auto& first = a.Target({1.f, 0.f});
    a.Target({8.f, 0.f});
    a.checker.GetLevelAreas(a.holder);
    for (float x : {1.f, 1.2f, 1.f, 0.9f}) a.checker.CheckAreas({x, 0.f});
    EXPECT_EQ(a.checker.completedTrueAreasNum, 1);
    EXPECT_FALSE(first.Enabled());
    EXPECT_FALSE(a.checker.IsAllAreasComplete());

    a.checker.ResetData();
    EXPECT_TRUE(first.Enabled());
    EXPECT_EQ(a.checker.completedTrueAreasNum, 0);
    a.checker.CheckAreas({1.f, 0.f});
    EXPECT_EQ(a.checker.completedTrueAreasNum, 1);
}

TEST(AreaChecker, SeveralTargetsUnderOnePointAllCount) {
    Areas a;
    a.Target({2.f, 0.f});
    a.Target({2.f, 0.2f});
    a.checker.GetLevelAreas(a.holder);
    a.checker.CheckAreas({2.f, 0.f});
    EXPECT_EQ(a.checker.completedTrueAreasNum, 2);
    EXPECT_TRUE(a.checker.IsAllAreasComplete());
}

TEST(AreaChecker, ResetAfterNothingLeavesTheTargetsAndCountersAlone) {
    Areas a;
    auto& target = a.Target({9.f, 0.f});
    a.checker.GetLevelAreas(a.holder);
    a.checker.CheckAreas({2.f, 0.f});  // reaches nothing, fails nothing
    target.SetEnabled(false);          // a neutral reset must not touch the targets
    a.checker.ResetData();
    EXPECT_FALSE(target.Enabled());
    EXPECT_EQ(a.checker.completedTrueAreasNum, 0);
    EXPECT_FALSE(a.checker.IsFail());
}

TEST(AreaChecker, ResetAfterAFailureReenablesEveryTargetAndForgetsThePosition) {
    Areas a;
    auto& reached = a.Target({2.f, 0.f});
    auto& untouched = a.Target({9.f, 0.f});
    a.Block({3.f, 0.f});
    a.checker.GetLevelAreas(a.holder);
    a.checker.CheckAreas({2.f, 0.f});
    a.checker.CheckAreas({3.f, 0.f});
    ASSERT_TRUE(a.checker.IsFail());
    untouched.SetEnabled(false);  // the whole list is re-enabled, not only what was counted

    a.checker.ResetData();
    EXPECT_TRUE(reached.Enabled());
    EXPECT_TRUE(untouched.Enabled());
    EXPECT_FALSE(a.checker.IsFail());
    EXPECT_EQ(a.checker.completedTrueAreasNum, 0);
    a.TakeTestedX();
    a.checker.CheckAreas({6.f, 0.f});
    EXPECT_THAT(a.TakeTestedX(), XsAre(std::vector<float>{6.f}));
}

TEST(AreaChecker, ANewStrokeAfterANeutralOneNeverJoinsIt) {
    Areas a;
    auto& between = a.Target({4.f, 0.f});
    a.checker.GetLevelAreas(a.holder);
    a.checker.CheckAreas({2.f, 0.f});
    a.checker.ResetData();  // the pointer was released having reached nothing
    a.TakeTestedX();
    a.checker.CheckAreas({6.f, 0.f});
    EXPECT_THAT(a.TakeTestedX(), XsAre(std::vector<float>{6.f}));
    EXPECT_TRUE(between.Enabled());
    EXPECT_EQ(a.checker.completedTrueAreasNum, 0);
}

TEST(AreaChecker, TheTargetCountIsFixedWhenTheAreasAreTaken) {
    Areas a;
    a.checker.GetLevelAreas(a.holder);
    EXPECT_TRUE(a.checker.IsAllAreasComplete()) << "a level without targets is complete at once";

    auto& late = a.Target({2.f, 0.f});
    a.checker.CheckAreas({2.f, 0.f});
    EXPECT_TRUE(late.Enabled()) << "an entry added after the areas were taken is never tested";
    EXPECT_EQ(a.checker.completedTrueAreasNum, 0);
    EXPECT_TRUE(a.checker.IsAllAreasComplete());

    a.checker.GetLevelAreas(a.holder);  // the next level's areas: the count is taken afresh
    EXPECT_FALSE(a.checker.IsAllAreasComplete());
    a.checker.CheckAreas({2.f, 0.f});
    EXPECT_TRUE(a.checker.IsAllAreasComplete());
}

TEST(AreaChecker, ADestroyedLevelIsNeverRead) {
    Areas a;
    a.Target({2.f, 0.f});
    a.checker.GetLevelAreas(a.holder);
    a.checker.CheckAreas({2.f, 0.f});
    a.t.world.Destroy(a.root);
    a.t.RunFrames(1);
    a.checker.CheckAreas({3.f, 0.f});
    a.checker.ResetData();
    EXPECT_EQ(a.checker.completedTrueAreasNum, 0);
}

}  // namespace
