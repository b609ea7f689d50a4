// Asks the player to rate the game, at most once per run, at one level. When a level finish shows that the
// coming level is the rating level, the pop-up is created (invisible) and the win of that level makes the
// rate-app request to the SDK through the ads flow; only if the SDK agrees does the pop-up show. A finish
// that shows a later level ends the manager's work for the run. Nothing is stored: a run that starts on
// the rating level or later never asks.
//
// States: waiting (subscribed to level finishes) -> armed (the pop-up exists, the win is awaited) -> done;
// or waiting -> done.
#pragma once

#include <cstdint>

#include "platform/scene.h"

class AdsController;
class DataManager;
class EventManager;

class RateUsManager {
public:
    /// The shown level number at whose win the rating is offered, unless the asset sets another.
    static constexpr int32_t kDefaultRateUsLevel = 3;

    struct Wiring {
        EventManager& events;
        DataManager& data;
        AdsController& adsController;
        /// The rating pop-up, created in the scene when the manager arms.
        const engine::Template& rateUsTemplate;
        engine::World& world;
        int32_t rateUsLevel = kDefaultRateUsLevel;
    };
    explicit RateUsManager(const Wiring& wiring)
        : m_events(wiring.events),
          m_data(wiring.data),
          m_adsController(wiring.adsController),
          rateUsTemplate(wiring.rateUsTemplate),
          m_rateUsLevel(wiring.rateUsLevel),
          world_(wiring.world) {}
    RateUsManager(const RateUsManager&) = delete;
    RateUsManager& operator=(const RateUsManager&) = delete;

    EventManager& m_events;
    DataManager& m_data;
    AdsController& m_adsController;
    const engine::Template& rateUsTemplate;
    int32_t m_rateUsLevel;

    /// Subscribes to level finishes. Called once at start-up.
    void Init();

private:
    void Check();
    void Show();
    void Unsubscribe();

    engine::World& world_;
};
