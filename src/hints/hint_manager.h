// Grants hints. A click on the hint button (LevelEvents.OnHintClicked) pays one hint from the balance when
// the player owns one, and otherwise asks for the rewarded advert "ad_rewarded_hint". A grant, either way,
// raises AdEvents.OnHintRewardedReturnedTrue, sets DataManager.IsHintActive and shows the level's hint
// holder, which then plays the solution with its hand and markers by itself; an advert without reward
// raises AdEvents.OnHintRewardedReturnedFalse and changes nothing else.
//
// Per level the hint is inactive from instantiation (holder hidden), active once granted, and inactive
// again on the win or the finish.
#pragma once

#include "platform/scene.h"

class AdsController;
class DataManager;
class EventManager;
class HintsService;
class LevelData;

class HintManager {
public:
    struct Wiring {
        EventManager& eventManager;
        DataManager& dataManager;
        AdsController& adsController;
        HintsService& hintsService;
    };
    explicit HintManager(const Wiring& wiring)
        : eventManager(wiring.eventManager),
          dataManager(wiring.dataManager),
          adsController(wiring.adsController),
          _hintsService(wiring.hintsService) {}
    HintManager(const HintManager&) = delete;
    HintManager& operator=(const HintManager&) = delete;

    EventManager& eventManager;
    DataManager& dataManager;
    AdsController& adsController;
    HintsService& _hintsService;
    /// The current level, taken when it is instantiated.
    engine::Ref<LevelData> _levelData;

    /// Called once by start-up, right after the effect manager.
    void Init();

private:
    void OnHintClicked();
    void RewardedCallback(bool granted);
    void DisableHint();
    void OnLevelInstantiated();
    void SetHintHolderActive(bool active);
};
