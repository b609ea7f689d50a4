// Durations counted in buckets, for percentiles over a run of any length in fixed memory: 1 µs wide up to
// 1 ms, then a tenth of each decade wider (10 µs up to 10 ms, 100 µs up to 100 ms, 1 ms up to 1 s), and
// one bucket for all that is longer.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

class DurationHistogram {
public:
    void Add(int64_t nanos);
    int64_t Count() const { return count_; }
    /// The duration that `fraction` (0..1) of the counted ones do not exceed, to the bucket's width, in
    /// nanoseconds; 0 when none were counted.
    int64_t Percentile(double fraction) const;
    int64_t Max() const { return max_; }

    static constexpr int kBuckets = 1000 + 3 * 900 + 1;
    static int BucketOf(int64_t nanos);
    /// The upper end of bucket `b`, in nanoseconds.
    static int64_t UpperOf(int b);

private:
    std::array<int64_t, kBuckets> buckets_{};
    int64_t count_ = 0;
    int64_t max_ = 0;
};

}  // namespace engine
