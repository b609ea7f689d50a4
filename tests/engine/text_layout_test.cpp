// Lines and sizes of texts: where a text may break, and how it is fitted into its box with the real fonts.
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/font_library.h"
#include "engine/text/line_breaking.h"
#include "engine/text/utf8.h"
#include "platform/ui.h"

namespace {

std::vector<uint32_t> Codepoints(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) out.push_back(engine::NextCodepoint(s, i));
    return out;
}

// Every code point ten pixels wide, spaces too: widths are counts of characters.
int TenPerCharacter(std::string_view run) {
    return 10 * static_cast<int>(Codepoints(run).size());
}

TEST(LineBreaking, BreaksWhereEachScriptAllowsAndNowhereElse) {
    struct Case {
        const char* text;
        int chars;  // the line's width in characters
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Latin: at spaces, which take no room at the end of a line.
        {"Check your internet connection", 10, {"Check your", "internet", "connection"}},
        {"Rate", 10, {"Rate"}},
        // French keeps "?" with its word through the narrow no-break space.
        {"Vous aimez Inkling\u202f?", 18, {"Vous aimez", "Inkling\u202f?"}},
        // After a hyphen that follows a letter; a word longer than the line splits between characters.
        {"Gratis-Tipps", 8, {"Gratis-", "Tipps"}},
        {"Bildschirmeinstellungen", 10, {"Bildschirm", "einstellun", "gen"}},
        // Korean goes word by word.
        {"다시 시도해 주세요.", 5, {"다시", "시도해", "주세요."}},
        // Japanese breaks between characters, but never before 、 。 small kana or ー, nor after 「.
        {"もう一度お試しください。", 6, {"もう一度お試", "しください。"}},
        {"インターネット", 3, {"イン", "ター", "ネット"}},
        {"押して「次へ」", 4, {"押して", "「次へ」"}},
        // Chinese with a Latin name and full-width punctuation.
        {"喜欢 Inkling 吗？", 8, {"喜欢", "Inkling", "吗？"}},
        // Line breaks always break, and two in a row leave an empty line.
        {"a\n\nb", 10, {"a", "", "b"}},
        {"", 10, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::BreakLines(c.text, c.chars * 10, TenPerCharacter), c.lines) << c.text;
    }
}

TEST(LineBreaking, JapaneseLinesKeepTheLineStartRulesAtEveryWidth) {
    const std::string text = "インターネット接続を確認して、もう一度お試しください。動画がありません！";
    const std::vector<uint32_t> forbiddenStarts = Codepoints("、。！？ッャュョー」");
    for (int chars = 2; chars <= 20; ++chars) {
        std::string joined;
        for (const std::string& line : engine::BreakLines(text, chars * 10, TenPerCharacter)) {
            EXPECT_LE(TenPerCharacter(line), chars * 10) << line;
            ASSERT_FALSE(line.empty());
            const uint32_t first = Codepoints(line).front();
            EXPECT_EQ(std::count(forbiddenStarts.begin(), forbiddenStarts.end(), first), 0)
                << "width " << chars << ": " << line;
            joined += line;
        }
        EXPECT_EQ(joined, text) << "nothing lost or doubled at width " << chars;
    }
}

class TextLayoutTest : public ::testing::Test {
protected:
    engine::FontLibrary fonts;

    engine::TextLayoutRequest Request(std::string text, int px, int minPx, int w, int h, bool bold = false) {
        engine::TextLayoutRequest r;
        r.text = std::move(text);
        r.face = r.fallback = engine::DefaultFontFace(r.text, bold);
        r.pixelSize = px;
        r.minPixelSize = minPx;
        r.boxWidth = w;
        r.boxHeight = h;
        return r;
    }
};

