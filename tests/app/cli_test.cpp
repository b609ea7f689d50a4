// The game executable's automation interface, run as QA runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "common/built_in_levels.h"
#include "common/run_command.h"
#include "common/temp_store.h"

namespace {

namespace fs = std::filesystem;

using RunResult = CommandResult;

/// Runs of this test never touch the data directory of the user who runs it.
const TempDir& DataHome() {
    // Created on the first call and kept until the test program ends, so runs that name no --prefs
    // file share one store within it.
    static const TempDir dir;
    return dir;
}

/// Runs the game through the shell: `env` is put before the command (assignments, `env -u NAME`...).
RunResult RunShell(const std::string& env, const std::string& args, const std::string& redirect) {
    // The strings are joined unquoted and the shell splits them, so an argument with spaces or an
    // empty one needs its own quotes. `env` may also be a whole wrapper command that receives the
    // game as its arguments.
    const std::string command = env + " " + std::string(INKLING_BINARY) + " " + args + " " + redirect;
    return RunCommand(command);
}

RunResult RunInkling(const std::string& args) {
    // Both streams end up in `output`, which suits tests that look for a message wherever it was
    // written.
    return RunShell("XDG_DATA_HOME=" + DataHome().path.string(), args, "2>&1");
}

struct SplitResult {
    int exitCode;
    std::string out;
    std::string err;
};

/// Standard output and standard error apart.
SplitResult RunInklingSplit(const std::string& args, const std::string& env = "") {
    // A folder for this call only; the file in it is read once the command has ended.
    const TempDir errDir;
    const std::string errFile = errDir.File("stderr");
    // An empty `env` selects the shared data folder. A caller that passes its own value replaces
    // that completely and must set XDG_DATA_HOME or HOME itself.
    const RunResult r =
        RunShell(env.empty() ? "XDG_DATA_HOME=" + DataHome().path.string() : env, args, "2>" + errFile);
    std::ifstream in(errFile);
    // Reads every byte, line breaks included, because tests compare whole messages and count
    // lines. The extra parentheses keep this from being parsed as a function declaration.
    std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {r.exitCode, r.output, err};
}

// Lines come without their line breaks; a file that can't be opened gives an empty list.
std::vector<std::string> ReadLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Cli, AHeadlessRunLogsTheEndOfStartUpFollowedByTheFirstLevelLoad) {
    const TempDir dir;
    const fs::path events = dir.File("events.jsonl");
    const RunResult r = RunInkling("--headless --frames 120 --events " + events.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> lines = ReadLines(events);
    ASSERT_GE(lines.size(), 2u);
    auto loaded = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("\"EventManager.OnGameLoaded\"") != std::string::npos;
    });
    // Both checks must pass before the lines below dereference `loaded` and the entry after it.
    ASSERT_NE(loaded, lines.end());
    ASSERT_NE(std::next(loaded), lines.end());
    EXPECT_THAT(*std::next(loaded), testing::HasSubstr("\"event\":\"LevelEvents.LoadLevelNow\""));
    // MatchesRegex has to match the entire line, so an additional field in this event would fail
    // the test.
    EXPECT_THAT(*loaded, testing::MatchesRegex(R"(\{"frame":[0-9]+,"event":"EventManager.OnGameLoaded"\})"));
}

// The dynamic linker names every library it loads (LD_DEBUG=files): a headless run starts without the
// desktop's, a screenshot run opens them with the desktop module.
TEST(Cli, AHeadlessRunLoadsNoneOfTheDesktopsLibrariesAndAScreenshotRunOpensThem) {
    const TempDir dir;
    // The linker writes its LD_DEBUG report to standard error, so that stream is returned for the
    // library names to be searched.
    const auto loaded = [&](const std::string& args) {
        const SplitResult r =
            RunInklingSplit(args, "LD_DEBUG=files XDG_DATA_HOME=" + DataHome().path.string());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.err;
    };
    const std::string headless = loaded("--headless --frames 5");
    EXPECT_THAT(headless, testing::Not(testing::HasSubstr("inkling-desktop.so")));
    EXPECT_THAT(headless, testing::Not(testing::HasSubstr("libSDL2")));
    // --headless is given here as well, so the screenshot is what brings the desktop module in.
    const std::string shot = loaded("--headless --screenshot 2:" + dir.File("shot.png"));
    EXPECT_THAT(shot, testing::HasSubstr("inkling-desktop.so"));
    EXPECT_THAT(shot, testing::HasSubstr("libSDL2"));
}

