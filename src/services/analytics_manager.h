// Reports the player's progress to the SDK's analytics: a level's start, its win with the time it took
// without the time spent in hint adverts, the start of a hint advert (reported as a failed level: the player
// gave up solving alone), and a pencil unlocked by an advert. It only listens to the hub.
//
// Times are seconds of real time since start, as 32-bit floats; durations are truncated toward zero.
#pragma once

#include <cstdint>

#include "platform/frame_loop.h"
#include "platform/sdk.h"

class DataManager;
class EventManager;

class AnalyticsManager {
public:
    struct Wiring {
        EventManager& eventManager;
        DataManager& dataManager;
        engine::Sdk& sdk;
        /// The real-time clock the durations are measured on.
        const engine::FrameTime& time;
    };
    explicit AnalyticsManager(const Wiring& wiring)
        : m_eventManager(wiring.eventManager),
          m_dataManager(wiring.dataManager),
          sdk(wiring.sdk),
          time(wiring.time) {}
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    EventManager& m_eventManager;
    DataManager& m_dataManager;
    engine::Sdk& sdk;
    const engine::FrameTime& time;

    void Init();

    /// The duration sent with the last level report, in whole seconds.
    int32_t LastLevelDuration() const { return levelDuration; }

private:
    void LevelStarted();
    void LevelFinished();
    void OnRewardVideoStarted();
    void OnVideoStarted();
    void OnVideoCompleted();
    void OnNewPencilOpened(int32_t pencilIndex);
    void ResetData();
    float Now() const { return time.UnscaledTime(); }

    float levelStartTime = 0.f;
    float videoStartTime = 0.f;
    float videoDuration = 0.f;
    int32_t levelDuration = 0;
    int32_t level = 0;
    /// A video start of this level that no completion has matched yet. A completion counts only against
    /// one: a hint paid from the balance raises a completion without any start, and counting it would take
    /// the whole time since the level (or the game) started out of the duration.
    bool videoStartPending = false;
};
