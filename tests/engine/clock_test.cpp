/*
 * Checks the time of the headless world and the histogram that collects frame durations. The clock
 * tests run whole frames and compare integer nanoseconds exactly, as the first frame is number 0
 * at time 0 and N + 1 frames are needed to reach frame N.
 */
#include <gtest/gtest.h>

#include "common/test_world.h"
#include "engine/core/duration_histogram.h"

TEST(HeadlessClock, SixtyFramesAreExactlyOneSecond) {
    TestWorld t;
    t.RunFrames(1);
    EXPECT_EQ(t.world.Time().FrameCount(), 0);
    EXPECT_EQ(t.world.Time().RealtimeNanos(), 0);
    t.RunFrames(60);
    // Exact equality rules out adding a rounded frame time: 60 * 16,666,666 would stop 40 ns short
    // of the second.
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

// Frame times for --stats: any duration falls in a bucket, buckets grow with the duration, and
// percentiles come back to within a bucket's width.
TEST(DurationHistogram, PercentilesComeBackToWithinABucketAtAnyDuration) {
    int previous = -1;
    // Grows by a tenth a step; the 997 gets it away from zero.
    for (int64_t nanos = 0; nanos < 3'000'000'000; nanos = nanos * 11 / 10 + 997) {
        const int b = engine::DurationHistogram::BucketOf(nanos);
        ASSERT_GE(b, previous) << nanos;
        ASSERT_LT(b, engine::DurationHistogram::kBuckets) << nanos;
        ASSERT_GE(engine::DurationHistogram::UpperOf(b), nanos) << nanos;
        previous = b;
    }
    engine::DurationHistogram h;
    // An empty histogram answers 0.
    EXPECT_EQ(h.Percentile(0.5), 0);
    for (int ms = 1; ms <= 100; ++ms) h.Add(ms * 1'000'000LL);
    EXPECT_EQ(h.Count(), 100);
    EXPECT_NEAR(static_cast<double>(h.Percentile(0.5)), 50e6, 1e5);
    EXPECT_NEAR(static_cast<double>(h.Percentile(0.99)), 99e6, 1e5);
    EXPECT_EQ(h.Max(), 100'000'000);
    h.Add(5'000'000'000);  // longer than any bucket
    // Comes back exactly, not as the upper end of a bucket.
    EXPECT_EQ(h.Percentile(1.0), 5'000'000'000);
}