TEST_F(TextLayoutTest, ATextWrapsAtItsOwnSizeWhenTheLinesFitTheBox) {
    ASSERT_TRUE(fonts.Started());
    const engine::TextLayout layout = engine::LayOutText(
        fonts, Request("インターネット接続を確認して、もう一度お試しください。", 36, 25, 540, 200));
    EXPECT_TRUE(layout.fits);
    EXPECT_EQ(layout.pixelSize, 36);
    EXPECT_GE(layout.lines.size(), 2u);
    EXPECT_LE(layout.width, 540);
    EXPECT_LE(layout.height, 200);
    EXPECT_TRUE(layout.missingGlyphs.empty());
}

TEST_F(TextLayoutTest, ATextTooBigForItsBoxShrinksJustEnoughButNotBelowItsMinimum) {
    const std::string german = "Prüfe deine Internetverbindung und versuche es noch einmal.";
    // Two lines of 90 pixels' height leave no room at 48 px: it shrinks until the block fits.
    const engine::TextLayout shrunk = engine::LayOutText(fonts, Request(german, 48, 30, 540, 130));
    EXPECT_TRUE(shrunk.fits);
    EXPECT_LT(shrunk.pixelSize, 48);
    EXPECT_GE(shrunk.pixelSize, 30);
    EXPECT_LE(shrunk.height, 130);
    // One pixel larger would not have fitted.
    const engine::TextLayout larger =
        engine::LayOutText(fonts, Request(german, shrunk.pixelSize + 1, shrunk.pixelSize + 1, 540, 130));
    EXPECT_FALSE(larger.fits);

    // A box it cannot fit at its minimum: laid out at the minimum and marked.
    const engine::TextLayout overflow = engine::LayOutText(fonts, Request(german, 48, 30, 300, 60));
    EXPECT_FALSE(overflow.fits);
    EXPECT_EQ(overflow.pixelSize, 30);
    EXPECT_GT(overflow.height, 60);
}

TEST_F(TextLayoutTest, AFaceWithoutTheTextsCharactersGivesWayToOneThatHasThem) {
    // DejaVu Sans has no Hangul; the default face for the text (Noto Sans CJK) does.
    engine::TextLayoutRequest korean = Request("다시 시도해 주세요", 40, 28, 600, 100);
    korean.face = engine::DefaultFontFace("Latin", false);
    const engine::TextLayout fallen = engine::LayOutText(fonts, korean);
    EXPECT_TRUE(fallen.fellBack);
    EXPECT_EQ(fallen.face, korean.fallback);
    EXPECT_TRUE(fallen.missingGlyphs.empty());

    // A character no face has stays missing, and the text's own face draws the rest.
    const engine::TextLayout missing = engine::LayOutText(fonts, Request("Level \uE000", 40, 28, 600, 100));
    EXPECT_FALSE(missing.fellBack);
    EXPECT_EQ(missing.missingGlyphs, std::vector<uint32_t>{0xE000});

    // A face that cannot be opened: the fallback draws.
    engine::TextLayoutRequest broken = Request("Level", 40, 28, 600, 100);
    broken.face = {"/no/such/font.ttf", 0};
    EXPECT_EQ(engine::LayOutText(fonts, broken).face, broken.fallback);
}

TEST_F(TextLayoutTest, AUiTextAsksForItsSizesInPixelsAndItsMaterialsCut) {
    engine::Text text;
    text.text = "Weiter";
    text.fontSize = 56.f;
    text.material.bold = true;
    const engine::TextLayoutRequest r = engine::RequestFor(text, 380.f, 130.f, 1.5f, "/content");
    EXPECT_EQ(r.pixelSize, 84);
    EXPECT_EQ(r.minPixelSize, 59);  // 70% of 56 is 39.2 units
    EXPECT_EQ(r.boxWidth, 380);
    EXPECT_NE(r.face.path.find("Bold"), std::string::npos);

    text.fontSize = 30.f;
    EXPECT_FLOAT_EQ(text.MinFontSize(), 24.f) << "not under 24 units";
    text.fontSize = 20.f;
    EXPECT_FLOAT_EQ(text.MinFontSize(), 20.f) << "a small text does not shrink";
    text.minFontSize = 12.f;
    EXPECT_FLOAT_EQ(text.MinFontSize(), 12.f);
}

}  // namespace
