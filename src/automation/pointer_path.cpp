/*
 * Samples a polyline at even spacing measured along its length, carrying the remainder across
 * corners.
 */
#include "automation/pointer_path.h"

std::vector<engine::Vec2> PointerPath(const std::vector<engine::Vec2>& polyline, float step) {
    std::vector<engine::Vec2> path;
    if (polyline.empty()) return path;
    path.push_back(polyline.front());
    // Distance walked since the last point. With step 0.25, a 0.6 segment gives points at 0.25 and
    // 0.5 and leaves 0.1, so the next segment's first point lies at 0.15.
    float carry = 0.f;
    for (size_t i = 1; i < polyline.size(); ++i) {
        const engine::Vec2 a = polyline[i - 1];
        const engine::Vec2 b = polyline[i];
        const float length = engine::Distance(a, b);
        float at = step - carry;
        for (; at < length; at += step) path.push_back(a + (b - a) * (at / length));
        carry = length - (at - step);
    }
    if (path.size() == 1 || !(path.back() == polyline.back())) path.push_back(polyline.back());
    return path;
}
