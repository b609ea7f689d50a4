// A DataManager over a fresh store, for the tests of one part that reads or writes the player data
// without the rest of the game (tests of the whole game use GameUnderTest).
#pragma once

#include "common/temp_store.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/localization_style_config.h"

struct TestPlayerData {
    TempStore store;
    LocalizationStyleConfig defaultStyle;
    DataManager data;

    explicit TestPlayerData(EventManager& hub)
        : data({.preferences = store.prefs,
                .eventManager = hub,
                .pencilConfigsCount = 0,
                .defaultLocalizationStyleConfig = defaultStyle}) {}
};
