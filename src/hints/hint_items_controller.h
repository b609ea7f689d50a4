// Makes the current level's hint markers react to the stroke: while a hint is active, a marker whose
// square of side 2 * touchRadius (edges excluded) holds this frame's stroke position bursts, unless its
// burst is still emitting. Only the per-frame positions are tested, not the path between them.
//
// One instance for the run, created by the effect manager's Init; its list is replaced each time a level
// is instantiated and refers to that level's markers only.
#pragma once

#include <vector>

#include "hints/hint_item.h"
#include "platform/math.h"
#include "platform/scene.h"

class DataManager;
class EventManager;

class HintItemsController {
public:
    HintItemsController(EventManager& eventManager, DataManager& dataManager);
    HintItemsController(const HintItemsController&) = delete;
    HintItemsController& operator=(const HintItemsController&) = delete;

    /// Half the side, in world units, of the square around a marker that the stroke must enter.
    float touchRadius = 0.45f;

    /// The current level's markers, in their list's order, empty entries left out.
    const std::vector<engine::Ref<HintItem>>& HintItems() const { return _hintItems; }

private:
    void TakeLevelHintItems();
    void GetHintItems(const std::vector<engine::Ref<HintItem>>& items);
    void CheckHintItemState(engine::Vec2 pos);

    EventManager& _eventManager;
    DataManager& _dataManager;
    std::vector<engine::Ref<HintItem>> _hintItems;
};
