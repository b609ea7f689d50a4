// A frame of the scene components that run every frame while a level plays: a trail following a moving
// pencil, a looping particle effect, a looping animation with colour and a child path, and a state player.
// Target: no heap allocation in a steady-state frame (allocs_per_iter), with the frame's time beside it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "common/allocation_counter.h"
#include "common/test_world.h"
#include "platform/animation.h"
#include "platform/render.h"

namespace {

using engine::AnimatedProperty;

/// Moves its object round a circle, like a finger drawing.
class Circler : public engine::Component {
public:
    void Update() override {
        const float t = GetWorld().Time().Time() * 3.f;
        transform().SetLocalPosition({2.f * std::cos(t), 2.f * std::sin(t), 0.f});
    }
};

std::shared_ptr<engine::AnimationClip> Pulse(const char* name) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->wrapMode = engine::WrapMode::Loop;
    clip->tracks.push_back({"", AnimatedProperty::ScaleX, {{0.f, 1.f}, {0.5f, 1.2f}, {1.f, 1.f}}});
    clip->tracks.push_back({"Glow", AnimatedProperty::ColorA, {{0.f, 0.f}, {1.f, 1.f}}});
    return clip;
}

void BM_FrameWithEffects(benchmark::State& state) {
    TestWorld t;
    engine::SceneObject& pencil = t.scene().CreateObject("Pencil");
    pencil.AddComponent<Circler>();
    pencil.AddComponent<engine::TrailRenderer>();

    auto& sparks = t.scene().CreateObject("Sparks").AddComponent<engine::ParticleSystem>();
    sparks.settings.looping = true;
    sparks.settings.rateOverTime = 120.f;
    sparks.settings.burstCount = 20;
    sparks.settings.gravity = 3.f;
    sparks.settings.shapeRadius = 0.3f;
    sparks.Play();

    engine::SceneObject& marker = t.scene().CreateObject("Marker");
    marker.CreateChild("Glow").AddComponent<engine::SpriteRenderer>();
    auto& anim = marker.AddComponent<engine::Animation>();
    anim.clip = Pulse("pulse");
    auto& states = marker.AddComponent<engine::AnimationStatePlayer>();
    states.AddState(Pulse("idle"));
    states.speed = 0.8f;
    states.Play("idle");

    t.RunFrames(120);  // past the particles' first lifetime: the live count has settled
    bench::AllocationScope allocations;
    for (auto _ : state) t.RunFrames(1);
    benchmark::DoNotOptimize(sparks.Particles().size());
    state.counters["allocs_per_iter"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithEffects);

}  // namespace

BENCHMARK_MAIN();
