// Particle emission and simulation. Emission is counted on the scaled clock in nanoseconds from the start
// of the cycle, not accumulated from float frame times, so a rate of 10 over a 1 s cycle gives exactly 10
// particles at 60 fps.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render.h"

namespace engine {

namespace {

constexpr Nanos kShortestCycle = kNanosPerSecond / 1000;  // keeps a zero duration from looping forever

float Mix(float from, float to, float t) {
    return from + (to - from) * t;
}

float LifeFraction(const ParticleSystem::Particle& p) {
    return p.lifetime > 0.f ? Clamp01(p.age / p.lifetime) : 1.f;
}

uint64_t HashBytes(uint64_t h, std::string_view bytes) {
    for (char c : bytes) {
        h ^= static_cast<uint8_t>(c);
        h *= 1099511628211ull;  // FNV-1a
    }
    return h;
}

uint64_t HashIndex(uint64_t h, size_t index) {
    h ^= static_cast<uint64_t>(index) + 0x9E3779B97F4A7C15ull;
    return h * 1099511628211ull;
}

template <class List, class T>
size_t IndexIn(const List& list, const T* item) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == item) return i;
    }
    return list.size();
}

// The object's place in the hierarchy, which stays the same from run to run whatever else was created.
uint64_t StableSeed(const Component& component) {
    const SceneObject& owner = component.Owner();
    uint64_t h = HashIndex(14695981039346656037ull, IndexIn(owner.Components(), &component));
    for (const SceneObject* o = &owner; o; o = o->Parent()) {
        h = HashBytes(h, o->Name());
        h = HashIndex(h,
                      o->Parent() ? IndexIn(o->Parent()->Children(), o) : IndexIn(o->GetScene().Roots(), o));
    }
    return h;
}

}  // namespace

float ParticleSystem::NextUnit() {
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);  // splitmix64
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) * 0x1p-24f;  // [0, 1)
}

void ParticleSystem::OnCreate() {
    rng_ = StableSeed(*this);
}

void ParticleSystem::Start() {
    started_ = true;
    if (settings.playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    // The first enable comes before the creator has set its settings; Start covers that one.
    if (started_ && settings.playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (emitting_) return;
    particles_.reserve(static_cast<size_t>(std::max(settings.maxParticles, 0)));
    emitting_ = true;
    burstDue_ = true;
    cycleStart_ = GetWorld().Time().ScaledNanos();
    emittedInCycle_ = 0;
}

void ParticleSystem::PlayWithChildren() {
    for (ParticleSystem* effect : Owner().GetComponentsInChildren<ParticleSystem>()) {
        if (effect->Enabled()) effect->Play();
    }
}

void ParticleSystem::Stop() {
    emitting_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return Mix(settings.startSize, settings.endSize, LifeFraction(p));
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float t = LifeFraction(p);
    const Color& a = settings.startColor;
    const Color& b = settings.endColor;
    const Color& k = p.tint;
    return {Mix(a.r, b.r, t) * k.r, Mix(a.g, b.g, t) * k.g, Mix(a.b, b.b, t) * k.b, Mix(a.a, b.a, t) * k.a};
}

void ParticleSystem::Update() {
    const float dt = GetWorld().Time().DeltaTime();
    for (Particle& p : particles_) p.age += dt;
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    const float fall = settings.gravity * dt;
    const float keep = 1.f - std::min(std::max(settings.drag, 0.f) * dt, 1.f);
    for (Particle& p : particles_) {
        p.velocity.y -= fall;
        p.velocity = p.velocity * keep;
        p.position = p.position + Vec3(p.velocity * dt);
        p.rotation += p.spin * dt;
    }
    if (emitting_) Emit();
}

void ParticleSystem::Emit() {
    const Nanos now = GetWorld().Time().ScaledNanos();
    const Nanos duration = std::max(SecondsToNanos(static_cast<double>(settings.duration)), kShortestCycle);
    const double rate = std::max(static_cast<double>(settings.rateOverTime), 0.0);
    // A long frame may cross several cycle starts; each gets its burst.
    while (emitting_) {
        if (burstDue_) {
            Spawn(settings.burstCount);
            burstDue_ = false;
        }
        const Nanos cycleEnd = cycleStart_ + duration;
        const Nanos upTo = std::min(now, cycleEnd);
        const auto due = static_cast<int64_t>(std::floor(rate * NanosToSeconds(upTo - cycleStart_)));
        Spawn(due - emittedInCycle_);
        emittedInCycle_ = due;
        if (now < cycleEnd) break;
        if (!settings.looping) {
            emitting_ = false;
            break;
        }
        cycleStart_ = cycleEnd;
        emittedInCycle_ = 0;
        burstDue_ = true;
    }
}

void ParticleSystem::Spawn(int64_t count) {
    const int64_t room =
        static_cast<int64_t>(settings.maxParticles) - static_cast<int64_t>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const Vec3 origin = transform().Position();
    const float speedMin = settings.startSpeedMin;
    const float speedMax = settings.startSpeedMax;
    const bool turns = settings.shape == Shape::Confetti;
    const size_t tints = settings.tints.size();
    for (int64_t i = 0; i < count; ++i) {
        const float angle = 2.f * std::numbers::pi_v<float> * NextUnit();
        const float radius = settings.shapeRadius * std::sqrt(NextUnit());  // uniform over the disc's area
        const float speed = Mix(speedMin, speedMax, NextUnit());
        const Vec2 dir{std::cos(angle), std::sin(angle)};
        Particle p;
        p.position = origin + Vec3(dir * radius);
        p.velocity = dir * speed;
        p.lifetime = settings.startLifetime;
        // Drawn only where used, so an effect without them draws what it always drew.
        if (turns) {
            p.rotation = 360.f * NextUnit();
            p.spin = settings.startSpin * (2.f * NextUnit() - 1.f);
        }
        if (tints > 0)
            p.tint =
                settings
                    .tints[std::min(static_cast<size_t>(NextUnit() * static_cast<float>(tints)), tints - 1)];
        particles_.push_back(p);
    }
}

}  // namespace engine
