// The device language of a desktop session, from its locale settings.
#pragma once

#include <functional>
#include <string_view>

#include "platform/system.h"

namespace engine {

/// The language of a POSIX locale name ("de_DE.UTF-8", "pt_BR", "zh_TW", "ja"): by its language code, with
/// Chinese told apart by region or script (Taiwan, Hong Kong, Macau and "Hant" traditional, the rest
/// simplified). "C", "POSIX" and an empty name are English; a language the engine does not know is
/// Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);

/// The language of the session's messages, as the C library picks their locale: LC_ALL, else
/// LC_MESSAGES, else LANG, the first that is set and not empty. `getenv` reads the environment (tests pass
/// their own).
SystemLanguage LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv);

}  // namespace engine
