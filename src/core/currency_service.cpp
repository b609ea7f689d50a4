#include "core/currency_service.h"

#include "core/saturating.h"

int32_t CurrencyService::CurrencyAmount() const {
    return preferences_->GetInt(CurrencyAmountKey, 0);
}

void CurrencyService::SetCurrencyAmount(int32_t amount) {
    preferences_->SetInt(CurrencyAmountKey, amount);
    OnSoftCurrencyCountUpdated.Raise(CurrencyAmount());
}

void CurrencyService::Add(int32_t money) {
    SetCurrencyAmount(SaturatingAdd(CurrencyAmount(), money));
}

bool CurrencyService::Spend(int32_t money) {
    const int32_t amount = CurrencyAmount();
    if (amount < money) return false;
    // A negative spend passes the test above and adds: it stops at the top like Add does.
    SetCurrencyAmount(SaturatingSub(amount, money));
    return true;
}
