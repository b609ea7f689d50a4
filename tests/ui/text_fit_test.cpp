// Every screen in every language: each text laid out as the desktop draws it must fit its box, have a
// glyph for every character, stay on the screen, and keep clear of the texts and buttons shown with it.
// The boxes measured are the laid-out text blocks (engine/text/text_layout.h), not pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/game_under_test.h"
#include "core/data_manager.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"
#include "platform/ui.h"

namespace {

constexpr engine::SystemLanguage kLanguages[] = {
    engine::SystemLanguage::English,
    engine::SystemLanguage::Russian,
    engine::SystemLanguage::German,
    engine::SystemLanguage::French,
    engine::SystemLanguage::Spanish,
    engine::SystemLanguage::Italian,
    engine::SystemLanguage::Portuguese,
    engine::SystemLanguage::Japanese,
    engine::SystemLanguage::ChineseSimplified,
    engine::SystemLanguage::ChineseTraditional,
    engine::SystemLanguage::Korean,
};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // Touching edges are not an overlap; a pixel's worth of rounding is not either.
    constexpr float kSlack = 1.f;
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
           b.y + kSlack < a.y + a.height;
}

bool IsAncestor(const engine::SceneObject& ancestor, const engine::SceneObject& object) {
    for (const engine::SceneObject* o = &object; o; o = o->Parent()) {
        if (o == &ancestor) return true;
    }
    return false;
}

/// The part of a screen shown as one: the outermost panel under the canvas that covers the whole canvas
/// with a fade group of its own (a pop-up, a store panel), else the canvas. Two such panels of one canvas
/// are alternatives, never shown together, so their elements are not compared.
const engine::SceneObject* ShownTogether(const engine::SceneObject& object) {
    const engine::SceneObject* part = nullptr;
    for (const engine::SceneObject* o = &object; o; o = o->Parent()) {
        if (o->GetComponent<engine::Canvas>()) return part ? part : o;
        const auto* rect = o->GetComponent<engine::RectTransform>();
        const auto* canvas = rect ? rect->GetCanvas() : nullptr;
        if (o->GetComponent<engine::FadeGroup>() && canvas) {
            const engine::Rect r = rect->CanvasRect();
            const engine::Rect whole = canvas->CanvasSize();
            if (r.width >= whole.width && r.height >= whole.height) part = o;
        }
    }
    return part;
}

