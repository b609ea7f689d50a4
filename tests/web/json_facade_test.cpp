// The browser build's stand-in for the DOM JSON parser against the library itself: every JSON file of the
// content folder reads to the same tree (types, numbers to the bit, texts, key order), and the texts the
// library refuses are refused.
#include <gtest/gtest.h>
#include <simdjson.h>

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The stand-in in a namespace of its own, so both can be compared here; its standard headers are all
// included above, so none is opened inside the namespace.
namespace facade {
#include "json/simdjson.h"
}

namespace {

using Real = simdjson::dom::element;
using Fake = facade::simdjson::dom::element;
using RealType = simdjson::dom::element_type;

// Walks both trees in step and recurses into arrays and objects; where grows into a path to the
// value, so the second element of the first array in [[1,2]] ends in /0/1. A failed ASSERT returns
// from the current call only, so the enclosing levels go on to their next elements.
void ExpectSame(Real real, Fake fake, const std::string& where) {
    // The two enums are different types, so they are compared through their character values. This
    // has to come first and be fatal: the switch goes by the library's type alone, and
    // value_unsafe() below is read without an error check.
    ASSERT_EQ(static_cast<char>(real.type()), static_cast<char>(fake.type())) << where;
    switch (real.type()) {
        case RealType::INT64:
            EXPECT_EQ(int64_t(real.get_int64()), fake.get_int64().value_unsafe()) << where;
            break;
        case RealType::UINT64:
            EXPECT_EQ(uint64_t(real.get_uint64()), fake.get_uint64().value_unsafe()) << where;
            break;
        case RealType::DOUBLE: {
            const double a = real.get_double();
            const double b = fake.get_double().value_unsafe();
            // Compares the bytes, since == would let 0.0 pass for -0.0.
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << where << ": " << a << " vs " << b;
            break;
        }
        case RealType::STRING:
            EXPECT_EQ(std::string_view(real.get_string()), fake.get_string().value_unsafe()) << where;
            break;
        case RealType::BOOL:
            EXPECT_EQ(bool(real.get_bool()), fake.get_bool().value_unsafe()) << where;
            break;
        // Null carries no value, so the type check above has already settled it.
        case RealType::NULL_VALUE:
            break;
        case RealType::ARRAY: {
            const simdjson::dom::array a = real.get_array();
            facade::simdjson::dom::array b;
            ASSERT_EQ(fake.get_array().get(b), facade::simdjson::SUCCESS);
            // The loop tests only the library's iterator for its end, so unequal sizes must stop
            // here, before the other iterator can run past its own.
            ASSERT_EQ(a.size(), b.size()) << where;
            auto it = b.begin();
            size_t i = 0;
            for (Real e : a) {
                ExpectSame(e, *it, where + "/" + std::to_string(i++));
                ++it;
            }
            break;
        }
        case RealType::OBJECT: {
            const simdjson::dom::object a = real.get_object();
            facade::simdjson::dom::object b;
            ASSERT_EQ(fake.get_object().get(b), facade::simdjson::SUCCESS);
            ASSERT_EQ(a.size(), b.size()) << where;
            auto it = b.begin();
            // Members are paired by position, not looked up by name, which is what makes a
            // difference in key order fail.
            for (auto [key, value] : a) {
                const auto pair = *it;
                ASSERT_EQ(key, pair.key) << where;
                ExpectSame(value, pair.value, where + "/" + std::string(key));
                // The lookup by name is a second way to a member, so each key must be found that
                // way too. Only its success is checked; the value was compared through the
                // iterator above.
                Fake byKey;
                ASSERT_EQ(b.at_key(key).get(byKey), facade::simdjson::SUCCESS) << where << "/" << key;
                ++it;
            }
            break;
        }
    }
}

TEST(JsonFacade, EveryContentFileReadsToTheLibrarysTree) {
    const std::filesystem::path content = std::filesystem::path(INKLING_SOURCE_DIR) / "content";
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".json") continue;
        // Binary mode keeps the bytes as they are on disk, with no translation of line ends before
        // the parsers see them.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string body = text.str();
        // Elements point into memory their parser owns, so both parsers are declared ahead of the
        // elements and live until the comparison is done.
        simdjson::dom::parser realParser;
        facade::simdjson::dom::parser fakeParser;
        Real real;
        Fake fake;
        ASSERT_EQ(realParser.parse(body).get(real), simdjson::SUCCESS) << entry.path();
        ASSERT_EQ(fakeParser.parse(body.data(), body.size()).get(fake), facade::simdjson::SUCCESS)
            << entry.path();
        ExpectSame(real, fake, entry.path().filename().string());
        ++files;
    }
    // A folder with few or no JSON files would otherwise pass with next to nothing compared.
    EXPECT_GT(files, 100u);
}

TEST(JsonFacade, EdgeTextsReadAsTheLibraryReadsThemOrAreRefusedAsItRefusesThem) {
    // Several texts sit on either side of a limit: 9223372036854775807 is the largest signed
    // value, one more needs the unsigned type, and 18446744073709551616 is one past the largest
    // unsigned value.
    const std::vector<std::string> texts = {
        // read
        "0", "-0", "-9223372036854775808", "9223372036854775807", "9223372036854775808",
        "18446744073709551615", "1.5", "-2.25e-3", "1E2", "0.1", "2.2250738585072014e-308",
        "1.7976931348623157e308", "4.9e-324", "\"\\u00e9\\ud83d\\ude00\\n\\/\"", "\"caf\xc3\xa9\"",
        "[1,[2,[3,{}]],[]]", "{\"a\":1,\"b\":[true,false,null]}", "  \t\n{ }  ",
        // refused
        "", "   ", "18446744073709551616", "-9223372036854775809", "1e400", "01", "1.", ".5", "-", "+1",
        "[1,]", "{\"a\":1,}", "{\"a\" 1}", "[1 2]", "tru", "nul", "falsey", "\"abc", "\"\\x\"", "\"\\ud800\"",
        "\"\xff\"", "\"\xc0\xaf\"", "\"a\tb\"", "[1]]", "{} {}", "{1:2}"};
    for (const std::string& text : texts) {
        simdjson::dom::parser realParser;
        facade::simdjson::dom::parser fakeParser;
        Real real;
        Fake fake;
        // The library's verdict is the expected one; the grouping of the list into read and
        // refused is for the reader and is not itself asserted.
        const bool realOk = realParser.parse(text).get(real) == simdjson::SUCCESS;
        const bool fakeOk = fakeParser.parse(text.data(), text.size()).get(fake) == facade::simdjson::SUCCESS;
        ASSERT_EQ(realOk, fakeOk) << "'" << text << "'";
        // After a refusal neither element has been set, so there is no tree to compare.
        if (realOk) ExpectSame(real, fake, "'" + text + "'");
    }
}

TEST(JsonFacade, NestingDeeperThanTheParsersLimitIsRefused) {
    facade::simdjson::dom::parser parser;
    // The second argument is the depth limit the two parses below run into: three nested arrays
    // fit, a fourth does not. The number inside them adds no level.
    ASSERT_EQ(parser.allocate(4096, 3), facade::simdjson::SUCCESS);
    Fake root;
    EXPECT_EQ(parser.parse("[[[1]]]", 7).get(root), facade::simdjson::SUCCESS);
    EXPECT_EQ(parser.parse("[[[[1]]]]", 9).get(root), facade::simdjson::DEPTH_ERROR);
}

}  // namespace
