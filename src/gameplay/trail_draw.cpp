/*
 * Turns the pointer's state into movement and visibility of the trail, once per frame. Update
 * handles press, hold and release in that order, so a frame that sees several of them ends with
 * the release, and everything is hidden.
 */
#include "gameplay/trail_draw.h"

#include "core/data_manager.h"
#include "gameplay/pencil.h"
#include "platform/input.h"

void TrailDraw::Start() {
    m_cam = engine::Camera::FindMain(GetWorld());
    m_trail = Owner().GetComponent<engine::TrailRenderer>();
    // Stays off until the first held frame in Update.
    if (m_trail) m_trail->SetEnabled(false);
}

engine::Vec2 TrailDraw::PointerWorldPosition() const {
    const engine::Camera* camera = m_cam.Get();
    const engine::Vec2 screen = GetWorld().GetInput().PointerPosition();
    // With no main camera the raw screen position is used as it is.
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.f}).xy() : screen;
}

void TrailDraw::SetPencilSpriteShown(bool shown) {
    if (Pencil* pencil = _pencil.Get(); pencil && pencil->spriteView) pencil->spriteView->SetEnabled(shown);
}

void TrailDraw::Update() {
    const engine::Input& input = GetWorld().GetInput();
    engine::TrailRenderer* trail = m_trail.Get();
    engine::ParticleSystem* particles = m_effectTrail.Get();
    if (m_data->pointerInInteractableArea) {
        if (input.GetPointerDown()) {
            m_point = PointerWorldPosition();
            transform().SetPosition({m_point.x, m_point.y, 0.f});
            // Cleared after the jump, so no ink joins the last stroke's end to the new start.
            if (trail) trail->Clear();
            SetPencilSpriteShown(false);
        }
        if (input.GetPointer()) {
            m_point = PointerWorldPosition();
            // With the pointer resting at x = 1 and the head at 0, successive frames bring it to
            // 0.7, then 0.91.
            transform().SetPosition(
                engine::Lerp(transform().Position(), {m_point.x, m_point.y, 0.f}, m_step));
            if (trail) trail->SetEnabled(true);
            if (particles) particles->Play();
            if (Pencil* pencil = _pencil.Get()) {
                // Sets the object's activity from the setting each held frame; a disabled pencil
                // therefore stays hidden even though its renderer is switched on next.
                pencil->Owner().SetActive(m_data->IsPencilEnabled);
                SetPencilSpriteShown(true);
                pencil->PencilPhysicAnim(m_point);
            }
        }
    }
    // Whatever the press landed on.
    if (input.GetPointerUp()) {
        if (trail) {
            trail->Clear();
            trail->SetEnabled(false);
        }
        if (particles) {
            particles->Stop();
            particles->Clear();
        }
        SetPencilSpriteShown(false);
    }
}
