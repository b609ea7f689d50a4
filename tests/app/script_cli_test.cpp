// `--script`: how a scripted run starts, ends and fails, as QA runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/built_in_levels.h"
#include "common/run_command.h"
#include "common/temp_store.h"

namespace {

using RunResult = CommandResult;

// One run of the game with its files in a folder of its own. Inputs such as an SDK or remote
// configuration file go into the same folder before Run is called, and Events is read after it
// returns. Keep the object alive until the last file has been read.
struct ScriptRun {
    TempDir dir;

    // Writes the script, then starts the game without a window. XDG_DATA_HOME and --prefs point
    // into the temporary folder, which keeps the run away from the real player's data. The
    // preferences path is fixed, so a test can fill that store beforehand and the run will find
    // it. Extra arguments are pasted in unquoted, and both output streams come back as one text.
    RunResult Run(const std::string& script, const std::string& extraArgs = "") {
        std::ofstream(dir.File("script.json")) << script;
        const std::string command = "XDG_DATA_HOME=" + dir.path.string() + " " + INKLING_BINARY +
                                    " --headless --prefs " + dir.File("p.sqlite3") + " --script " +
                                    dir.File("script.json") + " --events " + dir.File("events.jsonl") + " " +
                                    extraArgs + " 2>&1";
        return RunCommand(command);
    }
    // One line per event, in the order written. If the run created no file, the first getline
    // fails and the list is empty rather than the call failing.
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
    // A successful run prints nothing, and both streams are captured, so a stray warning would
    // fail here.
    EXPECT_EQ(r.output, "");
    // Without --frames nothing else would end a headless run: returning at all shows the script ended it.
    EXPECT_THAT(run.Events(), testing::Contains(testing::HasSubstr("EventManager.OnGameLoaded")));
}

TEST(ScriptCli, FailuresEndTheRunWithAClearMessage) {
    // Exit code 2 stands for a script refused before the run starts, 3 for a run that began and
    // then failed. The message is a fragment, so the surrounding text may change freely.
    struct Case {
        std::string script;
        std::string extraArgs;
        int exitCode;
        std::string message;
    };
    // Steps are numbered from 1 in the messages: the faulty move is the second entry and is
    // reported as step 2. An unknown event name is refused up front with code 2, while a known
    // event that is not raised in time costs its 20 frames and ends with 3.
    const std::vector<Case> cases = {
        {R"({"steps": [{"wait": 1}, {"move": [1, "x"]}]})", "", 2, "step 2 \"move\""},
        {R"({"steps": [{"until": "LevelEvents.NoSuchEvent", "max_frames": 5}]})", "", 2, "step 1"},
        {R"({"stages": []})", "", 2, "steps"},
        {R"({"steps": [{"until": "LevelEvents.OnLevelWon", "max_frames": 20}]})", "", 3,
         "script step 1 (until LevelEvents.OnLevelWon): not raised within 20 frames"},
        {R"({"steps": [{"wait": 10}, {"tap": "NoSuchButton"}]})", "", 3,
         "no UI element called 'NoSuchButton'"},
        // The first level is in play a few frames after start-up; before it there is nothing to solve.
        {R"({"steps": [{"solve": true}]})", "", 3, "script step 1 (solve): no level is in play"},
        {R"({"steps": [{"wait": 50}]})", "--frames 10", 3,
         "--frames 10 ended the run before the script's last step"},
    };
    for (const Case& c : cases) {
        // A new folder for each case. With a shared one, the store made by a case that did run
        // would make the check below fail for a later script that was refused.
        ScriptRun run;
        const RunResult r = run.Run(c.script, c.extraArgs);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.script << "\n" << r.output;
        EXPECT_THAT(r.output, testing::HasSubstr(c.message)) << c.script;
        // A script rejected before the run leaves the player's store as it was: not even created.
        if (c.exitCode == 2) {
            EXPECT_FALSE(std::filesystem::exists(run.dir.File("p.sqlite3"))) << c.script;
        }
    }
}

// The counterpart of the failure case with --frames 10. There the limit cuts off a longer script
// and is an error; here the script finishes first and the run carries on to the limit with exit
// code 0.
TEST(ScriptCli, WithFramesTheRunLastsThatLongAfterTheScriptIsDone) {
    ScriptRun run;
    const RunResult r = run.Run(R"({"steps": [{"wait": 2}]})", "--frames 40");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Start-up ends after the script's two frames: the run went on to its 40 frames.
    EXPECT_THAT(run.Events(), testing::Contains(testing::HasSubstr("EventManager.OnGameLoaded")));
}

TEST(ScriptCli, ATapFindsAVisibleElementByName) {
    ScriptRun run;
    // Waiting for the game to load comes first, because the tap looks for its element at that
    // moment and a name it cannot find ends the run with code 3. The wait at the end keeps the run
    // going for a frame after the tap.
    const RunResult r = run.Run(
        R"({"steps": [{"until": "EventManager.OnGameLoaded", "max_frames": 100}, {"tap": "DrawingArea"}, {"wait": 1}]})");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

/// A content folder whose only level is the cup, a block put on its solution path when `blocked`.
std::filesystem::path CupContent(const TempDir& dir, bool blocked) {
    namespace fs = std::filesystem;
    const fs::path content = dir.path / "content";
    // Works on a copy so that the edits below do not reach the source tree. The recursive option
    // is needed: without it only the files directly in the folder are copied and the levels
    // subfolder is left out.
    fs::copy(fs::path(INKLING_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    // Opening the file for writing empties it, so this one-level list replaces the copied
    // sequence.
    std::ofstream(content / "sequence.json") << R"({"levels": ["levels/cup.json"]})";
    if (blocked) {
        nlohmann::json cup = nlohmann::json::parse(std::ifstream(content / "levels/cup.json"));
        for (nlohmann::json& child : cup["root"]["children"]) {
            // Looks the objects up by name, so the edit still lands in the right place if the
            // level's children are reordered.
            if (child["name"] != "Areas") continue;
            for (nlohmann::json& holder : child["children"]) {
                if (holder["name"] != "Blocks") continue;
                // Between the two targets, on the solution's straight part from (2, 1) to (2, -1).
                holder["children"].push_back(
                    {{"name", "Wall"},
                     {"position", {2.0, 0.0}},
                     {"components", {{{"type", "BoxCollider2D"}, {"size", {0.3, 0.3}}}}}});
                // The wall is entered in the list of block areas by its path as well as added as
                // an object; the two must name the same thing. Its box spans x 1.85..2.15 and y
                // -0.15..0.15, across the stroke at x 2.
                holder["components"][0]["blockAreas"].push_back("Areas/Blocks/Wall");
            }
        }
        std::ofstream(content / "levels/cup.json") << cup.dump(1);
    }
    return content;
}

TEST(ScriptCli, TheSolutionWinsTheLevelOnceAndAStrokeThroughABlockDoesNot) {
    // The same script serves both runs. A blocked stroke is still a completed solve step, so both
    // runs exit with 0 and only the events tell them apart. The final wait leaves two frames for
    // the outcome to be logged.
    constexpr const char* kSolve =
        R"({"steps": [{"until": "LevelEvents.OnLevelStarted", "max_frames": 300}, {"solve": true}, {"wait": 2}]})";
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "through a block" : "the solution");
        ScriptRun run;
        // The content folder is built inside the run's own folder and is complete before the game
        // starts, since arguments are evaluated before the call.
        const RunResult r = run.Run(kSolve, "--content " + CupContent(run.dir, blocked).string());
        ASSERT_EQ(r.exitCode, 0) << r.output;
        int wins = 0, pointerPositions = 0;
        for (const std::string& line : run.Events()) {
            // Each comparison adds 0 or 1. The quotes are part of the search text, so an event
            // whose name merely begins the same way is not counted.
            wins += line.find("\"LevelEvents.OnLevelWon\"") != std::string::npos;
            pointerPositions += line.find("\"LevelEvents.OnPointerPosChanged\"") != std::string::npos;
        }
        EXPECT_EQ(wins, blocked ? 0 : 1);
        EXPECT_GT(pointerPositions, 8) << "the stroke is drawn frame by frame either way";
    }
}

// The debug toggle shows the panel; a slide to 12 and its release play displayed level 12 next. A slide
// outside the slider's range, or on a hidden slider, fails the run.
TEST(ScriptCli, ASlideOnTheDebugSliderPlaysThatLevelNext) {
    // The shared opening steps: wait for the level, open the settings, then the debug panel. The
    // text ends in a comma, so another step has to follow it for the script to be valid JSON.
    const std::string open = R"({"until": "LevelEvents.OnLevelStarted", "max_frames": 600},
        {"tap": "SettingsButton"}, {"wait": 20}, {"tap": "DebugButton"}, {"wait": 2},)";
    ScriptRun run;
    const RunResult r = run.Run(R"({"steps": [)" + open + R"(
        {"slide": "DebugSlider", "value": 12},
        {"until": "LevelEvents.OnLevelStarted", "max_frames": 5}, {"wait": 1}]})",
                                "--print-prefs");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The two numbers differ by one: Level counts from 0 and LevelShow from 1, so displayed level
    // 12 is stored as 11. The search text also expects the two keys side by side in the printed
    // preferences.
    EXPECT_NE(r.output.find(R"("Level":11,"LevelShow":12)"), std::string::npos) << r.output;
    const std::vector<std::string> events = run.Events();
    ASSERT_FALSE(events.empty());
    std::string instantiated;
    for (const std::string& line : events) {
        // Overwrites on each match and so keeps the last one. The level the game started with is
        // also instantiated, and the first match would be that one.
        if (line.find("OnLevelInstantiated") != std::string::npos) instantiated = line;
    }
    EXPECT_NE(instantiated.find(R"("index":11)"), std::string::npos) << instantiated;

    // The first script opens the panel and asks for 0, below the slider's lowest value of 1. The
    // second asks for an ordinary value but leaves the panel closed. Both are well-formed scripts,
    // so they fail during the run, with code 3.
    for (const auto& [steps, message] : std::vector<std::pair<std::string, std::string>>{
             {open + R"({"slide": "DebugSlider", "value": 0})", "the slider 'DebugSlider' goes from 1"},
             {R"({"until": "LevelEvents.OnLevelStarted", "max_frames": 600},
                 {"slide": "DebugSlider", "value": 3})",
              "the slider 'DebugSlider' is not visible"}}) {
        ScriptRun failing;
        const RunResult f = failing.Run(R"({"steps": [)" + steps + "]}");
        EXPECT_EQ(f.exitCode, 3) << f.output;
        EXPECT_NE(f.output.find(message), std::string::npos) << f.output;
    }
}

