/*
 * Converts between the language enum and its names through one list, in which a name's position is
 * the enum's numeric value. Parsing folds the input and each name to lower-case letters and casts
 * the index of the first match to the enum; naming goes the other way and indexes the list
 * directly. Input that matches nothing and values beyond the list both end as Unknown.
 */
#include <array>
#include <cctype>
#include <string>

#include "platform/system.h"

namespace engine {
namespace {

// The order must follow the values of SystemLanguage, from Afrikaans at 0 to Unknown at 42.
// Nothing here checks the pairing, so a name inserted in the middle would shift every later
// language. The spelling matters too: string table files are looked up as this name plus ".json",
// so a renamed entry needs a renamed file.
constexpr std::array<std::string_view, 43> kNames = {"Afrikaans",
                                                     "Arabic",
                                                     "Basque",
                                                     "Belarusian",
                                                     "Bulgarian",
                                                     "Catalan",
                                                     "Chinese",
                                                     "Czech",
                                                     "Danish",
                                                     "Dutch",
                                                     "English",
                                                     "Estonian",
                                                     "Faroese",
                                                     "Finnish",
                                                     "French",
                                                     "German",
                                                     "Greek",
                                                     "Hebrew",
                                                     "Hungarian",
                                                     "Icelandic",
                                                     "Indonesian",
                                                     "Italian",
                                                     "Japanese",
                                                     "Korean",
                                                     "Latvian",
                                                     "Lithuanian",
                                                     "Norwegian",
                                                     "Polish",
                                                     "Portuguese",
                                                     "Romanian",
                                                     "Russian",
                                                     "SerboCroatian",
                                                     "Slovak",
                                                     "Slovenian",
                                                     "Spanish",
                                                     "Swedish",
                                                     "Thai",
                                                     "Turkish",
                                                     "Ukrainian",
                                                     "Vietnamese",
                                                     "ChineseSimplified",
                                                     "ChineseTraditional",
                                                     "Unknown"};

// Letters only, lower case: "Chinese (traditional)" and "ChineseTraditional" read the same.
std::string Fold(std::string_view s) {
    std::string out;
    for (char c : s) {
        // Spaces, digits, hyphens and brackets are dropped, so "Serbo-Croatian" folds to
        // "serbocroatian". The cast is needed because isalpha and tolower are undefined for
        // negative values other than EOF.
        if (std::isalpha(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

SystemLanguage ParseSystemLanguage(std::string_view name) {
    const std::string folded = Fold(name);
    // Folded names are compared whole, so "chinese" stops at index 6 and is not taken for
    // "ChineseSimplified" at 40. A name without ASCII letters, such as "123", folds to an empty
    // string, matches no entry and gives Unknown.
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (Fold(kNames[i]) == folded) return static_cast<SystemLanguage>(i);
    }
    return SystemLanguage::Unknown;
}

std::string_view SystemLanguageName(SystemLanguage language) {
    const auto i = static_cast<size_t>(language);
    // The bounds check keeps a value cast from an arbitrary integer from reading past the list.
    // The view refers to a string literal, so callers may keep it for the life of the program.
    return i < kNames.size() ? kNames[i] : "Unknown";
}

}  // namespace engine
