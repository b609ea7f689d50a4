// The plain crossing-number test of a point against polygon paths: the reference the prepared polygon
// query is checked against in tests and measured against in benchmarks.
#pragma once

#include <vector>

#include "platform/math.h"

inline bool EvenOddReference(const std::vector<std::vector<engine::Vec2>>& paths, engine::Vec2 p) {
    bool inside = false;
    for (const auto& path : paths) {
        for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
            const engine::Vec2 a = path[i], b = path[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    }
    return inside;
}
