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
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
};

}  // namespace engine