// Displayed level 3 won in a run that finished level 2: with the SDK agreeing, five stars and the rate
// button open the store page, which a headless run writes to the log.
TEST(ScriptCli, FiveStarsAtLevelThreeLogTheStorePage) {
    nlohmann::json steps = nlohmann::json::array();
    for (int level = 1; level <= 3; ++level) {
        steps.push_back({{"until", "LevelEvents.OnLevelStarted"}, {"max_frames", 600}});
        steps.push_back({{"wait", 30}});
        steps.push_back({{"solve", true}});
        // Levels 1 and 2 are left through the next button. After level 3 the script waits for the
        // rating pop-up instead, so the loop stops short of the tap there.
        if (level < 3) {
            steps.push_back({{"until", "LevelEvents.OnLevelWon"}, {"max_frames", 200}});
            steps.push_back({{"wait", 120}});
            steps.push_back({{"tap", "NextButton"}});
        }
    }
    steps.push_back({{"until", "UiEvents.ShowRateUSPopUp"}, {"max_frames", 200}});
    steps.push_back({{"wait", 85}});
    steps.push_back({{"tap", "RateStar5"}});
    steps.push_back({{"tap", "RateButton"}});
    steps.push_back({{"wait", 12}});
    ScriptRun run;
    // The SDK's answer has to be in place before the game starts; with rate_allowed false, as in
    // the next test, the pop-up does not come.
    std::ofstream(run.dir.File("sdk.json")) << R"({"rate_allowed": true})";
    const RunResult r = run.Run(nlohmann::json{{"steps", steps}}.dump(), "--sdk " + run.dir.File("sdk.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Compares the whole output, so the page must be logged once and nothing else may be printed.
    EXPECT_EQ(r.output, "open URL https://store.example.com/store/apps/details?id=com.inkling.drawpuzzle\n");
}

// The whole road, ten times: solve, the next button once it is up, an interstitial from level four on.
TEST(ScriptCli, TenLevelsThroughTheNextButton) {
    ScriptRun run;
    nlohmann::json steps = nlohmann::json::array();
    // Only the first level is waited for by its event. After that the script goes by fixed waits,
    // so a longer animation or advertisement can make a later tap come too early.
    steps.push_back({{"until", "LevelEvents.OnLevelStarted"}, {"max_frames", 600}});
    for (int i = 0; i < 10; ++i) {
        // The next button is up 1.5 s after the win plus its 0.3 s show; an interstitial plays 1 s.
        steps.push_back({{"solve", true}});
        steps.push_back({{"wait", 130}});
        steps.push_back({{"tap", "NextButton"}});
        // The same wait is used whether or not an interstitial plays, so it has to cover the
        // advertisement and the change to the next level.
        steps.push_back({{"wait", 100}});
    }
    // The SDK declines the rating request, whose pop-up would cover the next button at level 3.
    std::ofstream(run.dir.File("sdk.json"))
        << R"({"ads": {"ad_interstitial_afterLevel": {"available_after_seconds": 0, "length_seconds": 1}},
              "rate_allowed": false})";
    const RunResult r =
        run.Run(nlohmann::json{{"steps", steps}}.dump(),
                "--sdk " + run.dir.File("sdk.json") + " --analytics " + run.dir.File("a.jsonl"));
    ASSERT_EQ(r.exitCode, 0) << r.output;

    // The -1 means no interstitial has been seen yet. It also makes a run without any fail the
    // comparison below, since it cannot equal 4.
    int won = 0, finished = 0, firstInterstitialAfterWins = -1;
    for (const std::string& line : run.Events()) {
        const auto event = nlohmann::json::parse(line).at("event").get<std::string>();
        won += event == "LevelEvents.OnLevelWon";
        finished += event == "LevelEvents.OnLevelFinished";
        // Events are read in the order they were raised, so the wins counted so far are those
        // before this advertisement. The test for a negative value keeps later ones from
        // overwriting the first.
        if (event == "AdEvents.OnInterstitialStarted" && firstInterstitialAfterWins < 0)
            firstInterstitialAfterWins = won;
    }
    EXPECT_EQ(won, 10);
    EXPECT_EQ(finished, 10);
    EXPECT_EQ(firstInterstitialAfterWins, 4);  // leaving level 4: the win made the shown number 5

    std::ifstream in(run.dir.File("a.jsonl"));
    std::vector<std::string> calls;
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        calls.push_back(j.at("call").get<std::string>() + " " + std::to_string(j.at("level").get<int>()));
    }
    // The loop below reads up to index 19, so the test stops here if there are fewer. There may be
    // more, as leaving level 10 leads on to another level.
    ASSERT_GE(calls.size(), 20u);
    for (int level = 1; level <= 10; ++level) {
        // The calls must strictly alternate: level 3, for instance, is started at index 4 and
        // completed at index 5. One extra or repeated call would shift everything after it and
        // fail.
        EXPECT_EQ(calls[2 * (level - 1)], "level_started " + std::to_string(level));
        EXPECT_EQ(calls[2 * (level - 1) + 1], "level_completed " + std::to_string(level));
    }
}