TEST(Cli, EachCreatedLevelIsLoggedWithItsAssetKeyAndItsPositionInTheRemoteSequence) {
    const TempDir dir;
    const std::string remote = dir.File("remote.json");
    // Six entries with repeats and out of order, so a level's number can't be mistaken for its
    // position in the sequence.
    std::ofstream(remote) << R"({"gameplay_sequence": "3 1 2 2 3 1"})";
    const std::string store = dir.File("p.sqlite3");
    const std::string events = dir.File("events.jsonl");
    // Both runs below use these arguments and so share one store and one event file.
    const std::string args =
        "--headless --frames 30 --remote-config " + remote + " --prefs " + store + " --events " + events;

    const SplitResult first = RunInklingSplit(args + " --print-prefs");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_THAT(first.out, testing::HasSubstr(R"("SavedLength":6,"SavedSequence":"3 1 2 2 3 1")"));
    // Reads the file afresh on each call, since the second run writes it again.
    const auto instantiated = [&] {
        std::vector<std::string> out;
        for (const std::string& line : ReadLines(events))
            if (line.find("OnLevelInstantiated") != std::string::npos) out.push_back(line);
        return out;
    };
    // The first entry is the number 3 at index 0. ElementsAre allows exactly one such event in the
    // log.
    EXPECT_THAT(instantiated(), testing::ElementsAre(testing::MatchesRegex(
                                    R"(\{"frame":[0-9]+,"event":"LevelEvents.OnLevelInstantiated",)"
                                    R"("level":")" +
                                    BuiltInLevel(3) + R"(","index":0\})")));

    {
        // The block destroys the preferences object, and with it this test's hold on the store,
        // before the game opens the same file.
        engine::CapturingErrorLog log;
        engine::SqlitePreferences prefs(store, log);
        prefs.SetInt("Level", 7);  // wraps into the six entries: position 1, the number 1
    }
    ASSERT_EQ(RunInklingSplit(args).exitCode, 0);
    // A single match again, so the second run must have replaced the first run's log instead of
    // adding to it. The index is 7 mod 6 = 1, and entry 1 of the sequence is the number 1.
    EXPECT_THAT(instantiated(), testing::ElementsAre(testing::HasSubstr(R"("level":")" + BuiltInLevel(1) +
                                                                        R"(","index":1})")));
}

TEST(Cli, TheSameRunTwiceGivesTheSameEventLog) {
    const TempDir dir;
    const fs::path a = dir.File("a.jsonl");
    const fs::path b = dir.File("b.jsonl");
    // The seed is fixed and only the log's file name differs between the two runs, so any
    // difference in the lines comes from the game itself.
    ASSERT_EQ(RunInkling("--headless --frames 60 --seed 5 --events " + a.string()).exitCode, 0);
    ASSERT_EQ(RunInkling("--headless --frames 60 --seed 5 --events " + b.string()).exitCode, 0);
    EXPECT_EQ(ReadLines(a), ReadLines(b));
}

