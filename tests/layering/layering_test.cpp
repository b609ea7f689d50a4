// The game's sources keep their layering: the checker on the real tree, and on small trees that break
// each rule, so a check that could never fail would show.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "common/temp_store.h"
#include "include_rules.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(Layering, TheGameSeesOnlyThePlatformHeadersTheStandardLibraryAndItsFoldersWithoutACycle) {
    const fs::path src = fs::path(INKLING_SOURCE_DIR) / "src";
    const std::vector<IncludeLine> includes = ScanIncludes(src);
    // A scan that found nothing would report no problems and let the test pass, so more than 100
    // includes must turn up before the verdict below counts.
    ASSERT_GT(includes.size(), 100u) << "the scan found the sources";
    // Every problem goes into one string with its own newline, so a single failure prints the
    // whole list; with no problem the string stays empty.
    std::string all;
    for (const std::string& problem : LayeringProblems(includes)) all += problem + "\n";
    EXPECT_EQ(all, "") << "mend the includes above (README: layout)";
}

/// The problems of a tree made of `files` (path below src/ -> contents).
std::vector<std::string> ProblemsOf(const std::map<std::string, std::string>& files) {
    TempDir dir;
    for (const auto& [path, text] : files) {
        const fs::path file = dir.path / path;
        // An ofstream does not create missing folders: without this step the open would fail
        // silently and the scan would miss the file.
        fs::create_directories(file.parent_path());
        // The stream is a temporary, flushed and closed at the end of this statement, so the scan
        // below reads the whole text.
        std::ofstream(file) << text;
    }
    return LayeringProblems(ScanIncludes(dir.path));
}

TEST(Layering, EachRuleIsReportedWithTheFileTheLineAndTheInclude) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        const char* expected;  // a part of the one problem reported
    };
    const std::vector<Case> cases = {
        {"an engine header",
         {{"gameplay/a.cpp", "#include <vector>\n#include \"engine/prefs/x.h\"\n"}},
         "gameplay/a.cpp:2: #include \"engine/prefs/x.h\": game code sees only"},
        {"automation", {{"ui/a.h", "#include \"automation/script.h\"\n"}}, "ui/a.h:1:"},
        {"the root from the game",
         {{"levels/a.h", "#include \"root/game.h\"\n"}},
         "only the composition root"},
        {"core reaching up", {{"core/a.h", "#include \"levels/level_data.h\"\n"}}, "core/ is the ground"},
        {"the platform reaching up",
         {{"platform/a.h", "#include \"core/event.h\"\n"}},
         "the platform headers"},
        {"a library",
         {{"audio/a.cpp", "  #  include <SDL2/SDL.h>\n"}},
         "audio/a.cpp:1: #include <SDL2/SDL.h>"},
        {"a C header", {{"hints/a.cpp", "#include <sqlite3.h>\n"}}, "only the standard library"},
        {"the clock", {{"services/a.cpp", "#include <chrono>\n"}}, "the engine's; ask platform/"},
        {"a path that is not from src/", {{"ui/a.cpp", "#include \"look.h\"\n"}}, "by the path from src/"},
        {"a cycle",
         {{"levels/a.h", "#include \"gameplay/b.h\"\n"},
          {"gameplay/b.h", "#include \"hints/c.h\"\n"},
          {"hints/c.cpp", "#include \"levels/a.h\"\n"}},
         "cycle:\n  gameplay -> hints  (gameplay/b.h:1: #include \"hints/c.h\")\n"
         "  hints -> levels  (hints/c.cpp:1: #include \"levels/a.h\")\n"
         "  levels -> gameplay  (levels/a.h:1: #include \"gameplay/b.h\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ElementsAre with one matcher wants exactly one problem: an empty list fails, and so does
        // a second problem beside the expected one.
        EXPECT_THAT(ProblemsOf(c.files), ElementsAre(HasSubstr(c.expected)));
    }
}

TEST(Layering, WhatTheLayersAllowPasses) {
    // The engine file has two includes that covered folders may not have, <thread> and
    // root/game.h, so the list stays empty only if the scan skips its folder.
    EXPECT_THAT(ProblemsOf({{"root/game.cpp", "#include \"ui/hud.h\"\n#include \"root/app.h\"\n"},
                            {"ui/hud.h",
                             "#include \"services/ads.h\"\n#include \"core/event.h\"\n#include <vector>\n"},
                            {"services/ads.h", "#include \"levels/data.h\"\n#include \"platform/sdk.h\"\n"},
                            {"core/event.h", "#include \"platform/scene.h\"\n#include <functional>\n"},
                            {"platform/scene.h", "#include \"platform/math.h\"\n"},
                            // Not covered: the engine and automation use what they need.
                            {"engine/x.cpp", "#include <thread>\n#include \"root/game.h\"\n"}}),
                IsEmpty());
}

}  // namespace
