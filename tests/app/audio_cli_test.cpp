// `--audio-log` on headless runs, as QA reads it: the clicks, the win sound, the music around an advert and
// the haptic taps, without a sound device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/run_command.h"
#include "common/temp_store.h"

namespace {

using nlohmann::json;

// Expects one JSON value per line: a blank or cut-off line makes the parser throw, which fails the
// test. A file that can't be opened yields no lines.
std::vector<json> ReadJsonLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

// One game run with its own folder for the preferences and the logs. Run must come first; Audio
// and Events read the files it leaves behind.
struct AudioRun {
    TempDir dir;
    CommandResult Run(const std::string& args) {
        // Standard error goes to a file, so the result's output holds standard output alone and
        // can be parsed as JSON after --print-prefs.
        return RunCommand(std::string(INKLING_BINARY) + " --headless --prefs " + dir.File("p.sqlite3") +
                          " --events " + dir.File("events.jsonl") + " --audio-log " +
                          dir.File("audio.jsonl") + " " + args + " 2>" + dir.File("stderr.txt"));
    }
    std::vector<json> Audio() const { return ReadJsonLines(dir.File("audio.jsonl")); }
    std::vector<json> Events() const { return ReadJsonLines(dir.File("events.jsonl")); }
    /// The frames at which `event` was raised.
    std::vector<int64_t> EventFrames(const std::string& event) const {
        // Keeps the log's order, and an event raised twice in one frame is listed twice.
        std::vector<int64_t> frames;
        for (const json& e : Events()) {
            if (e["event"] == event) frames.push_back(e["frame"].get<int64_t>());
        }
        return frames;
    }
};

TEST(AudioCli, SwitchingSoundOffInTheMenuSilencesTheWinAndTheStoreKeepsIt) {
    AudioRun run;
    // Sound goes off before the level is solved, and the 30 frames after the win leave time for a
    // late sound to reach the log. Each `until` has a frame limit, so an event that never comes
    // can't hang the run.
    std::ofstream(run.dir.File("script.json")) << R"({"steps": [
        {"until": "LevelEvents.OnLevelStarted", "max_frames": 600},
        {"wait": 20},
        {"tap": "SettingsButton"},
        {"wait": 20},
        {"tap": "SoundButton"},
        {"wait": 2},
        {"solve": true},
        {"until": "LevelEvents.OnLevelWon", "max_frames": 600},
        {"wait": 30}
    ]})";
    const CommandResult r = run.Run("--script " + run.dir.File("script.json") + " --print-prefs");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(json::parse(r.output)["Sound"], 0);

    const std::vector<int64_t> won = run.EventFrames("LevelEvents.OnLevelWon");
    ASSERT_EQ(won.size(), 1u);
    const std::vector<json> audio = run.Audio();
    ASSERT_FALSE(audio.empty());
    // The music from the game's load; the burger's click; then nothing more on either sound source: the
    // sound button's own click comes after it switched sound off, and the win is silent.
    EXPECT_EQ(audio[0], json::parse(R"({"frame":4,"source":"MusicSource","call":"play","clip":"music0",
                                        "volume":0.6,"loop":true})"));
    std::vector<json> sounds;
    for (const json& line : audio) {
        // Haptic lines may carry no source, and indexing a const json object with an absent key is
        // undefined, hence the `contains` check first.
        if (line.contains("source") && line["source"] != "MusicSource") sounds.push_back(line);
    }
    ASSERT_EQ(sounds.size(), 1u) << sounds.size();
    EXPECT_EQ(sounds[0]["source"], "UISounds");
    EXPECT_EQ(sounds[0]["clip"], "click");
    EXPECT_FLOAT_EQ(sounds[0]["volume"].get<float>(), 0.7f);
    EXPECT_LT(sounds[0]["frame"].get<int64_t>(), won[0]);
    // Vibration stayed on: the win's tap, in its frame.
    const auto haptic =
        std::find_if(audio.begin(), audio.end(), [](const json& l) { return l["call"] == "haptic"; });
    // Checked before the iterator is dereferenced below.
    ASSERT_NE(haptic, audio.end());
    EXPECT_EQ((*haptic)["frame"], won[0]);
}

TEST(AudioCli, AnInterstitialPausesTheMusicAtItsStartAndItsCloseResumesItAndEachWinTaps) {
    AudioRun run;
    // The interstitial is ready from the start and lasts two seconds, so its start and its close
    // fall in different frames.
    std::ofstream(run.dir.File("sdk.json"))
        << R"({"init_frames": 0, "ads": {"ad_interstitial_afterLevel": {"available_after_seconds": 0, "length_seconds": 2}}})";
    const CommandResult r = run.Run("--autoplay 6 --sdk " + run.dir.File("sdk.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<int64_t> started = run.EventFrames("AdEvents.OnInterstitialStarted");
    const std::vector<int64_t> finished = run.EventFrames("AdEvents.OnInterstitialFinished");
    ASSERT_GE(started.size(), 2u) << "leaving levels 4, 5 and 6 shows interstitials";
    // Equal counts mean that every advert that started also finished, so pauses and resumes can be
    // matched with them one to one.
    ASSERT_EQ(started.size(), finished.size());

    std::vector<int64_t> paused, resumed, taps, wins = run.EventFrames("LevelEvents.OnLevelWon");
    int musicPlays = 0;
    for (const json& line : run.Audio()) {
        if (line["call"] == "haptic") taps.push_back(line["frame"].get<int64_t>());
        // The default stands in for a line without a source. Haptic lines are collected above this
        // check, since it skips everything but the music.
        if (line.value("source", "") != "MusicSource") continue;
        if (line["call"] == "pause") paused.push_back(line["frame"].get<int64_t>());
        if (line["call"] == "resume") {
            resumed.push_back(line["frame"].get<int64_t>());
            EXPECT_EQ(line["clip"], "music0");
        }
        // Adds 1 for a play call and 0 for any other.
        musicPlays += line["call"] == "play";
    }
    // Comparing whole lists checks frame, order and number together: a pause one frame late or one
    // too many fails.
    EXPECT_EQ(paused, started);
    EXPECT_EQ(resumed, finished);
    EXPECT_EQ(musicPlays, 1) << "the track goes on where it was paused, never from the top again";
    // One tap per win, in the win's own frame.
    EXPECT_EQ(taps, wins);
    EXPECT_EQ(wins.size(), 6u);
}

TEST(AudioCli, AnAudioLogThatCannotBeWrittenStopsTheRunBeforeItStarts) {
    // The parent folder doesn't exist, so the file can't be created. `2>&1` brings the message,
    // written to standard error, into the output checked below.
    const CommandResult r = RunCommand(std::string(INKLING_BINARY) +
                                       " --headless --frames 5 --audio-log /nonexistent/dir/a.jsonl 2>&1");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.output, testing::HasSubstr("/nonexistent/dir/a.jsonl: cannot be written"));
}

}  // namespace