TEST(Cli, BadCommandLinesAndFilesAreRejectedWithAClearMessage) {
    // `message` is a fragment that must occur in the output, not the whole of it.
    struct Case {
        std::string args;
        std::string message;
    };
    const TempDir dir;
    const fs::path badSdk = dir.File("bad-sdk.json");
    // Text where a number is needed.
    std::ofstream(badSdk) << "{\"init_frames\": \"soon\"}";
    const fs::path badAds = dir.File("bad-ads.json");
    std::ofstream(badAds) << R"({"ads": {"ad_rewarded_hint": {"length_seconds": "long"}}})";
    // A content folder whose sequence names a level it does not have, and one whose sound configuration
    // names a clip it does not have.
    const fs::path repository = fs::path(INKLING_SOURCE_DIR) / "content";
    const fs::path badContent = dir.File("content");
    // Holds what is read before the sequence, so that the absent level is the first problem found.
    // The partial folders of this test rely on the order sound, pencils, store, sequence; a change
    // to that order needs changes here.
    fs::create_directories(badContent / "config");
    fs::copy_file(repository / "config/app.json", badContent / "config/app.json");
    fs::copy_file(repository / "config/sound.json", badContent / "config/sound.json");
    fs::copy_file(repository / "config/pencils.json", badContent / "config/pencils.json");
    fs::copy_file(repository / "config/store.json", badContent / "config/store.json");
    fs::copy(repository / "sounds", badContent / "sounds");
    std::ofstream(badContent / "sequence.json") << R"({"levels": ["levels/gone.json"]})";
    // Has neither pencils.json nor store.json, so the clip must be reported before those files are
    // looked for.
    const fs::path quietContent = dir.File("quiet");
    fs::create_directories(quietContent / "config");
    fs::copy_file(repository / "config/app.json", quietContent / "config/app.json");
    fs::copy_file(repository / "sequence.json", quietContent / "sequence.json");
    std::ofstream(quietContent / "config/sound.json") << R"({"winSound": "sounds/gone.ogg"})";
    // One whose pencil skin names a sprite it does not draw.
    const fs::path badPencils = dir.File("pencils");
    // Stops at the pencils: store.json and the sequence are left out because the run should be
    // refused before it needs them.
    fs::create_directories(badPencils / "config");
    fs::copy_file(repository / "config/app.json", badPencils / "config/app.json");
    fs::copy_file(repository / "config/sound.json", badPencils / "config/sound.json");
    fs::copy(repository / "sounds", badPencils / "sounds");
    std::ofstream(badPencils / "config/pencils.json")
        << R"({"pencils": [{"isFree": true, "pencilInGame": "pen"}],
              "sprites": {"pin": {"shapes": [{"kind": "circle", "radius": 0.1, "fill": "#000000"}]}}})";
    // And one whose localization styles name a font file that is not installed.
    const fs::path badFonts = dir.File("fonts");
    // Here the whole content folder is copied and one file overwritten, so everything except the
    // localization styles stays valid.
    fs::copy(repository, badFonts, fs::copy_options::recursive);
    std::ofstream(badFonts / "config/localization.json", std::ios::trunc)
        << R"({"fonts": {"Gone": {"package": "fonts-gone", "regular": "/usr/share/fonts/gone.ttf"}},
              "materials": {"Plain": {}}, "styles": [],
              "default": {"font": "Gone", "header": "Plain", "description": "Plain", "loading": "Plain"}})";
    // One whose store item grants nothing.
    const fs::path badStore = dir.File("store");
    fs::create_directories(badStore / "config");
    // The three files that are read before store.json, each valid, so the item count of 0 below is
    // the first problem found.
    for (const char* file : {"config/app.json", "config/sound.json", "config/pencils.json"})
        fs::copy_file(repository / file, badStore / file);
    fs::copy(repository / "sounds", badStore / "sounds");
    std::ofstream(badStore / "config/store.json")
        << R"({"HintsStore": [{"rewardInStoreType": "hints", "incomeCount": 0}],
              "CoinsStore1": [{"rewardInStoreType": "coins", "incomeCount": 5}],
              "CoinsStore2": [{"rewardInStoreType": "coins", "incomeCount": 5}]})";
    // One whose store host would change the store page's path.
    const fs::path badHost = dir.File("host");
    fs::copy(repository, badHost, fs::copy_options::recursive);
    // The other fields are filled in, so only the host, which carries a path and a query, can be
    // refused.
    std::ofstream(badHost / "config/app.json", std::ios::trunc)
        << R"({"sdk_app_key": "k", "application_id": "a.b", "ping_address": "127.0.0.1",
              "store_host": "store.example.com/evil?x="})";
    // An option at the end of the line has no value at all, while `--prefs ''` passes an empty one
    // through the shell; the two get different messages.
    const std::vector<Case> cases = {
        {"--headless --frames", "--frames needs a value"},
        {"--headless --frames -3", "--frames needs a positive whole number"},
        {"--headless --autoplay 0", "--autoplay needs a positive whole number of levels, not '0'"},
        {"--headless --autoplay 2 --script s.json", "--autoplay and --script both drive the pointer"},
        {"--headless --bogus", "unknown option '--bogus'"},
        {"--headless --sdk /nonexistent/sdk.json", "/nonexistent/sdk.json: cannot be read"},
        {"--headless --sdk " + badSdk.string(), "\"init_frames\" must be a whole number"},
        {"--headless --content /nonexistent", "cannot be read"},
        {"--headless --prefs", "--prefs needs a value"},
        {"--headless --prefs ''", "--prefs needs a file path"},
        {"--headless --language Klingon",
         "--language needs a language name such as English or German, not 'Klingon'"},
        {"--headless --ping-address 127.0.0", "--ping-address needs a dotted IPv4 address such as 127.0.0.1"},
        {"--headless --ping-address", "--ping-address needs a value"},
        {"--headless --analytics /nonexistent/dir/a.jsonl", "/nonexistent/dir/a.jsonl: cannot be written"},
        {"--headless --sdk " + badAds.string(),
         "\"ads\".\"ad_rewarded_hint\".\"length_seconds\" must be a number"},
        {"--headless --content " + badContent.string(),
         "sequence.json: /levels/0: 'levels/gone.json': no such file"},
        {"--headless --content " + quietContent.string(),
         "sound.json: \"winSound\": " + (quietContent / "sounds/gone.ogg").string() +
             ": cannot be read as an Ogg Vorbis file"},
        {"--headless --content " + badPencils.string(),
         "pencils.json: /pencils/0/pencilInGame: names the sprite 'pen', which the file does not have"},
        {"--headless --content " + badHost.string(),
         "app.json: \"store_host\" must be a host name such as store.example.com"},
        {"--headless --content " + badFonts.string(),
         "localization.json: /fonts/Gone: /usr/share/fonts/gone.ttf is missing (install fonts-gone)"},
        {"--headless --content " + badStore.string(),
         "store.json: /HintsStore/0/incomeCount: must be a whole number from 1 to 1000000"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunInkling(c.args);
        // Exit code 2 stands for a run refused before it starts. The arguments are printed on
        // failure to tell the cases apart.
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_THAT(r.output, testing::HasSubstr(c.message)) << c.args;
    }
}

