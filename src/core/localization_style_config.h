// The look of the game's texts in one language: the font and the materials of each kind of label.
#pragma once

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
