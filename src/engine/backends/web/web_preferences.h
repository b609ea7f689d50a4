// The player's preferences in the browser: every key and value in one JSON object, written whole as one
// item of the page's local storage on every set (web/site/host.js). One item is one write, which the
// browser applies whole or not at all, so keys set together can never be split, and a tab closed mid-way
// leaves either the old object or the new one (docs/web.md). A stored object that cannot be read (damaged,
// or of another shape) starts fresh, with one line on the error log; a write the browser refuses (storage
// full or disabled) is one line too, and the values stay readable for the rest of the run.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/preferences.h"
#include "platform/system.h"

namespace engine {

class WebPreferences final : public Preferences {
public:
    /// Reads the stored object from the page. `log` must outlive the store.
    explicit WebPreferences(ErrorLog& log);
    /// Reads a stored object into `out`; false when it is not one this store writes.
    static bool Parse(const std::string& json,
                      std::map<std::string, std::variant<int32_t, std::string>, std::less<>>& out);
    /// The object as stored: keys in byte order, integers as numbers, texts as strings.
    static std::string Serialize(
        const std::map<std::string, std::variant<int32_t, std::string>, std::less<>>& values);

    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    void SetInt(std::string_view key, int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;

    /// The whole object as stored.
    std::string Json() const { return Serialize(values_); }

private:
    void Save();

    ErrorLog& log_;
    std::map<std::string, std::variant<int32_t, std::string>, std::less<>> values_;
    bool refused_ = false;
};

}  // namespace engine
