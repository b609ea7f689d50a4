/*
 * Brings the store up in a fixed order: instantiate the template, choose the panel of the
 * configured mode, initialise the panels, then subscribe the chosen one to OpenStore. The choice
 * must precede the initialisation, which reads the mode and the current panel it sets.
 */
#include "ui/store_manager.h"

#include "core/event_manager.h"
#include "levels/config_manager.h"
#include "platform/system.h"

namespace Managers {

void StoreManager::Init() {
    _storeMode = StoreMode::none;
    engine::SceneObject& root = world.Instantiate(_storesHolder);
    _stores = root.GetComponent<StoresHolder>();
    // Returning here keeps the two steps below from dereferencing an empty holder.
    if (!_stores) {
        world.Log().Error("the store template '" + root.Name() + "' has no StoresHolder on its root");
        return;
    }
    ChooseStore();
    InitStores();
    if (_storeMode != StoreMode::none && _currentStore)
        _eventManager.uiEvents->OpenStore.Subscribe<&Store::Show>(*_currentStore);
}

// Returns whether a panel mode was selected. Init ignores the result and tests the stored mode and
// panel instead.
bool StoreManager::ChooseStore() {
    switch (_configManager.GetShopMode()) {
        case StoreMode::none:
            _storeMode = StoreMode::none;
            return false;
        case StoreMode::hints:
            _currentStore = _stores->HintsStore;
            _storeMode = StoreMode::hints;
            return true;
        case StoreMode::coins1:
            _currentStore = _stores->CoinsStore1;
            _storeMode = StoreMode::coins1;
            return true;
        case StoreMode::coins2:
            _currentStore = _stores->CoinsStore2;
            _storeMode = StoreMode::coins2;
            return true;
    }
    return false;
}

void StoreManager::InitStores() {
    // In mode hints this is also the current panel, so the coin check below keeps it from being
    // initialised twice.
    if (_stores->HintsStore) {
        _stores->HintsStore->Init(_adsController, _dataManager, _eventManager, _hintsService,
                                  _currencyService, _storeMode);
    }
    // A panel that can be shown needs its Init (close buttons, items, balance label): in the coin modes
    // that is the mode's coin panel.
    if ((_storeMode == StoreMode::coins1 || _storeMode == StoreMode::coins2) && _currentStore) {
        _currentStore->Init(_adsController, _dataManager, _eventManager, _hintsService, _currencyService,
                            _storeMode);
    }
}

}  // namespace Managers
