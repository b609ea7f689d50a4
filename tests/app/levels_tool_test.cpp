// inkling-levels as authors and CI run it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/run_command.h"
#include "common/temp_store.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

using RunResult = CommandResult;

// Runs the tool through a shell and returns its exit code and text. The "2>&1" folds the error
// stream into the output, so a test can match a message whichever stream carried it. The arguments
// are pasted in unquoted: a path with a space would split in two, and an empty string runs the
// tool with no arguments at all, which the usage test relies on.
RunResult RunTool(const std::string& args) {
    const std::string command = std::string(INKLING_LEVELS_BINARY) + " " + args + " 2>&1";
    return RunCommand(command);
}

// The sound fixture and a broken copy go through one run, so the test shows that problems are tied
// to the right file as well as found.
TEST(LevelsTool, CheckFailsOnABrokenCopyNamingTheFileAndEachPlace) {
    const fs::path source = fs::path(INKLING_SOURCE_DIR) / "tests" / "levels" / "fixtures" / "cup.json";
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(source));
    doc["root"]["components"][0]["partToDraw"] = "Handel";
    // Assigning through operator[] adds this misspelt key beside the existing ones. The line above
    // differs: there the key is known and its value names something that does not exist. The two
    // edits therefore exercise two separate complaints.
    doc["root"]["children"][0]["children"][0]["components"][0]["sortingOrdr"] = 3;
    const TempDir dir;
    const fs::path broken = dir.File("broken.json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement. A named
    // stream still open at the call below could leave the tool reading a half-written file.
    std::ofstream(broken) << doc.dump(1);

    const RunResult r = RunTool("check " + source.string() + " " + broken.string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_THAT(r.output, HasSubstr(broken.string() +
                                    ": /root/components/0/partToDraw: names 'Handel', which does not exist"));
    EXPECT_THAT(r.output, HasSubstr(broken.string() +
                                    ": /root/children/0/children/0/components/0/sortingOrdr: unknown field"));
    // A problem line starts with the file's path and a colon, so the absence of that prefix shows
    // nothing was reported against the sound file.
    EXPECT_THAT(r.output, testing::Not(HasSubstr(source.string() + ":")));
    EXPECT_THAT(r.output, HasSubstr("checked 2 files: 2 problems in 1 files"));
}

// Both faults here use known fields with values of the right kind. They break rules about how many
// clips a list holds and how two sprites relate, which a look at one field name or reference would
// not find.
TEST(LevelsTool, CheckReportsInvariantsAndSpriteClashesOfABuiltLevel) {
    const fs::path source = fs::path(INKLING_SOURCE_DIR) / "tests" / "levels" / "fixtures" / "cup.json";
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(source));
    doc["root"]["components"][0]["ClipsToChangeWin"] = nlohmann::json::array();
    // Must be a reference: with a plain auto the two edits below would change a copy, and the file
    // written later would still hold the fixture's own rim.
    auto& rim = doc["root"]["children"][0]["children"][1];  // Art/Rim onto Art/Body, same order
    rim["position"] = {0, 0};
    rim["components"][0]["sortingOrder"] = 1;
    const TempDir dir;
    const fs::path broken = dir.File("clash.json");
    std::ofstream(broken) << doc.dump(1);

    const RunResult r = RunTool("check " + broken.string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_THAT(r.output, HasSubstr(broken.string() + ": /root/components/0/ClipsToChangeWin: has 0 clips"));
    // The clash involves two siblings but is expected at the path of the first, Body at index 0,
    // with both names in the text.
    EXPECT_THAT(
        r.output,
        HasSubstr(broken.string() +
                  ": /root/children/0/children/0/components/0: SAME LAYER AND POSITION Body and Rim"));
}

// Parses the file anew on each call, so a case can edit its document freely without the change
// reaching the next case.
nlohmann::json ReadFixture() {
    return nlohmann::json::parse(
        std::ifstream(fs::path(INKLING_SOURCE_DIR) / "tests" / "levels" / "fixtures" / "cup.json"));
}

// Writes the document as the exact text of dump(1), with no newline after it, and returns the path
// with ".json" added to the name. The test that expects an untouched file compares against that
// same text, so a change of indentation here must be made there too.
fs::path WriteTemp(const TempDir& dir, const std::string& name, const nlohmann::json& doc) {
    const fs::path path = dir.File(name + ".json");
    std::ofstream(path) << doc.dump(1);
    return path;
}

// The fixture: a cup whose handle is drawn (1, 1) -> (2, 1) -> (2, -1) -> (1, -1), targets round (2, +-0.6)
// of radius 0.35, true space x 0.7..2.8, y -1.6..1.6 (centre (1.75, 0)).
TEST(LevelsTool, ProveRejectsLevelsTheSolutionDoesNotWinOrATrivialStrokeDoes) {
    // One edit of the fixture and the text expected after the file's path. The edit works in place
    // on a fresh document, so the cases do not depend on their order.
    struct Case {
        std::string name;
        std::function<void(nlohmann::json&)> change;
        std::string message;  // empty: proved
    };
    // Reaches the children of the areas object by position: index 1 holds the targets and index 2
    // the blocks. The written return type matters, since a lambda without it would return a copy
    // and the edits made through it would be lost.
    const auto areas = [](nlohmann::json& d) -> nlohmann::json& {
        return d["root"]["children"][2]["children"];
    };
    const std::vector<Case> cases = {
        {"sound", [](nlohmann::json&) {}, ""},
        {"targets a tap reaches",
         [&](nlohmann::json& d) {
             // The targets' centres lie about 0.65 from (1.75, 0): 0.25 across and 0.6 up or down.
             // The usual radius of 0.35 falls short of that point, while 1.0 covers it from both
             // sides, so a single tap there touches both.
             for (auto& t : areas(d)[1]["children"]) t["components"][0]["radius"] = 1.0;
         },
         "a tap on the centre of the true space (1.75, 0.00) wins"},
        {"targets on the line between the ends",
         [&](nlohmann::json& d) {
             // Both centres move to x 1.0, the line that joins the solution's first and last
             // points, so a stroke straight down passes through them without following the handle.
             areas(d)[1]["children"][0]["position"] = {1.0, 0.6};
             areas(d)[1]["children"][1]["position"] = {1.0, -0.6};
         },
         "a straight line from (1.00, 1.00) to (1.00, -1.00) wins, though the solution is not straight"},
        {"a solution that leaves the true space",
         [](nlohmann::json& d) {
             // The second point moves from x 2 to 3.2, past the right edge at 2.8. The stroke runs
             // along y 1.0, so the place named in the message lies between that edge and the new
             // point.
             d["root"]["components"][0]["solution"][1] = {3.2, 1.0};
         },
         "the solution does not win: it leaves the true space or touches a block near (3.00, 1.00)"},
        {"a solution that misses a target",
         [&](nlohmann::json& d) {
             // The moved target is still inside the true space, but the nearest point of the
             // solution is the corner (2, -1), about 0.58 away and beyond the radius of 0.35. The
             // upper target is untouched, hence 1 of 2.
             areas(d)[1]["children"][1]["position"] = {2.5, -1.3};
         },
         "the solution does not win: it reaches 1 of 2 target areas"},
        {"a block on the way",
         [&](nlohmann::json& d) {
             // The block is both listed by path and added as an object. With radius 0.2 it covers
             // y -0.2..0.2 on the vertical part, while the targets begin at 0.25 above and below,
             // so it stands in the way without overlapping them.
             areas(d)[2]["components"][0]["blockAreas"] = {"Areas/Blocks/Drop"};
             areas(d)[2]["children"] = nlohmann::json::parse(
                 R"([{"name": "Drop", "position": [2.0, 0], "components": [{"type": "CircleCollider2D", "radius": 0.2}]}])");
         },
         "the solution does not win: it leaves the true space or touches a block near (2.00, 0.00)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json doc = ReadFixture();
        c.change(doc);
        const TempDir dir;
        const fs::path file = WriteTemp(dir, "prove", doc);
        const RunResult r = RunTool("prove " + file.string());
        // The untouched fixture has to be proved. Without that case, a tool that rejected
        // everything for some other reason would be harder to tell from one that noticed the
        // edits.
        if (c.message.empty()) {
            EXPECT_EQ(r.exitCode, 0) << r.output;
            EXPECT_THAT(r.output, HasSubstr("proved 1 levels, 0 failed"));
        } else {
            EXPECT_EQ(r.exitCode, 1) << r.output;
            EXPECT_THAT(r.output, HasSubstr(file.string() + ": " + c.message));
        }
    }
}

// Collects the positions of the hint holder's children whose names begin with "Item", in file
// order. Calling rfind with position 0 is a prefix test, so the hand is skipped. Reading as double
// makes a whole number such as 1 equal to 1.0.
std::vector<std::pair<double, double>> ItemPositions(const nlohmann::json& doc) {
    std::vector<std::pair<double, double>> out;
    for (const auto& child : doc["root"]["children"][3]["children"]) {
        if (child["name"].get<std::string>().rfind("Item", 0) == 0) {
            out.emplace_back(child["position"][0].get<double>(), child["position"][1].get<double>());
        }
    }
    return out;
}

TEST(LevelsTool, GenerateHintsSpacesItemsAlongTheSolutionInTheHoldersOwnUnits) {
    using Positions = std::vector<std::pair<double, double>>;
    // Items sit at multiples of the spacing along the path, less the holder's position. With 1.5
    // the distances are 0, 1.5 and 3: the first leg uses 1 of the 1.5, leaving 0.5 down the
    // second, so (2, 0.5), then (2, -1); 4.5 would pass the end. With 2.0 and the holder at (0.5,
    // -1), the world points (1, 1), (2, 0) and (1, -1) become (0.5, 2), (1.5, 1) and (0.5, 0).
    struct Case {
        double spacing;
        std::vector<double> holderAt;
        Positions expected;  // local to the holder
    };
    // The solution is 4 long: a spacing of 1 ends on its last point, 1.5 stops short of it.
    const std::vector<Case> cases = {
        {1.0, {0, 0}, {{1, 1}, {2, 1}, {2, 0}, {2, -1}, {1, -1}}},
        {1.5, {0, 0}, {{1, 1}, {2, 0.5}, {2, -1}}},
        {2.0, {0.5, -1}, {{0.5, 2}, {1.5, 1}, {0.5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        nlohmann::json doc = ReadFixture();
        doc["root"]["components"][0]["DistanceBetweenHintsItems"] = c.spacing;
        doc["root"]["children"][3]["position"] = c.holderAt;
        const TempDir dir;
        const fs::path file = WriteTemp(dir, "hints", doc);
        const RunResult r = RunTool("generate-hints " + file.string());
        ASSERT_EQ(r.exitCode, 0) << r.output;
        // The tool writes its result back into the file it was given, so the same path is read
        // again.
        const nlohmann::json out = nlohmann::json::parse(std::ifstream(file));
        EXPECT_EQ(ItemPositions(out), c.expected);
        EXPECT_TRUE(out["root"]["components"][0]["isHintsGenerated"].get<bool>());
        const auto& holder = out["root"]["children"][3];
        // An assertion that stops the test, because the lines below index into the list and the
        // children and need the items to be there.
        ASSERT_EQ(holder["components"][0]["HintItems"].size(), c.expected.size());
        // Every item is a copy of the first old one, its references moved with it; the hand stays.
        EXPECT_EQ(holder["components"][0]["HintItems"][1], "Hint/Item2");
        EXPECT_EQ(holder["children"][0]["name"], "Hand");
        // The hand is child 0, so child 2 is the second item. Its reference has to name Item2's
        // own Burst; a plain copy would still point into the item it was made from.
        EXPECT_EQ(holder["children"][2]["components"][0]["Particles"], "Hint/Item2/Burst");
        // The rewritten level must still pass the tool's own check, which also covers the
        // references among the new items.
        EXPECT_EQ(RunTool("check " + file.string()).exitCode, 0);

        // Generating again changes nothing.
        std::stringstream before;
        before << std::ifstream(file).rdbuf();
        ASSERT_EQ(RunTool("generate-hints " + file.string()).exitCode, 0);
        std::stringstream after;
        after << std::ifstream(file).rdbuf();
        // Compares the bytes, so it catches items piling up on a second run as well as positions
        // that drift or a change in formatting.
        EXPECT_EQ(before.str(), after.str());
    }
}

TEST(LevelsTool, GenerateHintsLeavesTheFileAloneWhenTheSpacingIsUnusable) {
    // Zero and a negative spacing give no way forward along the path. 0.001 is positive but would
    // put about 4001 items on a path 4 long, so a test for values above zero would not be enough.
    for (const double spacing : {0.0, -1.0, 0.001}) {
        nlohmann::json doc = ReadFixture();
        doc["root"]["components"][0]["DistanceBetweenHintsItems"] = spacing;
        const TempDir dir;
        const fs::path file = WriteTemp(dir, "nohints", doc);
        const std::string original = doc.dump(1);
        const RunResult r = RunTool("generate-hints " + file.string());
        EXPECT_EQ(r.exitCode, 1) << spacing;
        EXPECT_THAT(r.output, HasSubstr("DistanceBetweenHintsItems")) << r.output;
        std::stringstream now;
        now << std::ifstream(file).rdbuf();
        // Comparing text shows the file was not rewritten in another form, which comparing parsed
        // documents would miss.
        EXPECT_EQ(now.str(), original);
    }
}

TEST(LevelsTool, RenderWritesBothPicturesSideBySideWithoutADisplay) {
    const TempDir dir;
    const fs::path png = dir.File("render.png");
    const fs::path fixture = fs::path(INKLING_SOURCE_DIR) / "tests" / "levels" / "fixtures" / "cup.json";
    const RunResult r = RunTool("render " + fixture.string() + " --out " + png.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(png, std::ios::binary);
    // The first 24 bytes of a PNG are enough: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then the width at 16 and the height at 20.
    std::string head(24, '\0');
    in.read(head.data(), 24);
    ASSERT_EQ(head.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // Reads four bytes, highest first, as PNG stores its numbers. The cast to unsigned char is
    // needed where char is signed: the width 1456 is stored as 00 00 05 B0, and B0 taken as
    // negative would set all the higher bits. Done properly it is 5 * 256 + 176.
    const auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(head[at + i]);
        return v;
    };
    EXPECT_EQ(be32(16), 2u * 720u + 16u);  // before | strip | after
    EXPECT_EQ(be32(20), 1280u);
}

// The fixture's steam loops on its own, so the win's clip waits behind it for ever: the frozen fixture
// keeps that mistake, and the sound variant rests the steam until the win.
TEST(LevelsTool, CompareReportsAPartThatLooksDrawnAWinThatShowsNothingAndSpritesInTheHudsBands) {
    // A case may expect several messages. All must appear, in any order, and further output is
    // accepted.
    struct Case {
        std::string name;
        std::function<void(nlohmann::json&)> change;
        std::vector<std::string> messages;  // empty: compared
    };
    const auto art = [](nlohmann::json& d) -> nlohmann::json& {
        return d["root"]["children"][0]["children"];
    };
    // Stops the steam from starting by itself. The faulty cases call this first, so that the
    // fixture's own mistake does not add to theirs; the case that is about that mistake leaves it
    // out.
    const auto rest = [&](nlohmann::json& d) { art(d)[2]["components"][1]["playAutomatically"] = false; };
    const std::vector<Case> cases = {
        {"sound", rest, {}},
        {"a win clip behind a looping one",
         [](nlohmann::json&) {},
         {"the win animates 'Art/Steam' with 'SteamWin', which never plays (it waits behind 'SteamIdle')"}},
        {"a handle already drawn in the picture",
         [&](nlohmann::json& d) {
             rest(d);
             // The same sprite as the handle is put into the picture from the start. The expected
             // text stops after the 9, so any figure beginning with that digit passes.
             art(d).push_back(nlohmann::json::parse(
                 R"({"name": "Ghost", "position": [0.5, 0], "components": [{"type": "SpriteRenderer",
                     "sprite": "handle", "sortingLayer": "Level", "sortingOrder": 0}]})"));
         },
         {"the part looks drawn before the win: 9"}},
        {"a win that shows what already shows",
         [&](nlohmann::json& d) {
             rest(d);
             // Body is already visible, so putting it on the list of objects the win enables has
             // no effect on the picture.
             d["root"]["components"][0]["ObjectsToEnableWin"].push_back("Art/Body");
         },
         {"the win shows 'Art/Body', which changes nothing on the screen"}},
        {"a rim up in the caption band and a body down in the next button's",
         [&](nlohmann::json& d) {
             rest(d);
             // The rim is expected in the caption band both before and after the win, the body in
             // the button's band after it.
             art(d)[1]["position"] = {0, 5.6};
             art(d)[0]["position"] = {0, -4.0};
         },
         {"'Art/Rim' is drawn in the HUD's caption band before the win",
          "'Art/Body' is drawn in the next button's band after the win",
          "'Art/Rim' is drawn in the HUD's caption band after the win"}},
        {"a steam that rises into the caption band after the win",
         [&](nlohmann::json& d) {
             rest(d);
             // The track starts and ends at 2.0 and peaks at 9.0 halfway, so looking only at the
             // clip's first or last moment would miss the rise.
             d["clips"]["SteamWin"]["tracks"][0]["keys"] =
                 nlohmann::json::parse("[[0, 2.0], [0.5, 9.0], [1, 2.0]]");
         },
         {"'Art/Steam' is drawn in the HUD's caption band after the win"}},
        {"a body half off the screen",
         [&](nlohmann::json& d) {
             rest(d);
             art(d)[0]["position"] = {-3.5, 0};
         },
         {"'Art/Body' is drawn off the screen before the win (x -5.54..-2.46"}},
        // Particles are no sprite: where they fly, nothing the win lists is drawn.
        {"a burst the win's lists do not account for",
         [&](nlohmann::json& d) {
             rest(d);
             // The burst is added without touching the win's lists, so the tool can notice it only
             // as a change in the picture that no listed object explains.
             d["root"]["children"][5]["children"].push_back(nlohmann::json::parse(
                 R"({"name": "Confetti", "components": [{"type": "ParticleSystem", "playOnAwake": true,
                     "burstCount": 60, "startLifetime": 3, "startSpeedMin": 1.5, "startSpeedMax": 2.5,
                     "startSize": 0.3, "endSize": 0.3, "startColor": "#292e3d", "endColor": "#292e3d"}]})"));
         },
         {"the win changes the picture where nothing it shows, hides or animates is drawn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json doc = ReadFixture();
        c.change(doc);
        const TempDir dir;
        const fs::path file = WriteTemp(dir, "compare", doc);
        const RunResult r = RunTool("compare " + file.string());
        if (c.messages.empty()) {
            EXPECT_EQ(r.exitCode, 0) << r.output;
            EXPECT_THAT(r.output, HasSubstr("compared 1 levels, 0 failed"));
            continue;
        }
        EXPECT_EQ(r.exitCode, 1) << r.output;
        for (const std::string& m : c.messages) EXPECT_THAT(r.output, HasSubstr(file.string() + ": " + m));
    }
}

TEST(LevelsTool, SheetDrawsEveryLevelOfTheSequenceOrOfTheFilesGiven) {
    const TempDir dir;
    // Returns a picture's width and height from its header alone, so even a large sheet is not
    // decoded.
    const auto size = [](const fs::path& png) {
        std::ifstream in(png, std::ios::binary);
        std::string head(24, '\0');
        in.read(head.data(), 24);
        const auto be32 = [&](size_t at) {
            uint32_t v = 0;
            for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(head[at + i]);
            return v;
        };
        return std::pair{be32(16), be32(20)};
    };
    const fs::path fixture = fs::path(INKLING_SOURCE_DIR) / "tests" / "levels" / "fixtures" / "cup.json";
    const RunResult one = RunTool("sheet " + fixture.string() + " --out " + dir.File("one.png"));
    ASSERT_EQ(one.exitCode, 0) << one.output;
    EXPECT_THAT(one.output, HasSubstr("drew 1 levels"));
    // One cell: both pictures a quarter of 720 x 1280 with a gap of 8 between, a label band of 40 above,
    // a margin of 24 round it.
    EXPECT_EQ(size(dir.File("one.png")),
              (std::pair<uint32_t, uint32_t>{24u + 180u + 8u + 180u + 24u, 24u + 40u + 320u + 24u}));

    const RunResult all = RunTool("sheet --out " + dir.File("all.png"));
    ASSERT_EQ(all.exitCode, 0) << all.output;
    // The expected count comes from the sequence itself, so adding a level to the game does not
    // break this test.
    std::ifstream sequence(fs::path(INKLING_SOURCE_DIR) / "content" / "sequence.json");
    const size_t levels = nlohmann::json::parse(sequence)["levels"].size();
    EXPECT_THAT(all.output, HasSubstr("drew " + std::to_string(levels) + " levels"));
    const auto [w, h] = size(dir.File("all.png"));
    // A lower bound that holds for any number of columns. A cell counted with one margin is 180 +
    // 8 + 180 + 24 = 392 wide and 40 + 320 + 24 = 384 high; outer margins and unfilled cells only
    // add to the area.
    EXPECT_GE(w * h, levels * 392u * 384u) << "a cell for every level";
}

TEST(LevelsTool, AMalformedCommandLineIsAUsageError) {
    // Covers a missing command, missing files, an unknown command and option, a missing --out, and
    // --out given to a command that does not take it. The expected code is 2, where the tests
    // above expect 1 for a faulty level, so CI can tell a wrong call from a bad level.
    for (const std::string args :
         {"", "check", "prove", "compare", "generate-hints", "bogus x.json", "--bogus check x.json",
          "render x.json", "check --out a.png x.json", "sheet"}) {
        const RunResult r = RunTool(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_THAT(r.output, HasSubstr("usage: inkling-levels")) << args;
    }
    // An option given without its value is named as such, not as an unknown option.
    for (const auto& [args, message] : {std::pair{"--content", "--content needs a folder"},
                                        std::pair{"render x.json --out", "--out needs a file"}}) {
        const RunResult r = RunTool(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_THAT(r.output, HasSubstr(message)) << args;
    }
}

}  // namespace
