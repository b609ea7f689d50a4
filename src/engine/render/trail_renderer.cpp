#include <algorithm>

#include "platform/render.h"

namespace engine {

void TrailRenderer::Clear() {
    points_.clear();
}  // keeps the capacity for the next stroke

void TrailRenderer::Update() {
    const float dt = GetWorld().Time().DeltaTime();
    for (Point& p : points_) p.age += dt;
    // Points are kept oldest first, so the expired ones are a prefix.
    const auto firstAlive =
        std::find_if(points_.begin(), points_.end(), [this](const Point& p) { return p.age < time; });
    points_.erase(points_.begin(), firstAlive);

    if (!emitting) return;
    const Vec3 here = transform().Position();
    if (!points_.empty()) {
        const float minDistance = std::max(minVertexDistance, 0.f);
        if ((here - points_.back().position).SqrMagnitude() < minDistance * minDistance) return;
    }
    points_.push_back({here, 0.f});
}

}  // namespace engine
