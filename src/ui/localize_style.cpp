/*
 * Localize attaches a component to a text label and fills its fields, which Start later reads to
 * apply the language's font and material and then, for a non-blank string id, the text.
 */
#include "ui/localize_style.h"

#include <algorithm>
#include <cctype>

#include "core/data_manager.h"
#include "core/localization_style_config.h"

namespace {
// True for an empty string too; the cast is needed because isspace is undefined for negative char
// values.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}
}  // namespace

void LocalizeStyle::Start() {
    _textLabel = Owner().GetComponent<engine::Text>();
    SetStyle();
    if (!IsBlank(localizationId)) SetLocalizedText();
}

void LocalizeStyle::SetStyle() {
    if (!_textLabel || !dataManager) return;
    const LocalizationStyleConfig& style = dataManager->LocalizationConfig();
    _textLabel->font = style.fontAsset;
    switch (textType) {
        case TextType::Header:
            _textLabel->material = style.headerMat;
            break;
        case TextType::Description:
            _textLabel->material = style.descMat;
            break;
    }
}

void LocalizeStyle::SetLocalizedText() {
    // The SDK's answer is used as it comes.
    if (_textLabel && sdk) _textLabel->text = sdk->LocalizedString(localizationId);
}

engine::Text& Localize(const engine::ui::Element& label, const LocalizeWiring& wiring, TextType type,
                       std::string localizationId) {
    auto& style = label.Add<LocalizeStyle>();
    // The component keeps pointers to what the wiring refers to, not to the wiring itself, so both
    // targets must live until Start has run.
    style.dataManager = &wiring.data;
    style.sdk = &wiring.sdk;
    style.textType = type;
    style.localizationId = std::move(localizationId);
    return label.Get<engine::Text>();
}