TEST(Cli, ABrokenRemoteConfigurationIsOneErrorLineAndTheRunGoesOn) {
    const TempDir dir;
    const fs::path remote = dir.File("remote.json");
    const fs::path analytics = dir.File("analytics.jsonl");
    // 4294967296 is 2 to the power of 32, one more than the largest unsigned 32-bit number. Cut
    // down to 32 bits it would turn into 0, so the range has to be checked before the value is
    // narrowed.
    std::ofstream(remote) << R"({"shop_mode": 4294967296})";
    const RunResult r =
        RunInkling("--headless --frames 30 --language German --ping-address 127.0.0.1 --remote-config " +
                   remote.string() + " --analytics " + analytics.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Compares the complete output, so the valid language, ping address and analytics options must
    // not print anything either.
    EXPECT_EQ(
        r.output,
        remote.string() +
            ": \"shop_mode\" is outside the 32-bit range; the remote configuration keeps its defaults\n");
    EXPECT_TRUE(fs::exists(analytics));
}

TEST(Cli, NumbersNoDoubleHoldsOversizedAndEndlessFilesGetEachFilesDocumentedOutcome) {
    const TempDir dir;
    // Writes a file and returns its path, ready to be put into an argument string. The stream is a
    // temporary, so the text is flushed and the file closed before the path is returned.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir.File(name), std::ios::binary) << text;
        return dir.File(name);
    };
    // A content folder whose file `name` holds `text`; the rest is the game's own.
    int contents = 0;
    // The counter gives every call a folder of its own. The cases are all built before the first
    // run, so a shared folder would hold only the last text written.
    const auto contentWith = [&](const std::string& name, const std::string& text) {
        const fs::path folder = dir.File("content-" + std::to_string(++contents));
        fs::copy(fs::path(INKLING_SOURCE_DIR) / "content", folder, fs::copy_options::recursive);
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder.string();
    };
    // Valid JSON with a string of 2,097,152 characters, so its size is the only reason to refuse
    // it.
    const std::string twoMiB = "{\"x\": \"" + std::string(2u << 20, 'a') + "\"}";
    struct Case {
        std::string args;
        int exitCode;
        std::string message;  // the whole of standard error after "inkling: " for exit code 2
    };
    // 1e999 is well-formed JSON but far above the largest double, about 1.8e308, so it is the
    // conversion that fails and not the syntax.
    const std::string remote = write("remote.json", R"({"pencil_state": 1e999})");
    const std::string bigRemote = write("big-remote.json", twoMiB);
    const std::string sdk = write("sdk.json", R"({"init_frames": 1e999})");
    const std::string script = write("script.json", R"({"steps": [{"wait": 1e999}]})");
    // The part of the JSON library's own message that the expected texts below have in common.
    const std::string overflow = "out_of_range.406] number overflow parsing '1e999'";
    // /dev/zero never ends, so those cases pass only if reading stops at the size limit.
    const std::vector<Case> cases = {
        // The remote configuration is never refused: one line, the defaults, and the game plays.
        {"--remote-config " + remote, 0,
         remote + ": holds a number out of range; the remote configuration keeps its defaults\n"},
        {"--remote-config " + bigRemote, 0,
         bigRemote + ": is larger than 1 MiB; the remote configuration keeps its defaults\n"},
        {"--remote-config /dev/zero", 0,
         "/dev/zero: is larger than 1 MiB; the remote configuration keeps its defaults\n"},
        // Every other file is refused before the run, naming itself and the problem.
        {"--sdk " + sdk, 2, sdk + ": holds a number out of range: [json.exception." + overflow},
        {"--sdk /dev/zero", 2, "/dev/zero: is larger than 1 MiB"},
        {"--script " + script, 2, script + ": holds a number out of range: [json.exception." + overflow},
        {"--script /dev/zero", 2, "/dev/zero: is larger than 16 MiB"},
        {"--content " + contentWith("config/app.json", R"({"sdk_app_key": 1e999})"), 2,
         "app.json: holds a number out of range"},
        {"--content " + contentWith("sequence.json", R"({"levels": [1e999]})"), 2,
         "sequence.json: holds a number out of range"},
        {"--content " + contentWith("strings/English.json", R"({"popup_ok": 1e999})"), 2,
         "English.json: holds a number out of range"},
        {"--content " + contentWith("strings/German.json", twoMiB) + " --language German", 2,
         "German.json: is larger than 1 MiB"},
        // A key or text of the file that holds a line break is named as the file writes it: one line.
        {"--sdk " + write("sdk-key.json", R"({"a\nb": 1})"), 2, R"(unknown field "a\nb")"},
        {"--sdk " + write("sdk-ad.json", R"({"ads": {"x\ny": {"length_seconds": -1}}})"), 2,
         R"("ads"."x\ny"."length_seconds" must be)"},
        {"--script " + write("script-key.json", R"({"steps": [{"wait": 1, "a\nb": 2}]})"), 2,
         R"(unknown field "a\nb")"},
        {"--script " + write("script-until.json", R"({"steps": [{"until": "a\nb", "max_frames": 1}]})"), 2,
         R"("a\nb" is not an event of the hub)"},
        {"--content " + contentWith("strings/English.json", R"({"a\rb": 1})"), 2,
         R"(the text of "a\rb" must be a string)"},
        {"--content " + contentWith("sequence.json", R"({"levels": ["a\u0001b"]})"), 2, R"('a\u0001b')"},
        {"--content " + contentWith("config/store.json", R"({"a\nb": 1})"), 2,
         R"(store.json: unknown field 'a\nb')"},
        {"--content " + contentWith("config/store.json", twoMiB), 2, "store.json: is larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // --print-prefs shows whether the game ran: a started game prints its store, a refused one
        // prints nothing.
        const SplitResult r = RunInklingSplit("--headless --frames 30 --print-prefs --prefs " +
                                              dir.File("p.sqlite3") + " " + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        if (c.exitCode == 0) {
            // An accepted file must give exactly the expected text and no further line.
            EXPECT_EQ(r.err, c.message);
            EXPECT_THAT(r.out, testing::HasSubstr("\"LevelShow\":1")) << "the game started and played";
        } else {
            EXPECT_THAT(r.err, testing::StartsWith("inkling: "));
            EXPECT_THAT(r.err, testing::HasSubstr(c.message));
            // Counts line breaks. This is what the names with `\n` and `\r` are for: printed raw
            // instead of escaped, a line break would split the message.
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
            EXPECT_EQ(r.out, "") << "refused before the run";
        }
    }
}

TEST(Cli, AnOutputThatWouldDestroyAFileTheRunNeedsOrCannotTakeItsLinesIsRefusedBeforeTheRun) {
    const TempDir dir;
    const std::string store = dir.File("p.sqlite3");
    // A real run creates the store first, so there is saved progress that an output file could
    // overwrite.
    ASSERT_EQ(RunInkling("--headless --autoplay 2 --prefs " + store).exitCode, 0);
    const std::string script = dir.File("script.json");
    std::ofstream(script) << R"({"steps": [{"wait": 3}]})";
    const auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // Taken before any case runs and compared after the last one.
    const std::string storeBefore = bytes(store);
    // The same file under another spelling, so comparing the paths as text wouldn't recognise it.
    // The symbolic link below makes the same point.
    const std::string sameStore = dir.path.string() + "/./p.sqlite3";
    const std::string link = dir.File("link.jsonl");
    fs::create_symlink(store, link);
    struct Case {
        std::string args;
        std::string message;
    };
    // /dev/full can be opened but fails every write for lack of space, so opening an output isn't
    // enough to accept it. The `-wal` file is SQLite's write-ahead log beside the store, and
    // overwriting it could lose saved data.
    const std::vector<Case> cases = {
        {"--events " + store, "--events " + store + " is the preferences store: it would be overwritten"},
        {"--analytics " + sameStore, "--analytics " + sameStore + " is the preferences store"},
        {"--events " + link, "is the preferences store"},
        {"--events " + store + "-wal", "is the preferences store's WAL"},
        {"--script " + script + " --events " + script, "is the --script file: it would be overwritten"},
        {"--events " + dir.File("x") + " --analytics " + dir.File("x"), "is also the file of --events"},
        {"--events /dev/full", "/dev/full: cannot be written (No space left on device)"},
        {"--analytics /dev/full", "/dev/full: cannot be written (No space left on device)"},
        {"--audio-log /dev/full", "/dev/full: cannot be written (No space left on device)"},
        {"--audio-log " + store, "--audio-log " + store + " is the preferences store"},
        {"--events " + std::string(INKLING_SOURCE_DIR) + "/content/levels/../sequence.json",
         "is in the content folder"},
        {"--events " + dir.File("no/such/dir/e.jsonl"),
         "e.jsonl: cannot be written (No such file or directory)"},
    };
    // All cases run against the one store, so damage done by any of them shows in the final
    // comparison.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const SplitResult r = RunInklingSplit("--headless --frames 30 --prefs " + store + " " + c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_THAT(r.err, testing::HasSubstr(c.message));
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // Compared inside EXPECT_TRUE, so a failure doesn't print the store's binary content.
    EXPECT_TRUE(bytes(store) == storeBefore) << "the store is untouched";
    EXPECT_EQ(bytes(script), R"({"steps": [{"wait": 3}]})");
    // Devices are not files: both outputs may go to /dev/null.
    EXPECT_EQ(
        RunInkling("--headless --frames 30 --prefs " + store + " --events /dev/null --analytics /dev/null")
            .exitCode,
        0);
}

// The wrapper below receives the game's path as `$0` and its options as `$@`. `exec` then replaces
// bash with the game, which inherits both the size limit and the ignored signal; with the signal
// left at its default, the first write past the limit would kill the process.
TEST(Cli, LinesLostDuringTheRunAreOneLineAndExitCodeOne) {
    const TempDir dir;
    const std::string events = dir.File("events.jsonl");
    const std::string analytics = dir.File("analytics.jsonl");
    // A file-size limit of 4 KiB stands for a disk that fills up (SIGXFSZ ignored: the writes just fail).
    const SplitResult r = RunInklingSplit("--headless --autoplay 10 --prefs " + dir.File("p.sqlite3") +
                                              " --events " + events + " --analytics " + analytics,
                                          "XDG_DATA_HOME=" + DataHome().path.string() +
                                              " bash -c 'trap \"\" XFSZ; ulimit -f 4; exec \"$0\" \"$@\"'");
    // Exit code 1 marks a run that took place but lost output, unlike the 2 of a run refused at
    // the start.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.err, testing::HasSubstr("inkling: " + events +
                                          ": lines could not be written (File too large); the event log is "
                                          "incomplete\n"));
    // The file ends at the limit of 4 * 1024 bytes.
    EXPECT_LE(fs::file_size(events), 4096u);
}

