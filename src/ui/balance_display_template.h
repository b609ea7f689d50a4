// The balance display, with CurrencyUI on its root: in the bottom right corner, beside the next button,
// the hint chip (the lightbulb and the hint balance) and the coin chip (the coin and the coin balance);
// in a store mode the chip shown is the button that opens the store.
#pragma once

#include "platform/scene.h"

class ConfigManager;
class CurrencyService;
class DataManager;
class EventManager;
class HintsService;

struct BalanceDisplayWiring {
    EventManager& events;
    DataManager& data;
    HintsService& hints;
    CurrencyService& currency;
    ConfigManager& config;
};

engine::FunctionTemplate BalanceDisplayTemplate(const BalanceDisplayWiring& wiring);
