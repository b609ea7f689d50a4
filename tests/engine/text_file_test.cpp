// Whole-file reads with a cap: what the readers of the content folder and of automation stand on.
#include "engine/core/text_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/temp_store.h"
#include "engine/core/json_text.h"

namespace {

using Status = engine::TextFileRead::Status;

TEST(TextFile, AFileUpToItsCapReadsWholeAndAnythingLargerOrEndlessIsRefused) {
    const TempDir dir;
    const std::string atCap = dir.File("at-cap");
    const std::string overCap = dir.File("over-cap");
    // 1000 + 2 = 1002 bytes, exactly the cap used below. The NUL and 0xff show that bytes come
    // back untouched; the explicit length 2 is needed because the literal would otherwise end at
    // its NUL. The unnamed stream closes at the end of the statement, so the file is complete
    // before it is read.
    std::ofstream(atCap, std::ios::binary) << std::string(1000, 'x') << std::string("\0\xff", 2);
    // One byte over the cap, the smallest file that must be refused.
    std::ofstream(overCap, std::ios::binary) << std::string(1003, 'y');
    struct Case {
        std::string path;
        Status status;
        std::string problem;
    };
    const Case cases[] = {
        {atCap, Status::Ok, ""},
        {overCap, Status::TooLarge, "is larger than 1002 bytes"},
        {"/dev/zero", Status::TooLarge, "is larger than 1002 bytes"},  // never ends: the cap ends the read
        {dir.File("missing"), Status::CannotOpen, "cannot be read"},
        {dir.path.string(), Status::ReadFailed, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Filled beforehand so that the failing cases prove the read empties the text instead of
        // leaving old content behind.
        std::string text = "left over";
        const engine::TextFileRead read = engine::ReadTextFile(c.path, text, 1002);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.Problem(), c.problem);
        EXPECT_EQ(static_cast<bool>(read), c.status == Status::Ok);
        EXPECT_EQ(text, c.status == Status::Ok ? std::string(1000, 'x') + std::string("\0\xff", 2) : "");
    }
    EXPECT_EQ(engine::ByteSizeText(1u << 20), "1 MiB");
    EXPECT_EQ(engine::ByteSizeText(16u << 20), "16 MiB");
    EXPECT_EQ(engine::ByteSizeText(64u << 10), "64 KiB");
}

TEST(JsonText, TextThatIsNotJsonAndNumbersNoDoubleHoldsAreProblemsNotExceptions) {
    // 1e999 and -1e400 are well-formed JSON but overflow a double, so they get their own summary;
    // a lone 0xff byte is not UTF-8 and counts as invalid JSON.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not valid JSON"},
        {"", "not valid JSON"},
        {"{\"a\": 1e999}", "holds a number out of range"},
        {"[-1e400]", "holds a number out of range"},
        {"\"\xff\"", "not valid JSON"},
    };
    for (const auto& [text, summary] : cases) {
        // Starts as 5 so that the null check below shows a failed parse resets the document.
        nlohmann::json doc = 5;
        const auto problem = engine::ParseJsonText(text, doc);
        ASSERT_TRUE(problem) << text;
        EXPECT_EQ(problem->summary, summary) << text;
        EXPECT_FALSE(problem->detail.empty());
        EXPECT_TRUE(doc.is_null());
    }
    nlohmann::json doc;
    // Only overflow is a problem: 1e-400 is too small for a double, yet the text is accepted.
    EXPECT_FALSE(engine::ParseJsonText("{\"a\": [1e308, 1e-400]}", doc));
    EXPECT_EQ(doc["a"][0].get<double>(), 1e308);
}

}  // namespace
