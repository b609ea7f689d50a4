// `--script`: how a scripted run starts, ends and fails, as QA runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/temp_store.h"

namespace {

struct RunResult {
    int exitCode;
    std::string output;  // standard output and standard error
};

struct ScriptRun {
    TempDir dir;

    RunResult Run(const std::string& script, const std::string& extraArgs = "") {
        std::ofstream(dir.File("script.json")) << script;
        const std::string command = "XDG_DATA_HOME=" + dir.path.string() + " " + INKLING_BINARY +
                                    " --headless --prefs " + dir.File("p.sqlite3") + " --script " +
                                    dir.File("script.json") + " --events " + dir.File("events.jsonl") + " " +
                                    extraArgs + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) output.append(buf, n);
        const int status = pclose(pipe);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }
    std::vector<std::string> Events() const {
        std::ifstream in(dir.File("events.jsonl"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST(ScriptCli, TheRunEndsWithTheScriptsLastStep) {
    ScriptRun run;
    const RunResult r =
        run.Run(R"({"steps": [{"until": "EventManager.OnGameLoaded", "max_frames": 100}, {"wait": 3}]})");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "");
    // Without --frames nothing else would end a headless run: returning at all shows the script ended it.
    EXPECT_THAT(run.Events(), testing::Contains(testing::HasSubstr("EventManager.OnGameLoaded")));
}

TEST(ScriptCli, FailuresEndTheRunWithAClearMessage) {
    struct Case {
        std::string script;
        std::string extraArgs;
        int exitCode;
        std::string message;
    };
    const std::vector<Case> cases = {
        {R"({"steps": [{"wait": 1}, {"move": [1, "x"]}]})", "", 2, "step 2 \"move\""},
        {R"({"steps": [{"until": "LevelEvents.NoSuchEvent", "max_frames": 5}]})", "", 2, "step 1"},
        {R"({"stages": []})", "", 2, "steps"},
        {R"({"steps": [{"until": "LevelEvents.OnLevelWon", "max_frames": 20}]})", "", 3,
         "script step 1 (until LevelEvents.OnLevelWon): not raised within 20 frames"},
        {R"({"steps": [{"wait": 10}, {"tap": "NoSuchButton"}]})", "", 3,
         "no UI element called 'NoSuchButton'"},
        {R"({"steps": [{"wait": 10}, {"solve": true}]})", "", 3,
         "script step 2 (solve): no level is in play"},
        {R"({"steps": [{"wait": 50}]})", "--frames 10", 3,
         "--frames 10 ended the run before the script's last step"},
    };
    for (const Case& c : cases) {
        ScriptRun run;
        const RunResult r = run.Run(c.script, c.extraArgs);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.script << "\n" << r.output;
        EXPECT_THAT(r.output, testing::HasSubstr(c.message)) << c.script;
    }
}

TEST(ScriptCli, WithFramesTheRunLastsThatLongAfterTheScriptIsDone) {
    ScriptRun run;
    const RunResult r = run.Run(R"({"steps": [{"wait": 2}]})", "--frames 40");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Start-up ends after the script's two frames: the run went on to its 40 frames.
    EXPECT_THAT(run.Events(), testing::Contains(testing::HasSubstr("EventManager.OnGameLoaded")));
}

TEST(ScriptCli, ATapFindsAVisibleElementByName) {
    ScriptRun run;
    const RunResult r = run.Run(
        R"({"steps": [{"until": "EventManager.OnGameLoaded", "max_frames": 100}, {"tap": "DrawingArea"}, {"wait": 1}]})");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
