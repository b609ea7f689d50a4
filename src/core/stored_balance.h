// A balance kept under one key of the preferences store (no copy in memory): the rule the hint and the coin
// balances share. Each service names its key and the event that announces a change.
#pragma once

#include <cstdint>

#include "core/event.h"
#include "platform/preferences.h"

class StoredBalance {
public:
    StoredBalance(engine::Preferences& preferences, const char* key, const Event<int32_t>& onUpdated)
        : preferences_(&preferences), key_(key), onUpdated_(&onUpdated) {}

    /// The stored amount; 0 while absent.
    int32_t Amount() const;
    /// amount := amount + value, stopping at the ends of the 32-bit range. The sign is not checked.
    void Add(int32_t value);
    /// False, storing and raising nothing, when the amount is less than `value`; otherwise
    /// amount := amount - value (stopping at the ends of the 32-bit range) and true.
    bool Spend(int32_t value);

private:
    /// Stores `amount` and raises the event with the amount read back from the store.
    void Set(int32_t amount);

    engine::Preferences* preferences_;
    const char* key_;
    const Event<int32_t>* onUpdated_;
};
