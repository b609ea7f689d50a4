// The persistent key-value preferences store: 32-bit integers and texts by key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The player's persistent key-value store. Every get answers (with the default for an absent key, or for
/// a key that holds a value of the other type); every set is durable when it returns. A set that cannot be
/// stored is reported on the engine's error log, never to the caller, and the value stays readable for the
/// rest of the run.
///
/// Sets that belong together (a won level's position, lap and shown number) are made inside one
/// PreferencesTransaction: they reach the store as one, so a kill leaves all of them or none.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    /// Use PreferencesTransaction rather than these. Between Begin and the matching Commit, sets are read
    /// back at once but reach the store only at the outermost Commit, together. A store that keeps nothing
    /// beyond the run has nothing to tear and may ignore both.
    virtual void BeginTransaction() {}
    virtual void CommitTransaction() {}
};

/// Every set made while it lives reaches the store at its end, all together: a process killed before the
/// end keeps none of them, one killed after keeps all. Transactions inside it join it. Gets see the sets
/// at once.
class PreferencesTransaction {
public:
    explicit PreferencesTransaction(Preferences& preferences) : preferences_(preferences) {
        preferences_.BeginTransaction();
    }
    ~PreferencesTransaction() { preferences_.CommitTransaction(); }
    PreferencesTransaction(const PreferencesTransaction&) = delete;
    PreferencesTransaction& operator=(const PreferencesTransaction&) = delete;

private:
    Preferences& preferences_;
};

}  // namespace engine
