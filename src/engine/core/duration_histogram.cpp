#include "engine/core/duration_histogram.h"

#include <algorithm>
#include <cmath>

namespace engine {

int DurationHistogram::BucketOf(int64_t nanos) {
    const int64_t us = std::max<int64_t>(nanos, 0) / 1000;
    if (us < 1000) return static_cast<int>(us);
    if (us < 10'000) return 1000 + static_cast<int>((us - 1000) / 10);
    if (us < 1'000'000) return 1900 + static_cast<int>((us - 10'000) / 100);
    return kBuckets - 1;
}

int64_t DurationHistogram::UpperOf(int b) {
    if (b < 1000) return (b + 1) * 1000LL;
    if (b < 1900) return (1000 + (b - 1000 + 1) * 10LL) * 1000;
    if (b < kBuckets - 1) return (10'000 + (b - 1900 + 1) * 100LL) * 1000;
    return INT64_MAX;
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
        if (seen >= std::max<int64_t>(rank, 1)) return std::min(UpperOf(b), max_);
    }
    return max_;
}

}  // namespace engine
