#include <gtest/gtest.h>

#include "common/test_world.h"

TEST(HeadlessClock, SixtyFramesAreExactlyOneSecond) {
    TestWorld t;
    t.RunFrames(1);
    EXPECT_EQ(t.world.Time().FrameCount(), 0);
    EXPECT_EQ(t.world.Time().RealtimeNanos(), 0);
    t.RunFrames(60);
    EXPECT_EQ(t.world.Time().FrameCount(), 60);
    EXPECT_EQ(t.world.Time().RealtimeNanos(), engine::kNanosPerSecond);
    EXPECT_EQ(t.world.Time().ScaledNanos(), engine::kNanosPerSecond);
    EXPECT_FLOAT_EQ(t.world.Time().UnscaledTime(), 1.0f);
    t.RunFrames(30);
    EXPECT_EQ(t.world.Time().RealtimeNanos(), engine::kNanosPerSecond * 3 / 2);
}

TEST(HeadlessClock, ChangingTheFrameRateCountsOnFromTheCurrentTime) {
    TestWorld t;
    t.RunFrames(61);  // 1 s
    t.world.Time().SetTargetFrameRate(30);
    t.RunFrames(30);
    EXPECT_EQ(t.world.Time().RealtimeNanos(), 2 * engine::kNanosPerSecond);
    EXPECT_NEAR(t.world.Time().DeltaTime(), 1.f / 30.f, 1e-6f);
}
