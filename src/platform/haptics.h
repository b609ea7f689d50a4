// The haptic feedback plugin.
#pragma once

namespace engine {

class Haptics {
public:
    virtual ~Haptics() = default;
    /// A light impact, as for a tap.
    virtual void LightImpact() = 0;
};

}  // namespace engine
