// The player's hint balance, kept in the preferences store (no copy in memory).
#pragma once

#include <cstdint>

#include "core/event.h"
#include "core/stored_balance.h"
#include "platform/preferences.h"

class HintsService {
public:
    static constexpr const char* HintsCountKey = "HintsCountKey";

    explicit HintsService(engine::Preferences& preferences)
        : balance_(preferences, HintsCountKey, OnHintsCountUpdated) {}
    HintsService(const HintsService&) = delete;
    HintsService& operator=(const HintsService&) = delete;

    /// Raised on every change of the amount (every Add, every successful Spend) with the amount read back
    /// from the store.
    Event<int32_t> OnHintsCountUpdated;

    /// The stored amount; 0 while absent.
    int32_t HintsAmount() const { return balance_.Amount(); }
    /// amount := amount + hints, stopping at the ends of the 32-bit range. The sign is not checked.
    void Add(int32_t hints) { balance_.Add(hints); }
    /// False, storing and raising nothing, when the amount is less than `hints`; otherwise
    /// amount := amount - hints (stopping at the ends of the 32-bit range) and true.
    bool Spend(int32_t hints) { return balance_.Spend(hints); }

private:
    StoredBalance balance_;  // after the event it raises
};