TEST(ScriptCli, AutoplayPlaysEveryBuiltInLevelThroughTheNextButtonThenEndsTheRun) {
    // Taken from the built-in list, so the test keeps covering the whole list as levels are added.
    const int levels = static_cast<int>(BuiltInLevels().size());
    const TempDir dir;
    const std::string events = dir.File("events.jsonl");
    // Built by hand because ScriptRun passes a script to every run, and here --autoplay drives the
    // game instead.
    const std::string command = "XDG_DATA_HOME=" + dir.path.string() + " " + INKLING_BINARY +
                                " --headless --autoplay " + std::to_string(levels) + " --prefs " +
                                dir.File("p.sqlite3") + " --events " + events + " --print-prefs 2>&1";
    const CommandResult r = RunCommand(command);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string& output = r.output;

    std::ifstream in(events);
    int won = 0, finished = 0;
    std::vector<std::string> met;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json j = nlohmann::json::parse(line);
        const std::string event = j.at("event").get<std::string>();
        won += event == "LevelEvents.OnLevelWon";
        finished += event == "LevelEvents.OnLevelFinished";
        if (event == "LevelEvents.OnLevelInstantiated") met.push_back(j.at("level").get<std::string>());
    }
    EXPECT_EQ(won, levels);
    EXPECT_EQ(finished, levels);
    // One more than the number of levels, because finishing the last one starts another. It has to
    // stop the test on failure: the comparison below takes its length from the built-in list and
    // would read past the end of a shorter one.
    ASSERT_EQ(met.size(), BuiltInLevels().size() + 1) << "the run ends with the next level started";
    EXPECT_TRUE(std::equal(BuiltInLevels().begin(), BuiltInLevels().end(), met.begin()))
        << "in the built-in order";
    EXPECT_THAT(output, testing::HasSubstr("\"LevelShow\":" + std::to_string(levels + 1)));
}

