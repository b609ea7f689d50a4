// The haptics plugin the game talks to (platform/haptics.h): every impact is recorded with its frame and
// time, told to an observer (the --audio-log lines) and, where the machine has one, felt on a rumble
// device. Headless runs and machines without such a device keep the record only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/frame_loop.h"
#include "platform/haptics.h"

namespace engine {

/// Something that can rumble: a haptic device or a game controller's motors.
class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    /// Rumbles at `strength` (0..1) for `milliseconds`.
    virtual void Rumble(float strength, int milliseconds) = 0;
};

class HapticsObserver {
public:
    virtual ~HapticsObserver() = default;
    /// An impact was requested; `kind` is "light".
    virtual void OnHapticImpact(const char* kind) = 0;
};

class HapticsPlugin final : public Haptics {
public:
    /// A light impact on a rumble device: a short, soft buzz.
    static constexpr float kLightStrength = 0.3f;
    static constexpr int kLightMilliseconds = 40;

    struct Impact {
        int64_t frame = 0;
        Nanos at = 0;  // real time
        const char* kind = "light";
    };

    /// `time` is the frame loop's clock; `device` (may be null: recorded only) must outlive the plugin.
    HapticsPlugin(const FrameTime& time, HapticDevice* device) : time_(time), device_(device) {}

    void LightImpact() override;

    /// The latest impacts, oldest first: at most kKeptImpacts, so that a run of any length keeps a bounded
    /// record.
    const std::deque<Impact>& Impacts() const { return impacts_; }
    /// Every impact since the start, including those no longer kept.
    int64_t ImpactCount() const { return impactCount_; }
    static constexpr size_t kKeptImpacts = 1024;
    void SetObserver(HapticsObserver* observer) { observer_ = observer; }

private:
    const FrameTime& time_;
    HapticDevice* device_;
    HapticsObserver* observer_ = nullptr;
    std::deque<Impact> impacts_;
    int64_t impactCount_ = 0;
};

}  // namespace engine
