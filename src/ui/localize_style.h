// Gives a text label the font and material of the player's language, and its text from the SDK's
// localized strings when it carries a string id. It runs once, before the label's first frame: a style
// chosen later is not applied to labels that already ran.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene.h"
#include "platform/sdk.h"
#include "platform/ui.h"
#include "platform/ui_builder.h"

class DataManager;

/// Which material of the style a label takes.
enum class TextType : int32_t { Header = 0, Description = 1 };

class LocalizeStyle final : public engine::Component {
public:
    /// Set by the template.
    DataManager* dataManager = nullptr;
    TextType textType = TextType::Header;
    /// The SDK's string id of the label's text; blank: the label keeps its text (one set by code, a name).
    std::string localizationId;
    /// The SDK, for its localized strings.
    const engine::Sdk* sdk = nullptr;
    /// The label on the same object; taken before the first frame.
    engine::Ref<engine::Text> _textLabel;

    void Start() override;

private:
    void SetStyle();
    void SetLocalizedText();
};

/// What a screen needs to localize its labels.
struct LocalizeWiring {
    DataManager& data;
    const engine::Sdk& sdk;
};

/// Puts a LocalizeStyle on `label` (an element with a text) and returns its text.
engine::Text& Localize(const engine::ui::Element& label, const LocalizeWiring& wiring, TextType type,
                       std::string localizationId = {});