TEST(ScriptCli, ThreeWinsThroughARemoteSequenceAdvanceThePlayersPlaceInTheStore) {
    ScriptRun run;
    // The numbers in the remote sequence count from 1 and may repeat, so the list can be longer
    // than the set of levels it draws on.
    std::ofstream(run.dir.File("remote.json")) << R"({"gameplay_sequence": "3 1 2 2 3 1"})";
    nlohmann::json steps = nlohmann::json::array();
    steps.push_back({{"until", "LevelEvents.OnLevelStarted"}, {"max_frames", 600}});
    for (int i = 0; i < 3; ++i) {
        steps.push_back({{"solve", true}});
        steps.push_back({{"wait", 5}});  // the win, the frame after the release, and the next level's preload
        // Leaves the won level directly, without the next button, so no wait for the button is
        // needed.
        steps.push_back({{"finish_level", true}});
        steps.push_back({{"wait", 30}});  // the veil over the level change fades before the next stroke
    }
    const RunResult r = run.Run(nlohmann::json{{"steps", steps}}.dump(),
                                "--remote-config " + run.dir.File("remote.json") + " --print-prefs");
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const nlohmann::json prefs = nlohmann::json::parse(r.output);  // the only output of a clean run
    // Three wins move the player from place 0 to place 3, shown as 4. The saved length counts the
    // six entries of the sequence, not the characters of its text.
    EXPECT_EQ(prefs.at("Level"), 3);
    EXPECT_EQ(prefs.at("LevelShow"), 4);
    EXPECT_EQ(prefs.at("SavedSequence"), "3 1 2 2 3 1");
    EXPECT_EQ(prefs.at("SavedLength"), 6);

    // The levels the player met, in order: the numbers 3, 1, 2, 2 of the built-in sequence.
    std::vector<std::string> met;
    for (const std::string& line : run.Events()) {
        const auto j = nlohmann::json::parse(line);
        if (j.at("event") == "LevelEvents.OnLevelInstantiated")
            met.push_back(j.at("level").get<std::string>() + " " + std::to_string(j.at("index").get<int>()));
    }
    // Four levels for three wins, since finishing the third starts the fourth. Level 2 comes twice
    // in a row; the index after the name, 2 and then 3, shows these are two places in the sequence
    // and not one level loaded twice.
    EXPECT_THAT(met, testing::ElementsAre(BuiltInLevel(3) + " 0", BuiltInLevel(1) + " 1",
                                          BuiltInLevel(2) + " 2", BuiltInLevel(2) + " 3"));
}