std::string PathOf(const engine::SceneObject& object) {
    std::string path = object.Name();
    for (const engine::SceneObject* o = object.Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

struct Measured {
    const engine::Text* text;
    engine::Rect block;  // the laid-out lines, where the renderer puts them
};

/// The problems of the texts now in the world's scenes.
std::vector<std::string> TextProblems(engine::World& world, engine::FontLibrary& fonts) {
    std::vector<std::string> problems;
    std::vector<Measured> texts;
    std::vector<const engine::Button*> buttons;
    for (const auto& scene : world.Scenes()) {
        for (const auto& root : scene->Roots()) {
            if (root->IsDestroyPending()) continue;
            for (const engine::Button* button : root->GetComponentsInChildren<engine::Button>())
                buttons.push_back(button);
            for (const engine::Text* text :
                 root->GetComponentsInChildren<engine::Text>(/*includeInactive=*/true)) {
                if (text->text.empty()) continue;
                const auto* rect = text->Owner().GetComponent<engine::RectTransform>();
                const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
                if (!canvas) continue;
                const engine::Rect box = rect->ScreenRect();
                const engine::TextLayout layout =
                    engine::LayOutText(fonts, engine::RequestFor(*text, box.width, box.height,
                                                                 canvas->ScaleFactor(), RepositoryContent()));
                const std::string where = PathOf(text->Owner()) + " \"" + text->text + "\"";
                if (!layout.drawable) {
                    problems.push_back(where + ": no font can draw it");
                    continue;
                }
                if (!layout.fits)
                    problems.push_back(where + ": " + std::to_string(layout.width) + "x" +
                                       std::to_string(layout.height) +
                                       " px at its smallest size, in a box of " +
                                       std::to_string(static_cast<int>(box.width)) + "x" +
                                       std::to_string(static_cast<int>(box.height)));
                if (!layout.missingGlyphs.empty())
                    problems.push_back(where + ": its face lacks some of its characters");
                const float w = static_cast<float>(layout.width);
                const float h = static_cast<float>(layout.height);
                float x = box.x + (box.width - w) * 0.5f;
                if (text->alignment == engine::TextAlignment::Left) x = box.x;
                if (text->alignment == engine::TextAlignment::Right) x = box.x + box.width - w;
                const engine::Rect block{x, box.y + (box.height - h) * 0.5f, w, h};
                if (block.x < 0.f || block.y < 0.f || block.x + w > static_cast<float>(world.ScreenWidth()) ||
                    block.y + h > static_cast<float>(world.ScreenHeight()))
                    problems.push_back(where + ": leaves the screen");
                if (text->Owner().ActiveInHierarchy()) texts.push_back({text, block});
            }
        }
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        const engine::SceneObject& a = texts[i].text->Owner();
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const engine::SceneObject& b = texts[j].text->Owner();
            if (ShownTogether(a) == ShownTogether(b) && Overlap(texts[i].block, texts[j].block))
                problems.push_back(PathOf(a) + " overlaps the text " + PathOf(b));
        }
        for (const engine::Button* button : buttons) {
            const engine::SceneObject& o = button->Owner();
            if (IsAncestor(o, a) || ShownTogether(o) != ShownTogether(a)) continue;
            const auto* rect = o.GetComponent<engine::RectTransform>();
            if (!rect) continue;
            // A button the whole text lies on is its ground (a backdrop that closes a menu when pressed).
            const engine::Rect ground = rect->ScreenRect();
            const engine::Rect box = a.GetComponent<engine::RectTransform>()->ScreenRect();
            if (ground.x <= box.x && ground.y <= box.y && ground.x + ground.width >= box.x + box.width &&
                ground.y + ground.height >= box.y + box.height)
                continue;
            if (Overlap(texts[i].block, ground))
                problems.push_back(PathOf(a) + " overlaps the button " + PathOf(o));
        }
    }
    return problems;
}

GameUnderTestOptions In(engine::SystemLanguage language) {
    GameUnderTestOptions o;
    o.sdk.language = language;
    o.boot = false;
    return o;
}

void Expect(const std::vector<std::string>& problems, const std::string& when) {
    for (const std::string& p : problems) ADD_FAILURE() << when << ": " << p;
}

TEST(TextFit, EveryScreenInEveryLanguageFitsAndKeepsClearOfItsNeighbours) {
    engine::FontLibrary fonts;
    ASSERT_TRUE(fonts.Started());
    for (const engine::SystemLanguage language : kLanguages) {
        const std::string name(engine::SystemLanguageName(language));
        {
            // A new player: the loading overlay, then the screens of a level, and the rating pop-up that
            // the finish of level 2 creates.
            GameUnderTest t(In(language));
            t.Boot();
            t.RunFrames(1);
            Expect(TextProblems(t.world(), fonts), name + ", loading");
            ASSERT_TRUE(t.RunUntilLevelStarted(1));
            for (int level = 1; level <= 2; ++level) {
                t.Level().OnLevelWon.Raise();
                t.RunUntil([&] { return t.game().Levels().HasLevelToInstantiate(); }, 120);
                t.Level().FinishLevel();
            }
            t.RunFrames(2);
            Expect(TextProblems(t.world(), fonts), name + ", level 3");
        }
        {
            // The widest caption and debug number: the last level, with the debug panel shown.
            GameUnderTest t(In(language));
            t.prefs.SetInt(DataManager::LevelKey, 99);
            t.prefs.SetInt(DataManager::LevelShowKey, 100);
            t.Boot();
            ASSERT_TRUE(t.RunUntilLevelStarted(1));
            t.game().Events().debugEvents->OnDebugClicked.Raise(true);
            t.RunFrames(2);
            Expect(TextProblems(t.world(), fonts), name + ", level 100");
        }
    }
}

// A text that is too long for its box, and one that runs into a button, are caught.
TEST(TextFit, ATextTooLongOrOverAButtonIsReported) {
    GameUnderTest t(In(engine::SystemLanguage::German));
    engine::FontLibrary fonts;
    t.Boot();
    ASSERT_TRUE(t.RunUntilLevelStarted(1));
    t.RunFrames(12);
    ASSERT_TRUE(TextProblems(t.world(), fonts).empty());
    engine::Text& caption = *t.scene().Find("LevelHud/TopBar/LevelCaption")->GetComponent<engine::Text>();
    caption.text = "Donaudampfschifffahrtsgesellschaftskapitänsmütze 100";
    const std::vector<std::string> problems = TextProblems(t.world(), fonts);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find("at its smallest size"), std::string::npos) << problems[0];

    caption.text = "Level 7";
    auto& rect = *caption.Owner().GetComponent<engine::RectTransform>();
    rect.sizeDelta.x += 400.f;  // wide enough to reach under the hint button
    caption.text = "Ein sehr langer Titel 7";
    bool overButton = false;
    for (const std::string& p : TextProblems(t.world(), fonts))
        overButton |= p.find("overlaps the button") != std::string::npos;
    EXPECT_TRUE(overButton);
}

// An id a translation lacks would read in English in the middle of another language.
TEST(TextFit, EveryTableHasEveryTextOfTheEnglishOne) {
    const auto read = [](const std::string& language) {
        std::ifstream in(RepositoryContent() + "/strings/" + language + ".json");
        return nlohmann::json::parse(in);
    };
    const nlohmann::json english = read("English");
    for (const engine::SystemLanguage language : kLanguages) {
        if (language == engine::SystemLanguage::English) continue;
        const std::string name(engine::SystemLanguageName(language));
        const nlohmann::json table = read(name);
        for (const auto& [id, text] : english.items()) {
            EXPECT_TRUE(table.contains(id)) << name << " lacks " << id;
            if (table.contains(id)) {
                EXPECT_FALSE(table[id].get<std::string>().empty()) << name << ": " << id;
            }
        }
    }
}

}  // namespace
