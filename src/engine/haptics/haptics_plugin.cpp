/*
 * Bounds the record by dropping the oldest impact before adding one, then tells the observer and
 * the device, where set.
 */
#include "engine/haptics/haptics_plugin.h"

namespace engine {

void HapticsPlugin::LightImpact() {
    if (impacts_.size() == kKeptImpacts) impacts_.pop_front();
    impacts_.push_back({time_.FrameCount(), time_.RealtimeNanos(), "light"});
    if (observer_) observer_->OnHapticImpact("light");
    if (device_) device_->Rumble(kLightStrength, kLightMilliseconds);
}

}  // namespace engine
