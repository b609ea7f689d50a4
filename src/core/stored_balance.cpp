#include "core/stored_balance.h"

#include "core/saturating.h"

int32_t StoredBalance::Amount() const {
    return preferences_->GetInt(key_, 0);
}

void StoredBalance::Set(int32_t amount) {
    preferences_->SetInt(key_, amount);
    onUpdated_->Raise(Amount());
}

void StoredBalance::Add(int32_t value) {
    Set(SaturatingAdd(Amount(), value));
}

bool StoredBalance::Spend(int32_t value) {
    const int32_t amount = Amount();
    if (amount < value) return false;
    // A negative spend passes the test above and adds: it stops at the top like Add does.
    Set(SaturatingSub(amount, value));
    return true;
}