// The exact output of --print-prefs for a new store, keys in alphabetical order and with the final
// line break. Three tests compare against it, so a new key or a changed default has to be entered
// here.
constexpr const char* kFreshDefaults =
    R"({"Lap":0,"Level":0,"LevelShow":1,"Music":1,"Pencil":0,"SavedFreePencils":"0 1","SavedLength":0,)"
    R"("SavedSequence":"","Sound":1,"Vibration":1})"
    "\n";

TEST(Cli, PrintPrefsPrintsTheStoreAsOneJsonObjectOnStandardOutputAndNothingElseDoes) {
    const TempDir dir;
    const std::string store = dir.File("p.sqlite3");
    // The store file doesn't exist yet, so each value printed was put there by this run.
    const SplitResult fresh = RunInklingSplit("--headless --prefs " + store + " --frames 60 --print-prefs");
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_EQ(fresh.out, kFreshDefaults) << "start-up stores the default of every absent key";
    EXPECT_EQ(fresh.err, "");

    {
        // Edits the store between two runs; the block ends before the next run, so the changes are
        // made and the object is gone by then.
        engine::CapturingErrorLog log;
        engine::SqlitePreferences prefs(store, log);
        prefs.SetInt("Level", 7);
        prefs.SetInt("HintsCountKey", 3);
        // The quotes inside the value check the escaping: the output must show them as `\"1\"`.
        prefs.SetString("SavedFreePencils", "0 \"1\" 2");
        // Start-up clears a saved sequence while the built-in one is in use.
        prefs.SetString("SavedSequence", "3 1 2");
    }
    // HintsCountKey appears only now, because start-up gives it no default. The other edited
    // values must survive start-up, except the sequence, which is cleared.
    const SplitResult again = RunInklingSplit("--headless --prefs " + store + " --frames 10 --print-prefs");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(
        again.out,
        R"({"HintsCountKey":3,"Lap":0,"Level":7,"LevelShow":1,"Music":1,"Pencil":0,"SavedFreePencils":"0 \"1\" 2",)"
        R"("SavedLength":0,"SavedSequence":"","Sound":1,"Vibration":1})"
        "\n");

    // The same store without --print-prefs: standard output stays empty.
    const SplitResult quiet = RunInklingSplit("--headless --prefs " + store + " --frames 10");
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.out, "");
}

