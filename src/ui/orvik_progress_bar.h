// The loading overlay: it covers the screen from the start of the game until the first level has started,
// then fades out by 0.1 alpha a frame (ten frames from full) and destroys itself.
//
// While it is being created it readies two things the rest of start-up needs: it starts the asset
// loader's initialisation and has ConfigManager choose the localization style of the device's language. It
// is created in the loading scene, before the hub exists, so it waits for OnGameLoaded to subscribe its
// hiding to the first level start; as the first subscriber of OnGameLoaded it is in place before the first
// level can start.
#pragma once

#include <string>

#include "platform/assets.h"
#include "platform/frame_loop.h"
#include "platform/scene.h"
#include "platform/sdk.h"
#include "platform/ui.h"

class ConfigManager;
class DataManager;
class EventManager;

class OrvikProgressBar final : public engine::Component {
public:
    // Set by the template.
    DataManager* dataManager = nullptr;
    ConfigManager* configManager = nullptr;
    EventManager* eventManager = nullptr;
    engine::Ref<engine::FadeGroup> _fadeGroup;
    engine::Ref<engine::Text> loadingText;
    /// The SDK's string id of the loading text.
    std::string loadingTextId;
    /// The asset loader it starts, and the SDK of the loading text.
    engine::AssetLoader* assets = nullptr;
    const engine::Sdk* sdk = nullptr;

    /// The creation step: survives scene loads, starts the asset loader, chooses the style, waits for
    /// the end of start-up.
    void OnCreate() override;
    /// The loading text and its style.
    void Start() override;

private:
    void SetStyle();
    void OnGameLoaded();
    void HideLogoUi();
    engine::Routine AlphaImageAnim();
};
