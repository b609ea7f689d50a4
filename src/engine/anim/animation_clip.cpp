/*
 * Turns a clip and a time into changes on a scene tree. SampleOnto wraps the time once for the
 * whole clip, then each track with keys is evaluated at that time and its value written to the
 * object its path names. No playback state is kept here, so times may be sampled in any order.
 * Keys must be sorted by time, because the lookup is a binary search.
 */
#include <algorithm>
#include <cmath>

#include "platform/animation.h"
#include "platform/render.h"

namespace engine {

float AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return 0.f;
    if (!(time > keys.front().time)) return keys.front().value;  // also catches NaN
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave a time strictly between the first and last keys, so next is neither
    // begin nor end. Among keys of equal time the last one becomes a.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // A switch holds its earlier key until the next one instead of blending.
    if (property == AnimatedProperty::Active) return a.value;
    // b.time > time >= a.time, so the span is positive.
    return a.value + (b.value - a.value) * ((time - a.time) / (b.time - a.time));
}

// A positive authored length wins; otherwise the latest key of any track ends the clip, or 0
// without keys.
float AnimationClip::Length() const {
    if (length > 0.f) return length;
    float last = 0.f;
    for (const auto& track : tracks) {
        if (!track.keys.empty()) last = std::max(last, track.keys.back().time);
    }
    return last;
}

namespace {

float WrapTime(WrapMode mode, float time, float length) {
    // fmod by zero would give NaN.
    if (!(length > 0.f)) return 0.f;
    switch (mode) {
        case WrapMode::Loop: {
            const float t = std::fmod(time, length);
            // fmod keeps the sign of the time: -0.5 in a 2 s clip gives -0.5, shifted to 1.5.
            return t < 0.f ? t + length : t;
        }
        case WrapMode::PingPong: {
            float t = std::fmod(time, 2.f * length);
            if (t < 0.f) t += 2.f * length;
            // The second half runs backwards: time 3 in a 2 s clip gives 4 - 3 = 1.
            return t <= length ? t : 2.f * length - t;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return Clamp(time, 0.f, length);
}

void SetAxis(Vec3& v, int axis, float value) {
    if (axis == 0) v.x = value;
    if (axis == 1) v.y = value;
    if (axis == 2) v.z = value;
}

void Apply(SceneObject& target, AnimatedProperty property, float value) {
    Transform& t = target.transform();
    switch (property) {
        case AnimatedProperty::PositionX:
        case AnimatedProperty::PositionY:
        case AnimatedProperty::PositionZ: {
            Vec3 p = t.LocalPosition();
            // The subtraction yields axis 0, 1 or 2 only while the enum keeps X, Y, Z consecutive.
            SetAxis(p, static_cast<int>(property) - static_cast<int>(AnimatedProperty::PositionX), value);
            t.SetLocalPosition(p);
            break;
        }
        case AnimatedProperty::RotationZ:
            t.SetLocalRotation(Quaternion::FromZDegrees(value));
            break;
        case AnimatedProperty::ScaleX:
        case AnimatedProperty::ScaleY:
        case AnimatedProperty::ScaleZ: {
            Vec3 s = t.LocalScale();
            SetAxis(s, static_cast<int>(property) - static_cast<int>(AnimatedProperty::ScaleX), value);
            t.SetLocalScale(s);
            break;
        }
        case AnimatedProperty::ColorR:
        case AnimatedProperty::ColorG:
        case AnimatedProperty::ColorB:
        case AnimatedProperty::ColorA: {
            auto* colored = target.GetComponent<ColorTarget>();
            if (!colored) break;
            Color c = colored->GetColor();
            float* channels[] = {&c.r, &c.g, &c.b, &c.a};
            *channels[static_cast<int>(property) - static_cast<int>(AnimatedProperty::ColorR)] = value;
            colored->SetColor(c);
            break;
        }
        case AnimatedProperty::Active:
            target.SetActive(value > 0.5f);
            break;
    }
}

}  // namespace

void AnimationClip::SampleOnto(SceneObject& root, float time) const {
    const float t = WrapTime(wrapMode, time, Length());
    for (const auto& track : tracks) {
        if (track.keys.empty()) continue;
        // A path that finds no object skips its track; the others still apply.
        SceneObject* target = track.path.empty() ? &root : root.Find(track.path);
        if (target) Apply(*target, track.property, track.Evaluate(t));
    }
}

}  // namespace engine