TEST(ScriptCli, WinningTheLastLevelReshufflesTheRemoteSequenceAfterItsLeadingLevels) {
    ScriptRun run;
    std::string sequence;
    // Builds 200 entries repeating 1 2 3. All are one digit, so entry k stands at character 2k,
    // which the checks on the text below depend on.
    for (int i = 0; i < 200; ++i) {
        if (i > 0) sequence += ' ';
        sequence += std::to_string(i % 3 + 1);
    }
    std::ofstream(run.dir.File("remote.json")) << nlohmann::json{{"gameplay_sequence", sequence}}.dump();
    {
        // The run before: the same remote sequence, the player at its last level.
        engine::CapturingErrorLog log;
        // The inner block destroys this object, and with it the hold on the store, before the game
        // opens the same file.
        engine::SqlitePreferences prefs(run.dir.File("p.sqlite3"), log);
        // The saved sequence is the same text as the remote one, so the player's place belongs to
        // the sequence the game is about to receive. Level 199, counted from 0, is the last of the
        // 200 entries.
        prefs.SetString("SavedSequence", sequence);
        prefs.SetInt("SavedLength", 200);
        prefs.SetInt("Level", 199);
        prefs.SetInt("LevelShow", 200);
    }
    const RunResult r = run.Run(R"({"steps": [{"until": "LevelEvents.OnLevelStarted", "max_frames": 600},)"
                                R"( {"solve": true}, {"wait": 5}, {"finish_level": true}, {"wait": 2}]})",
                                "--remote-config " + run.dir.File("remote.json") + " --print-prefs");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json prefs = nlohmann::json::parse(r.output);
    EXPECT_EQ(prefs.at("Lap"), 1);
    EXPECT_EQ(prefs.at("Level"), 21) << "the next lap starts after the 20 leading levels, advanced by one";
    // The number shown to the player goes on from 200 to 201, while the place in the sequence
    // drops back to 21.
    EXPECT_EQ(prefs.at("LevelShow"), 201);
    const std::string saved = prefs.at("SavedSequence");
    EXPECT_NE(saved, sequence);
    // Twenty digits with a space after each make 40 characters, so this compares exactly the
    // leading entries and nothing of the reshuffled part.
    EXPECT_EQ(saved.substr(0, 40), sequence.substr(0, 40)) << "the first 20 entries (one digit each) stay";
    // 200 entries have 199 spaces between them, so the count shows that reshuffling neither lost
    // nor added any.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), ' '), 199) << "still 200 entries";
    // The closing brace is part of the search text, so an index such as 210 would not match.
    EXPECT_THAT(run.Events(), testing::Contains(testing::HasSubstr(R"("index":21})")));
}

}  // namespace