TEST(Cli, TheStoreLivesInTheUsersDataDirectoryUnlessPrefsNamesAnother) {
    struct Case {
        std::string env;
        std::string args;
        std::string expected;  // relative to the test's folder
    };
    const TempDir dir;
    const std::string d = dir.path.string();
    // In order: XDG_DATA_HOME wins over HOME, HOME serves when the other is unset, and --prefs
    // wins over both.
    const std::vector<Case> cases = {
        {"XDG_DATA_HOME=" + d + "/xdg HOME=" + d + "/home", "", "xdg/inkling/prefs.sqlite3"},
        {"env -u XDG_DATA_HOME HOME=" + d + "/home", "", "home/.local/share/inkling/prefs.sqlite3"},
        {"XDG_DATA_HOME=" + d + "/xdg HOME=" + d + "/home", "--prefs " + d + "/given/p.sqlite3",
         "given/p.sqlite3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env + " " + c.args);
        // Clears what the previous case created, so the count below finds only this case's store.
        // It also means the game has to create the folders itself.
        fs::remove_all(dir.path / "xdg");
        fs::remove_all(dir.path / "home");
        fs::remove_all(dir.path / "given");
        // Passing the case's environment replaces the shared data folder, so the game's own choice
        // of place is what gets tested.
        const SplitResult r = RunInklingSplit("--headless --frames 5 --print-prefs " + c.args, c.env);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, kFreshDefaults);
        EXPECT_TRUE(fs::is_regular_file(dir.path / c.expected));
        size_t stores = 0;
        // Searches the whole test folder, so a second store in an unexpected place is noticed. A
        // side file such as `prefs.sqlite3-wal` has another extension and isn't counted.
        for (const auto& e : fs::recursive_directory_iterator(dir.path))
            stores += e.path().extension() == ".sqlite3";
        EXPECT_EQ(stores, 1u) << "one store, where expected";
    }
}

TEST(Cli, ADamagedStoreIsMovedAsideWithOneErrorLineAndTheGameStartsFromTheDefaults) {
    const TempDir dir;
    const std::string store = dir.File("p.sqlite3");
    // The content doesn't begin with the header of an SQLite file, so the store exists but can't
    // be opened as a database.
    std::ofstream(store, std::ios::binary) << std::string(3000, '\x5a') << "not a database";
    const SplitResult r = RunInklingSplit("--headless --prefs " + store + " --frames 60 --print-prefs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kFreshDefaults);
    // Built from ordinary and raw strings, so the brackets are escaped in two ways. The reason in
    // brackets may be any text without a line break, and the new name ends in a date of eight
    // digits and a time of six.
    const std::regex line("preferences: " + store +
                          " is not a valid preferences store \\(.*\\); moved it to " + store +
                          R"(\.damaged-[0-9]{8}-[0-9]{6}Z and started from the defaults\n)");
    // regex_match has to cover all of standard error, so a second line would fail.
    EXPECT_TRUE(std::regex_match(r.err, line)) << r.err;
    // The damaged file has been moved away, so a file at this path is the new store.
    EXPECT_TRUE(fs::is_regular_file(store));
}

}  // namespace
