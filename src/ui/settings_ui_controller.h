// The settings menu: a burger button that turns and slides a column of buttons down into view (or back
// up), and the buttons of that column: the sound, music and vibration toggles, the privacy-consent button
// (only where the SDK says consent rules apply) and the debug toggle. It closes itself when a level
// finishes. Special levels may hide the burger for the rest of the level and take the world point under it.
//
// The slide moves the column by 60 units a frame and the burger turns by 20 degrees a frame; taps on the
// burger are ignored while the column moves. The toggles write the player's settings, whose setters raise
// the settings events.
#pragma once

#include "core/base_ui_controller.h"
#include "platform/frame_loop.h"
#include "platform/math.h"
#include "platform/sdk.h"
#include "platform/ui.h"
#include "ui/button_controller.h"

class DataManager;
class EventManager;

class SettingsUiController final : public BaseUiController {
public:
    /// The live controller, through which special levels reach SpecialLevelActions: set when the
    /// component is created and again by Init.
    static inline engine::Ref<SettingsUiController> SettingsUiControllerStatic;

    // Set by the template.
    EventManager* m_eventManager = nullptr;
    DataManager* m_dataManager = nullptr;
    /// The burger: a tap opens or closes the column; its transform turns.
    engine::Ref<ButtonController> m_settingsButton;
    engine::Ref<ButtonController> m_vibroButton;
    engine::Ref<ButtonController> m_soundButton;
    engine::Ref<ButtonController> m_musicButton;
    engine::Ref<ButtonController> m_gdprButton;
    engine::Ref<ButtonController> m_debugButton;
    /// The column; its anchored y moves.
    engine::Ref<engine::RectTransform> m_buttonGroup;
    /// The burger's place on the screen: hidden during a special level, and where its point is taken.
    engine::Ref<engine::RectTransform> settingsButton;
    /// Whether consent rules apply (asked once, at Init) and the consent revocation.
    engine::Sdk* sdk = nullptr;
    /// Debug mode as last toggled.
    bool isDebugEnabled = false;

    void OnCreate() override { SettingsUiControllerStatic = this; }
    void Init() override;
    /// Hides the burger until the level finishes and returns the world point under it.
    engine::Vec2 SpecialLevelActions();

private:
    void ReturnFromSpecialLevel();
    void RevokeGdpr();
    void ToggleSound();
    void ToggleMusic();
    void ToggleVibro();
    void ToggleDebug();
    void UpdateIcons();
    void SlideAnim();
    void CloseOnLevelFinished();
    engine::Routine SlideAnimation();
    engine::Routine SettingsButtonAnimation();

    bool _opened = false;
    bool _isAnimatingNow = false;
    float _finalZRotSettingsButton = 0.f;
    int _numObjectsInGroup = 0;
    float _startGroupPos = 0.f;
    float _openedGroupPos = 0.f;
};
