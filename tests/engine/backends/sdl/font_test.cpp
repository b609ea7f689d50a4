// Which font draws a text.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/text/font_choice.h"
#include "platform/ui.h"

namespace {

TEST(FontChoice, TheDefaultFaceFollowsTheCharactersOfTheText) {
    struct Case {
        const char* text;
        bool cjk;
    };
    // One CJK character among Latin ones is enough, and full-width Latin letters count too;
    // Cyrillic, Greek and empty text stay with the default face.
    const Case cases[] = {{"Level 12", false},    {"Уровень 3", false}, {"Επίπεδο", false},
                          {"レベル 5", true},     {"第 5 关", true},    {"레벨 5", true},
                          {"Mix ミックス", true}, {"", false},          {"ＡＢＣ full-width", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(engine::HasCjkCharacters(c.text), c.cjk) << c.text;
        const engine::FontFace face = engine::ChooseFontFace(engine::FontAsset{}, false, c.text, "/content");
        EXPECT_NE(face.path.find(c.cjk ? "NotoSansCJK" : "DejaVuSans"), std::string::npos) << c.text;
        // The chosen path must exist on disk, so this passes only on a machine that has both
        // fonts.
        EXPECT_TRUE(std::filesystem::exists(face.path)) << face.path;
    }
    // With no file given, "Bold" in the asset's name alone must lead to a bold face.
    EXPECT_NE(engine::ChooseFontFace({"Caption Bold", ""}, false, "Level", "/c").path.find("Bold"),
              std::string::npos);
}

TEST(FontChoice, ANamedFileIsUsedAsGiven) {
    EXPECT_EQ(engine::ChooseFontFace({"Title", "fonts/title.ttf"}, false, "x", "/content").path,
              "/content/fonts/title.ttf");
    // An absolute path stays whole, while the relative one above is joined to the content folder.
    EXPECT_EQ(engine::ChooseFontFace({"Sys", "/usr/share/fonts/x.ttf"}, false, "x", "/content").path,
              "/usr/share/fonts/x.ttf");
}

}  // namespace
