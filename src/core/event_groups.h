// The seven event groups of the hub. Each event has a printable name, "Group.Event", used by the
// automation log; the order of the fields is the order of the groups' tables.
#pragma once

#include <cstdint>

#include "core/event.h"
#include "platform/math.h"

class PencilItem;

/// Level flow.
struct LevelEvents {
    explicit LevelEvents(HubLink& slot)
        : LoadLevelNow("LevelEvents.LoadLevelNow", slot),
          PreloadLevel("LevelEvents.PreloadLevel", slot),
          InstantiateLevel("LevelEvents.InstantiateLevel", slot),
          OnPointerPosChanged("LevelEvents.OnPointerPosChanged", slot),
          OnLevelInstantiated("LevelEvents.OnLevelInstantiated", slot),
          OnLevelStarted("LevelEvents.OnLevelStarted", slot),
          OnPuzzleDrop("LevelEvents.OnPuzzleDrop", slot),
          OnPuzzleWon("LevelEvents.OnPuzzleWon", slot),
          OnLevelWon("LevelEvents.OnLevelWon", slot),
          OnLevelFinished("LevelEvents.OnLevelFinished", slot),
          OnAttemptCanceled("LevelEvents.OnAttemptCanceled", slot),
          OnHintClicked("LevelEvents.OnHintClicked", slot) {}

    Event<> LoadLevelNow;
    Event<> PreloadLevel;
    Event<> InstantiateLevel;
    Event<engine::Vec2> OnPointerPosChanged;
    Event<> OnLevelInstantiated;
    Event<> OnLevelStarted;
    Event<> OnPuzzleDrop;
    Event<> OnPuzzleWon;
    Event<> OnLevelWon;
    Event<> OnLevelFinished;
    Event<> OnAttemptCanceled;
    Event<> OnHintClicked;

    /// The player leaves a won level: OnLevelFinished, then InstantiateLevel (the preloaded next level).
    void FinishLevel() {
        OnLevelFinished.Raise();
        InstantiateLevel.Raise();
    }
    /// The debug panel jumps: OnLevelFinished, then LoadLevelNow (the level at the current position).
    void DebugFinishLevel() {
        OnLevelFinished.Raise();
        LoadLevelNow.Raise();
    }
};

/// UI requests and pop-ups.
struct UiEvents {
    explicit UiEvents(HubLink& slot)
        : OnUiClickedSound("UiEvents.OnUiClickedSound", slot),
          ShowRateUSPopUp("UiEvents.ShowRateUSPopUp", slot),
          BadConnectionPopUp("UiEvents.BadConnectionPopUp", slot),
          NoConnectionPopUp("UiEvents.NoConnectionPopUp", slot),
          OpenStore("UiEvents.OpenStore", slot),
          CloseStore("UiEvents.CloseStore", slot) {}

    Event<> OnUiClickedSound;
    Event<> ShowRateUSPopUp;
    Event<> BadConnectionPopUp;
    Event<> NoConnectionPopUp;
    Event<> OpenStore;
    Event<> CloseStore;
};

/// Settings and the pencil choice.
struct SettingsEvents {
    explicit SettingsEvents(HubLink& slot)
        : VibroStateChanged("SettingsEvents.VibroStateChanged", slot),
          SoundStateChanged("SettingsEvents.SoundStateChanged", slot),
          MusicStateChanged("SettingsEvents.MusicStateChanged", slot),
          OnPencilChosen("SettingsEvents.OnPencilChosen", slot) {}

    Event<> VibroStateChanged;
    Event<> SoundStateChanged;
    Event<> MusicStateChanged;
    Event<PencilItem*> OnPencilChosen;
};

/// The connectivity check and the progress of adverts.
struct AdEvents {
    explicit AdEvents(HubLink& slot)
        : PingResolved("AdEvents.PingResolved", slot),
          PingFailed("AdEvents.PingFailed", slot),
          PingStarted("AdEvents.PingStarted", slot),
          OnHintRewardVideoStarted("AdEvents.OnHintRewardVideoStarted", slot),
          OnHintRewardedReturnedTrue("AdEvents.OnHintRewardedReturnedTrue", slot),
          OnHintRewardedReturnedFalse("AdEvents.OnHintRewardedReturnedFalse", slot),
          OnNewPencilOpened("AdEvents.OnNewPencilOpened", slot),
          OnInterstitialStarted("AdEvents.OnInterstitialStarted", slot),
          OnInterstitialFinished("AdEvents.OnInterstitialFinished", slot),
          EndWaitingForAd("AdEvents.EndWaitingForAd", slot) {}

    Event<> PingResolved;
    Event<> PingFailed;
    Event<> PingStarted;
    Event<> OnHintRewardVideoStarted;
    Event<> OnHintRewardedReturnedTrue;
    Event<> OnHintRewardedReturnedFalse;
    Event<int32_t> OnNewPencilOpened;
    Event<> OnInterstitialStarted;
    Event<> OnInterstitialFinished;
    Event<> EndWaitingForAd;
};

/// The debug mode switch.
struct DebugEvents {
    explicit DebugEvents(HubLink& slot) : OnDebugClicked("DebugEvents.OnDebugClicked", slot) {}
    Event<bool> OnDebugClicked;
};

/// The hint marker effect.
struct EffectsEvents {
    explicit EffectsEvents(HubLink& slot) : HintItemTouched("EffectsEvents.HintItemTouched", slot) {}
    Event<> HintItemTouched;
};

/// Haptics requests.
struct VibrationEvents {
    explicit VibrationEvents(HubLink& slot) : DefaultVibro("VibrationEvents.DefaultVibro", slot) {}
    Event<> DefaultVibro;
};
