#include <algorithm>

#include "platform/ui.h"

namespace engine {

namespace {
// Below this a phone held at arm's length stops being comfortable to read; 70% keeps a shrunk text of a
// kind (a title, a button label) still reading as that kind.
constexpr float kSmallestComfortableSize = 24.f;
constexpr float kShrinkShare = 0.7f;
}  // namespace

float Text::MinFontSize() const {
    if (minFontSize > 0.f) return std::min(minFontSize, fontSize);
    return std::min(fontSize, std::max(kSmallestComfortableSize, fontSize * kShrinkShare));
}

}  // namespace engine
