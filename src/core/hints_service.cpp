#include "core/hints_service.h"

#include "core/saturating.h"

int32_t HintsService::HintsAmount() const {
    return preferences_->GetInt(HintsCountKey, 0);
}

void HintsService::SetHintsAmount(int32_t amount) {
    preferences_->SetInt(HintsCountKey, amount);
    OnHintsCountUpdated.Raise(HintsAmount());
}

void HintsService::Add(int32_t hints) {
    SetHintsAmount(SaturatingAdd(HintsAmount(), hints));
}

bool HintsService::Spend(int32_t hints) {
    const int32_t amount = HintsAmount();
    if (amount < hints) return false;
    // A negative spend passes the test above and adds: it stops at the top like Add does.
    SetHintsAmount(SaturatingSub(amount, hints));
    return true;
}
