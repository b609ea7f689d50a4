// The game executable's automation interface, run as QA runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode;
    std::string output;  // standard output and standard error
};

RunResult RunInkling(const std::string& args) {
    const std::string command = std::string(INKLING_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) output.append(buf, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::vector<std::string> ReadLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

fs::path TempPath(const std::string& name) {
    return fs::temp_directory_path() / ("inkling-cli-" + std::to_string(::getpid()) + "-" + name);
}

TEST(Cli, AHeadlessRunLogsTheEndOfStartUpFollowedByTheFirstLevelLoad) {
    const fs::path events = TempPath("events.jsonl");
    const RunResult r = RunInkling("--headless --frames 120 --events " + events.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> lines = ReadLines(events);
    ASSERT_GE(lines.size(), 2u);
    auto loaded = std::find_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.find("\"EventManager.OnGameLoaded\"") != std::string::npos; });
    ASSERT_NE(loaded, lines.end());
    ASSERT_NE(std::next(loaded), lines.end());
    EXPECT_THAT(*std::next(loaded), testing::HasSubstr("\"event\":\"LevelEvents.LoadLevelNow\""));
    EXPECT_THAT(*loaded, testing::MatchesRegex(R"(\{"frame":[0-9]+,"event":"EventManager.OnGameLoaded"\})"));
    fs::remove(events);
}

TEST(Cli, TheSameRunTwiceGivesTheSameEventLog) {
    const fs::path a = TempPath("a.jsonl");
    const fs::path b = TempPath("b.jsonl");
    ASSERT_EQ(RunInkling("--headless --frames 60 --seed 5 --events " + a.string()).exitCode, 0);
    ASSERT_EQ(RunInkling("--headless --frames 60 --seed 5 --events " + b.string()).exitCode, 0);
    EXPECT_EQ(ReadLines(a), ReadLines(b));
    fs::remove(a);
    fs::remove(b);
}

TEST(Cli, BadCommandLinesAndFilesAreRejectedWithAClearMessage) {
    struct Case {
        std::string args;
        std::string message;
    };
    const fs::path badSdk = TempPath("bad-sdk.json");
    std::ofstream(badSdk) << "{\"init_frames\": \"soon\"}";
    const fs::path badAds = TempPath("bad-ads.json");
    std::ofstream(badAds) << R"({"ads": {"ad_rewarded_hint": {"length_seconds": "long"}}})";
    const std::vector<Case> cases = {
        {"--headless --frames", "--frames needs a value"},
        {"--headless --frames -3", "--frames needs a positive whole number"},
        {"--headless --bogus", "unknown option '--bogus'"},
        {"--headless --sdk /nonexistent/sdk.json", "/nonexistent/sdk.json: cannot be read"},
        {"--headless --sdk " + badSdk.string(), "\"init_frames\" must be a whole number"},
        {"--headless --content /nonexistent", "cannot be read"},
        {"--headless --language Klingon", "--language needs a language name such as English or German, not 'Klingon'"},
        {"--headless --ping-address 127.0.0", "--ping-address needs a dotted IPv4 address such as 127.0.0.1"},
        {"--headless --ping-address", "--ping-address needs a value"},
        {"--headless --analytics /nonexistent/dir/a.jsonl", "/nonexistent/dir/a.jsonl: cannot be written"},
        {"--headless --sdk " + badAds.string(), "\"ads\".\"ad_rewarded_hint\".\"length_seconds\" must be a number"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunInkling(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_THAT(r.output, testing::HasSubstr(c.message)) << c.args;
    }
    fs::remove(badSdk);
    fs::remove(badAds);
}

TEST(Cli, ABrokenRemoteConfigurationIsOneErrorLineAndTheRunGoesOn) {
    const fs::path remote = TempPath("remote.json");
    const fs::path analytics = TempPath("analytics.jsonl");
    std::ofstream(remote) << R"({"shop_mode": 4294967296})";
    const RunResult r = RunInkling("--headless --frames 30 --language German --ping-address 127.0.0.1 --remote-config " +
                                   remote.string() + " --analytics " + analytics.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, remote.string() +
                            ": \"shop_mode\" is outside the 32-bit range; the remote configuration keeps its defaults\n");
    EXPECT_TRUE(fs::exists(analytics));
    fs::remove(remote);
    fs::remove(analytics);
}

}  // namespace
