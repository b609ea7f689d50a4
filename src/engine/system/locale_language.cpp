/*
 * Turns a POSIX locale name into one of the engine's languages. The name loses its codeset and
 * modifier, is lowered and is split into a language code and the rest; Vietnamese and Chinese are
 * settled in code, other languages through a table. The environment lookup only chooses which
 * variable counts and hands its value to the same parser.
 */
#include "engine/system/locale_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

using L = SystemLanguage;
// Several codes may share a language, as the older "iw" and "in" do with "he" and "id". The array
// size must equal the number of rows: a spare slot would hold an empty code, which a name such as
// "_DE" would match.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 44> kCodes = {{
    {"af", L::Afrikaans},     {"ar", L::Arabic},     {"eu", L::Basque},        {"be", L::Belarusian},
    {"bg", L::Bulgarian},     {"ca", L::Catalan},    {"cs", L::Czech},         {"da", L::Danish},
    {"nl", L::Dutch},         {"en", L::English},    {"et", L::Estonian},      {"fo", L::Faroese},
    {"fi", L::Finnish},       {"fr", L::French},     {"de", L::German},        {"el", L::Greek},
    {"he", L::Hebrew},        {"iw", L::Hebrew},     {"hu", L::Hungarian},     {"is", L::Icelandic},
    {"id", L::Indonesian},    {"in", L::Indonesian}, {"it", L::Italian},       {"ja", L::Japanese},
    {"ko", L::Korean},        {"lv", L::Latvian},    {"lt", L::Lithuanian},    {"nb", L::Norwegian},
    {"nn", L::Norwegian},     {"no", L::Norwegian},  {"pl", L::Polish},        {"pt", L::Portuguese},
    {"ro", L::Romanian},      {"ru", L::Russian},    {"sh", L::SerboCroatian}, {"hr", L::SerboCroatian},
    {"sr", L::SerboCroatian}, {"sk", L::Slovak},     {"sl", L::Slovenian},     {"es", L::Spanish},
    {"sv", L::Swedish},       {"th", L::Thai},       {"tr", L::Turkish},       {"uk", L::Ukrainian},
}};

}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::string name = Lower(locale.substr(0, locale.find_first_of(".@")));
    if (name.empty() || name == "c" || name == "posix") return L::English;
    // "de_DE.UTF-8" is "de_de" by now and gives `language` "de" and `rest` "de". Without a
    // separator `cut` is npos, so `language` takes the whole name and `rest` must be set empty
    // separately.
    const size_t cut = name.find_first_of("_-");
    const std::string language = name.substr(0, cut);
    const std::string rest = cut == std::string::npos ? std::string() : name.substr(cut + 1);
    if (language == "vi") return L::Vietnamese;
    if (language == "zh") {
        if (rest.empty()) return L::Chinese;
        // Regions must match whole but the script only as a prefix, because "zh_Hant_TW" leaves
        // "hant_tw" in `rest`. "zh_SG" matches none of them and becomes simplified.
        const bool traditional = rest == "tw" || rest == "hk" || rest == "mo" || rest.rfind("hant", 0) == 0;
        return traditional ? L::ChineseTraditional : L::ChineseSimplified;
    }
    const auto it =
        std::find_if(kCodes.begin(), kCodes.end(), [&](const auto& c) { return c.first == language; });
    return it == kCodes.end() ? L::Unknown : it->second;
}

SystemLanguage LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(variable);
        // The first variable with a value decides, even if its language turns out Unknown. An
        // empty one is passed over: LC_ALL="" with LANG="fr_FR.UTF-8" gives French when
        // LC_MESSAGES is unset.
        if (value && *value) return LanguageFromLocale(value);
    }
    return L::English;
}

}  // namespace engine
