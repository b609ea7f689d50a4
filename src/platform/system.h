// System services the game asks of the engine: the error log, the shared random source, and the
// device facilities (system language, opening a URL, the application identifier, memory reclaiming).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The engine's error log. Game code writes one line per problem; the engine decides where lines go
/// (standard error in the game, a buffer in tests).
class ErrorLog {
public:
    virtual ~ErrorLog() = default;
    /// Writes one line. `line` must not contain a line break.
    virtual void Error(std::string_view line) = 0;
};

/// The engine's shared uniform random source. One generator per run, seeded by the engine (a fixed seed
/// in tests and automation, so runs repeat); the game never seeds it.
class Random {
public:
    virtual ~Random() = default;
    /// A uniformly drawn integer with min <= value < max. Returns min when max <= min.
    virtual int32_t Range(int32_t min, int32_t max) = 0;
    /// A uniformly drawn float with min <= value <= max.
    virtual float Range(float min, float max) = 0;
};

/// The device's system language, numbered like the SDK's language enumeration.
enum class SystemLanguage : int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

/// Parses an English language name ("English", "Chinese (traditional)", "ChineseTraditional"...);
/// returns Unknown for anything else.
SystemLanguage ParseSystemLanguage(std::string_view name);
/// The name ParseSystemLanguage reads back.
std::string_view SystemLanguageName(SystemLanguage language);

/// Device facilities that differ between backends.
class SystemServices {
public:
    virtual ~SystemServices() = default;
    virtual SystemLanguage Language() const = 0;
    /// Opens `url` in the device's browser or store application.
    virtual void OpenUrl(std::string_view url) = 0;
    /// The application identifier in the store ("com.example.game").
    virtual std::string ApplicationIdentifier() const = 0;
    /// A full garbage collection, run at once. Native code has no collector; the engine uses the call
    /// as the point to trim its own caches.
    virtual void CollectGarbage() = 0;
    /// Starts freeing every asset that nothing references any more.
    virtual void UnloadUnusedAssets() = 0;
};

}  // namespace engine
