// System services of the desktop and headless backends: what opening a URL does in each.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/temp_store.h"
#include "engine/system/error_logs.h"
#include "engine/system/host_system_services.h"
#include "engine/system/locale_language.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

// Each entry breaks a different demand: another scheme, text that reads as an option, nothing
// after the scheme, a space, a line break. Both URL tests compare refusals with kRefused.size(),
// so a new entry needs no number changed, but it must be one that OpenUrl turns down.
const std::vector<std::string> kRefused = {
    "http://example.invalid/store",          "file:///etc/passwd",  "--help", "https://", "https://a b",
    "https://example.invalid/\nsecond line", "javascript:alert(1)",
};

TEST(LocaleLanguage, TheLanguageCodeDecidesAndChineseGoesByRegionOrScript) {
    using L = engine::SystemLanguage;
    // Whatever follows the dot or the @ has no say: "fr_CA@euro" is French. Only for zh does the
    // second part matter: CN and SG give Simplified, TW, HK and Hant give Traditional, and a bare
    // "zh" stays plain Chinese. "C", "POSIX" and an empty locale count as English, while a real
    // but unlisted code such as tlh gives Unknown.
    const std::pair<const char*, L> cases[] = {
        {"de_DE.UTF-8", L::German},
        {"ja_JP.UTF-8", L::Japanese},
        {"ko_KR", L::Korean},
        {"pt_BR.UTF-8", L::Portuguese},
        {"ru", L::Russian},
        {"fr_CA@euro", L::French},
        {"zh_CN.UTF-8", L::ChineseSimplified},
        {"zh_SG", L::ChineseSimplified},
        {"zh_TW.UTF-8", L::ChineseTraditional},
        {"zh_HK", L::ChineseTraditional},
        {"zh-Hant", L::ChineseTraditional},
        {"zh", L::Chinese},
        {"nl_NL.UTF-8", L::Dutch},
        {"nb_NO", L::Norwegian},
        {"C", L::English},
        {"POSIX", L::English},
        {"C.UTF-8", L::English},
        {"", L::English},
        {"tlh_QO", L::Unknown},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(engine::LanguageFromLocale(locale), language) << locale;
}

TEST(LocaleLanguage, LcAllThenLcMessagesThenLangAndEmptyValuesDoNotCount) {
    std::map<std::string, std::string> env;
    // Stands in for the process environment and keeps its contract: null for an unset name, an
    // empty string for one set to nothing. The pointer leads into the map, so it holds only until
    // that entry changes.
    const auto getenv = [&env](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(engine::LanguageFromEnvironment(getenv), engine::SystemLanguage::English) << "nothing set";
    env["LANG"] = "it_IT.UTF-8";
    EXPECT_EQ(engine::LanguageFromEnvironment(getenv), engine::SystemLanguage::Italian);
    env["LC_MESSAGES"] = "es_ES.UTF-8";
    EXPECT_EQ(engine::LanguageFromEnvironment(getenv), engine::SystemLanguage::Spanish);
    // Were the empty value taken as a locale, the answer would be English, as for "" in the table
    // above; Spanish shows that the search went on to LC_MESSAGES.
    env["LC_ALL"] = "";
    EXPECT_EQ(engine::LanguageFromEnvironment(getenv), engine::SystemLanguage::Spanish) << "an empty LC_ALL";
    env["LC_ALL"] = "ko_KR.UTF-8";
    EXPECT_EQ(engine::LanguageFromEnvironment(getenv), engine::SystemLanguage::Korean);
}

TEST(HostSystemServices, HeadlessLogsAndRecordsHttpsUrlsAndRefusesTheRest) {
    engine::CapturingErrorLog log;
    engine::HostSystemServices system(engine::SystemLanguage::Korean, "com.inkling.drawpuzzle",
                                      engine::UrlOpening::LogOnly, log);
    EXPECT_EQ(system.Language(), engine::SystemLanguage::Korean);
    EXPECT_EQ(system.ApplicationIdentifier(), "com.inkling.drawpuzzle");

    system.OpenUrl("https://store.example.invalid/store/apps/details?id=com.inkling.drawpuzzle");
    EXPECT_THAT(
        log.Lines(),
        ElementsAre("open URL https://store.example.invalid/store/apps/details?id=com.inkling.drawpuzzle"));
    // The one accepted URL is already recorded, so a size of 1 after this loop means that no
    // refused URL was added.
    for (const std::string& url : kRefused) system.OpenUrl(url);
    EXPECT_EQ(system.OpenedUrls().size(), 1u);
    EXPECT_EQ(log.Count("refused to open URL"), kRefused.size());
    // One of the refused URLs holds a line break. Written out raw, it would split its log entry in
    // two.
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

TEST(HostSystemServices, TheDesktopHandsTheUrlToTheLauncherAsOneArgumentWithoutAShell) {
    // A stand-in launcher first on PATH records the arguments it was started with.
    const TempDir folder;
    const fs::path& dir = folder.path;
    const fs::path record = dir / "arguments";
    {
        std::ofstream script(dir / "xdg-open");
        // Writes the argument count and then the first argument, one per line. It appends, so a
        // launch for a refused URL would leave extra lines in the record.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" >> '" << record.string() << "'\n";
    }
    // Without the execute permission the search along PATH would not start this script.
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    // Copied into a string because setenv may invalidate what getenv returned; the null check is
    // needed since a std::string cannot be built from null.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    engine::CapturingErrorLog log;
    {
        engine::HostSystemServices system(engine::SystemLanguage::English, "id", engine::UrlOpening::Browser,
                                          log);
        for (const std::string& url : kRefused) system.OpenUrl(url);
        // Full of characters a shell would act on, but free of spaces and line breaks, so it
        // passes the URL check and has to arrive unchanged.
        const std::string tricky = "https://example.invalid/p?a=1;touch${IFS}x&b=$(id)|`id`'\"";
        system.OpenUrl(tricky);
        // The launcher is a process of its own: read before it ends, the record could be missing
        // or half written.
        system.WaitForLaunchers();
        std::ifstream in(record);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        // "1" is the script's argument count. Two lines in all also prove that none of the refused
        // URLs started the launcher.
        EXPECT_THAT(lines, ElementsAre("1", tricky));
        EXPECT_THAT(system.OpenedUrls(), ElementsAre(tricky));
    }
    EXPECT_EQ(log.Count("refused to open URL"), kRefused.size());
    ::setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace
