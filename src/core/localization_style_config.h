// The look of the game's texts in one language: the font and the materials of each kind of label.
#pragma once

#include <array>

#include "platform/ui.h"

struct LocalizationStyleConfig {
    /// Font of every localized label and of the loading text.
    engine::FontAsset fontAsset;
    /// Material of labels of type Header.
    engine::FontMaterial headerMat;
    /// Material of labels of type Description.
    engine::FontMaterial descMat;
    /// Material of the loading text.
    engine::FontMaterial loadingMat;
};

/// The authored styles (content/config/localization.json): the one of every language without a style of
/// its own, and the ten per-language ones in the order ConfigManager picks them: English, Russian, German,
/// French, Spanish, Italian, Portuguese, Japanese, Chinese, Korean.
struct LocalizationStyles {
    LocalizationStyleConfig defaultStyle{};
    std::array<LocalizationStyleConfig, 10> styles{};
};
