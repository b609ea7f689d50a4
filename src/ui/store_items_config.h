// What the store panels offer: per panel, its rewarded items in order, each granting a number of hints or
// coins for one rewarded advert. Authored in content/config/store.json.
#pragma once

#include <cstdint>
#include <vector>

/// What a store item grants.
enum class RewardInStoreType : int32_t { hints = 0, coins = 1 };

struct StoreItemConfig {
    /// How many hints or coins one advert grants (1 or more).
    int32_t incomeCount = 1;
    RewardInStoreType rewardInStoreType = RewardInStoreType::hints;
};

/// The items of the three panels, in the order the panels show them.
struct StoresConfig {
    std::vector<StoreItemConfig> HintsStore;
    std::vector<StoreItemConfig> CoinsStore1;
    std::vector<StoreItemConfig> CoinsStore2;
};
