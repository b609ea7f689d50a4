/*
 * Keeps the pencil's skin and tilt up to date. Start subscribes to the events and picks the first
 * skin, later choices arrive as events, and TrailDraw drives the tilt while the pointer is held.
 */
#include "gameplay/pencil.h"

#include "core/data_manager.h"
#include "core/event_manager.h"
#include "levels/config_manager.h"
#include "ui/pencil_item.h"

void Pencil::Start() {
    zRot = zStart;
    m_eventManager->settingsEvents->OnPencilChosen.Subscribe<&Pencil::OnPencilChosen>(*this);
    m_eventManager->debugEvents->OnDebugClicked.Subscribe<&Pencil::OnDebugClicked>(*this);
    // Checked after subscribing, so that a debug click can still reach a hidden pencil and bring
    // it back.
    if (!m_data->IsPencilEnabled) {
        Owner().SetActive(false);
        return;
    }
    const int32_t index = m_data->CurrentPencilConfigIndex();
    const auto& skins = m_configManager->pencilConfigs;
    // Without skins (a test's configuration) the template's sprite stays.
    if (index >= 0 && static_cast<size_t>(index) < skins.size() && spriteView)
        spriteView->sprite = skins[static_cast<size_t>(index)].pencilInGame;
}

void Pencil::OnPencilChosen(PencilItem* item) {
    if (item && item->pencilConfig && spriteView) spriteView->sprite = item->pencilConfig->pencilInGame;
}

void Pencil::OnDebugClicked(bool) {
    // Whatever the new debug state: the debug mode shows the pencil for the rest of the run.
    m_data->IsPencilEnabled = true;
    Owner().SetActive(true);
}

void Pencil::PencilPhysicAnim(engine::Vec2 pos) {
    // Moving 0.1 to the right gives 15.5 degrees and a target of -4.5; from rest at -20, one call
    // turns the pencil to about -18.45.
    zRot = (pos.x - prevPos.x) * kDegreesPerUnit;
    const engine::Quaternion target = engine::Quaternion::FromZDegrees(zStart + zRot);
    transform().SetLocalRotation(engine::Nlerp(transform().LocalRotation(), target, kEasing));
    prevPos = pos;
}
