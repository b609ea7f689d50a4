// The hint and coin balances: one table of cases run against both services, on a real store.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/temp_store.h"
#include "core/currency_service.h"
#include "core/hints_service.h"

namespace {

// Puts HintsService and CurrencyService through the same table, so both balances are held to the
// same rules. Each row gets its own store and service, applies one Add or Spend, then checks the
// result, the balance, the stored value and the announced amounts. Names gives the typed tests the
// key, getter and event of the service under test. The second test changes the store directly to
// show that the service keeps no copy of the amount.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct Case {
    const char* what;
    std::optional<int32_t> stored;  // nullopt: a fresh installation
    enum { Add, Spend } op;
    int32_t n;
    bool result;  // of Spend
    int32_t amount;
    // Amounts the update event must carry, in order; empty means that it must not be raised.
    std::vector<int32_t> events;
};

// Spend subtracts n, so 5 minus kMin would be 2147483653 and the balance stops at 2147483647.
// Spending 0 succeeds and still announces the unchanged amount.
const std::vector<Case> kCases = {
    {"fresh, spend one", std::nullopt, Case::Spend, 1, false, 0, {}},
    {"spend all", 3, Case::Spend, 3, true, 0, {0}},
    {"spend more than there is", 2, Case::Spend, 3, false, 2, {}},
    {"spend nothing", 4, Case::Spend, 0, true, 4, {4}},
    {"spend a negative amount adds", 2, Case::Spend, -5, true, 7, {7}},
    {"add", 1, Case::Add, 5, true, 6, {6}},
    {"add on a fresh installation", std::nullopt, Case::Add, 2, true, 2, {2}},
    {"add a negative amount", 1, Case::Add, -4, true, -3, {-3}},
    // A 32-bit overflow is undefined behaviour: the balance stops at the end of the range instead.
    {"add past the largest value", kMax - 1, Case::Add, 5, true, kMax, {kMax}},
    {"add below the smallest value", kMin + 1, Case::Add, -5, true, kMin, {kMin}},
    {"spend the smallest value", 5, Case::Spend, kMin, true, kMax, {kMax}},
};

// The general template has no body, so a service added to the list without its own specialization
// does not compile.
template <class Service>
struct Names;
template <>
struct Names<HintsService> {
    static constexpr const char* key = "HintsCountKey";
    static int32_t Amount(const HintsService& s) { return s.HintsAmount(); }
    static Event<int32_t>& Updated(HintsService& s) { return s.OnHintsCountUpdated; }
};
template <>
struct Names<CurrencyService> {
    static constexpr const char* key = "SoftCurrencyAmountKey";
    static int32_t Amount(const CurrencyService& s) { return s.CurrencyAmount(); }
    static Event<int32_t>& Updated(CurrencyService& s) { return s.OnSoftCurrencyCountUpdated; }
};

template <class Service>
struct BalanceTest : testing::Test {};
using Services = testing::Types<HintsService, CurrencyService>;
TYPED_TEST_SUITE(BalanceTest, Services);

TYPED_TEST(BalanceTest, AddAndSpendStoreTheAmountAndAnnounceEveryChange) {
    using N = Names<TypeParam>;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TempStore store;
        if (c.stored) store.prefs.SetInt(N::key, *c.stored);
        TypeParam service(store.prefs);
        std::vector<int32_t> events;
        N::Updated(service).Subscribe([&](int32_t amount) { events.push_back(amount); });

        // The comma expression yields true after Add, so every Add row must have true as its
        // result.
        const bool result = c.op == Case::Add ? (service.Add(c.n), true) : service.Spend(c.n);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(N::Amount(service), c.amount);
        // -999 stands for an absent key: it is expected only when nothing was stored beforehand
        // and no event is due, as in the first row.
        EXPECT_EQ(store.prefs.GetInt(N::key, -999), c.stored || !c.events.empty() ? c.amount : -999)
            << "a refused spend stores nothing";
        EXPECT_EQ(events, c.events);
    }
}

TYPED_TEST(BalanceTest, TheAmountIsReadFromTheStoreAtEveryGet) {
    using N = Names<TypeParam>;
    TempStore store;
    TypeParam service(store.prefs);
    store.prefs.SetInt(N::key, 9);
    EXPECT_EQ(N::Amount(service), 9);
    store.prefs.SetString(N::key, "9");  // another type reads as the absent default
    EXPECT_EQ(N::Amount(service), 0);
}

}  // namespace
