// inkling-levels as authors and CI run it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

struct RunResult {
    int exitCode;
    std::string output;
};

RunResult RunTool(const std::string& args) {
    const std::string command = std::string(INKLING_LEVELS_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) output.append(buf, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(LevelsTool, CheckFailsOnABrokenCopyNamingTheFileAndEachPlace) {
    const fs::path source = fs::path(INKLING_SOURCE_DIR) / "tests" / "levels" / "fixtures" / "cup.json";
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(source));
    doc["root"]["components"][0]["partToDraw"] = "Handel";
    doc["root"]["children"][0]["children"][0]["components"][0]["sortingOrdr"] = 3;
    const fs::path broken =
        fs::temp_directory_path() / ("inkling-broken-" + std::to_string(::getpid()) + ".json");
    std::ofstream(broken) << doc.dump(1);

    const RunResult r = RunTool("check " + source.string() + " " + broken.string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_THAT(r.output, HasSubstr(broken.string() +
                                    ": /root/components/0/partToDraw: names 'Handel', which does not exist"));
    EXPECT_THAT(r.output, HasSubstr(broken.string() +
                                    ": /root/children/0/children/0/components/0/sortingOrdr: unknown field"));
    EXPECT_THAT(r.output, testing::Not(HasSubstr(source.string() + ":")));
    EXPECT_THAT(r.output, HasSubstr("checked 2 files: 2 problems in 1 files"));
    fs::remove(broken);
}

TEST(LevelsTool, CheckReportsInvariantsAndSpriteClashesOfABuiltLevel) {
    const fs::path source = fs::path(INKLING_SOURCE_DIR) / "tests" / "levels" / "fixtures" / "cup.json";
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(source));
    doc["root"]["components"][0]["ClipsToChangeWin"] = nlohmann::json::array();
    auto& rim = doc["root"]["children"][0]["children"][1];  // Art/Rim onto Art/Body, same order
    rim["position"] = {0, 0};
    rim["components"][0]["sortingOrder"] = 1;
    const fs::path broken =
        fs::temp_directory_path() / ("inkling-clash-" + std::to_string(::getpid()) + ".json");
    std::ofstream(broken) << doc.dump(1);

    const RunResult r = RunTool("check " + broken.string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_THAT(r.output, HasSubstr(broken.string() + ": /root/components/0/ClipsToChangeWin: has 0 clips"));
    EXPECT_THAT(
        r.output,
        HasSubstr(broken.string() +
                  ": /root/children/0/children/0/components/0: SAME LAYER AND POSITION Body and Rim"));
    fs::remove(broken);
}

TEST(LevelsTool, AMalformedCommandLineIsAUsageError) {
    for (const std::string args :
         {"", "check", "prove", "generate-hints", "bogus x.json", "--bogus check x.json"}) {
        const RunResult r = RunTool(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_THAT(r.output, HasSubstr("usage: inkling-levels")) << args;
    }
}

}  // namespace
