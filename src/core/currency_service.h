// The player's coin balance (soft currency), kept in the preferences store (no copy in memory).
#pragma once

#include <cstdint>

#include "core/event.h"
#include "core/stored_balance.h"
#include "platform/preferences.h"

class CurrencyService {
public:
    static constexpr const char* CurrencyAmountKey = "SoftCurrencyAmountKey";

    explicit CurrencyService(engine::Preferences& preferences)
        : balance_(preferences, CurrencyAmountKey, OnSoftCurrencyCountUpdated) {}
    CurrencyService(const CurrencyService&) = delete;
    CurrencyService& operator=(const CurrencyService&) = delete;

    /// Raised on every change of the amount (every Add, every successful Spend) with the amount read back
    /// from the store.
    Event<int32_t> OnSoftCurrencyCountUpdated;

    /// The stored amount; 0 while absent.
    int32_t CurrencyAmount() const { return balance_.Amount(); }
    /// amount := amount + money, stopping at the ends of the 32-bit range. The sign is not checked.
    void Add(int32_t money) { balance_.Add(money); }
    /// False, storing and raising nothing, when the amount is less than `money`; otherwise
    /// amount := amount - money (stopping at the ends of the 32-bit range) and true.
    bool Spend(int32_t money) { return balance_.Spend(money); }

private:
    StoredBalance balance_;  // after the event it raises
};
