/*
 * Files each duration under a bucket and finds percentiles by walking the counts upwards from the
 * shortest. BucketOf and UpperOf mirror each other, so their bucket layouts must change together.
 */
#include "engine/core/duration_histogram.h"

#include <algorithm>
#include <cmath>

namespace engine {

int DurationHistogram::BucketOf(int64_t nanos) {
    const int64_t us = std::max<int64_t>(nanos, 0) / 1000;
    if (us < 1000) return static_cast<int>(us);
    // Decade d (1 ms, 10 ms, 100 ms up) in 900 buckets of a thousandth of its upper end.
    int64_t low = 1000;
    for (int d = 0; d < 3; ++d, low *= 10) {
        // 2,345,000 ns is 2345 µs: bucket 1000 + (2345 - 1000) / 10 = 1134, whose upper end is
        // 2,350,000 ns.
        if (us < low * 10) return 1000 + 900 * d + static_cast<int>((us - low) / (low / 100));
    }
    return kBuckets - 1;
}

int64_t DurationHistogram::UpperOf(int b) {
    if (b < 1000) return (b + 1) * 1000LL;
    if (b >= kBuckets - 1) return INT64_MAX;
    const int d = (b - 1000) / 900;
    int64_t low = 1000;
    for (int i = 0; i < d; ++i) low *= 10;
    return (low + (b - 1000 - 900 * d + 1) * (low / 100)) * 1000;
}

void DurationHistogram::Add(int64_t nanos) {
    ++buckets_[static_cast<size_t>(BucketOf(nanos))];
    ++count_;
    max_ = std::max(max_, nanos);
}

int64_t DurationHistogram::Percentile(double fraction) const {
    if (count_ == 0) return 0;
    const auto rank =
        static_cast<int64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(count_)));
    int64_t seen = 0;
    for (int b = 0; b < kBuckets; ++b) {
        seen += buckets_[static_cast<size_t>(b)];
        // A rank of at least 1 skips empty leading buckets at fraction 0. The cap at max_ also
        // replaces the last bucket's INT64_MAX.
        if (seen >= std::max<int64_t>(rank, 1)) return std::min(UpperOf(b), max_);
    }
    return max_;
}

}  // namespace engine
