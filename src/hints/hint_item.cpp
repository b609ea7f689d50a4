#include "hints/hint_item.h"

#include "platform/system.h"

void HintItem::OnCreate() {
    _transform = &transform();
}

void HintItem::Start() {
    engine::AnimationStatePlayer* player = AnimationPlayer.Get();
    if (!player || !Clip) return;
    player->Play(Clip->name, 0);
    // From the engine's shared source, so a seeded run repeats it.
    player->speed = GetWorld().GetRandom().Range(kMinSpeed, kMaxSpeed);
}

void HintItem::ShowEffect() {
    if (engine::ParticleSystem* particles = Particles.Get()) particles->Play();
}
