// Creates the three store panels at start-up from one template, picks the panel of the remote store mode
// and opens it on UiEvents.OpenStore. Mode none has no panel.
//
// The hints panel is initialised in every mode with the mode; in the coin modes the coin panel of the
// mode is initialised too, since it is the one UiEvents.OpenStore shows (docs/store.md).
#pragma once

#include "levels/store_mode.h"
#include "platform/scene.h"
#include "ui/store.h"

class AdsController;
class ConfigManager;
class CurrencyService;
class DataManager;
class EventManager;
class HintsService;

namespace Managers {

class StoreManager {
public:
    struct Wiring {
        EventManager& eventManager;
        DataManager& dataManager;
        AdsController& adsController;
        ConfigManager& configManager;
        HintsService& hintsService;
        CurrencyService& currencyService;
        /// The template of the three panels; its root carries a StoresHolder.
        const engine::Template& storesHolder;
        engine::World& world;
    };
    explicit StoreManager(const Wiring& wiring)
        : _eventManager(wiring.eventManager),
          _dataManager(wiring.dataManager),
          _adsController(wiring.adsController),
          _configManager(wiring.configManager),
          _hintsService(wiring.hintsService),
          _currencyService(wiring.currencyService),
          _storesHolder(wiring.storesHolder),
          world(wiring.world) {}
    StoreManager(const StoreManager&) = delete;
    StoreManager& operator=(const StoreManager&) = delete;

    EventManager& _eventManager;
    DataManager& _dataManager;
    AdsController& _adsController;
    ConfigManager& _configManager;
    HintsService& _hintsService;
    CurrencyService& _currencyService;
    const engine::Template& _storesHolder;
    engine::World& world;
    /// The StoresHolder of the instance Init creates.
    engine::Ref<StoresHolder> _stores;
    /// The panel of the chosen mode; none in mode none.
    engine::Ref<Store> _currentStore;
    StoreMode _storeMode = StoreMode::none;

    /// Called once by start-up, after the UI controllers have been created.
    void Init();

private:
    bool ChooseStore();
    void InitStores();
};

}  // namespace Managers
