// The template components: TargetArea.Area, the two sprite checks, the invariants, and how a level file's
// values land on the components.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "common/test_world.h"
#include "hints/hint_item.h"
#include "level_test_support.h"
#include "levels/check_sprites_order.h"
#include "levels/hint_holder.h"
#include "levels/level_data.h"
#include "levels/set_layers.h"
#include "levels/target_area.h"
#include "root/template_invariants.h"

namespace {

using json = nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;

// Builds small scenes in a TestWorld, or instantiates the cup.json fixture, and checks what the
// level components, the sprite helpers and the invariant check make of them. Square and AddSprite
// supply renderers with real bounds, and SpritePair puts two of them under one level root for the
// order check. The fixture tests pass the JSON, edited where a case needs it, through ParseLevel.
// Errors of the file stop there and yield no level, while broken invariants show only once the
// parsed level is instantiated and given to CheckTemplateInvariants.
engine::SpritePtr Square() {
    auto s = std::make_shared<engine::Sprite>();
    engine::VectorShape shape;
    shape.kind = engine::VectorShape::Kind::Rectangle;
    // Unequal sides make a swap of width and height visible where sizes are compared.
    shape.size = {1.f, 2.f};
    shape.fill = engine::Color{};
    s->shapes.push_back(shape);
    return s;
}

// The returned reference is to the component on `o` itself, so a test can read sortingOrder back
// after the code under test has changed it.
engine::SpriteRenderer& AddSprite(engine::SceneObject& o, engine::Vec3 position, int order,
                                  std::string_view layer = "Level") {
    o.transform().SetLocalPosition(position);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = Square();
    r.sortingOrder = order;
    r.sortingLayerId = engine::SortingLayerId(layer);
    return r;
}

// The renderer's own WorldBounds is the reference, so the test checks only what Area adds to it:
// nothing without a custom area, otherwise the custom center as an offset and the custom size as
// growth.
TEST(TargetArea, AreaIsTheSpriteBoundsMovedAndGrownByTheCustomArea) {
    TestWorld t;
    engine::SceneObject& o = t.scene().CreateObject("Target");
    engine::SpriteRenderer& sprite = AddSprite(o, {1.f, 2.f, 0.f}, 0);
    TargetArea& target = o.AddComponent<TargetArea>();
    target.spriteRend = sprite;
    const engine::Bounds bounds = sprite.WorldBounds();

    const engine::Bounds plain = target.Area();
    EXPECT_EQ(plain.center, bounds.center);
    EXPECT_EQ(plain.size, bounds.size);

    // The signs are mixed on purpose of coverage: y moves down by 1 and its size shrinks by 0.5,
    // so growth may be negative.
    target.SetCustomArea({{0.5f, -1.f, 0.f}, {1.f, -0.5f, 2.f}});
    const engine::Bounds custom = target.Area();
    EXPECT_EQ(custom.center, bounds.center + engine::Vec3(0.5f, -1.f, 0.f));
    EXPECT_EQ(custom.size, bounds.size + engine::Vec3(1.f, -0.5f, 2.f));
}

/// A level root with two sprite children A and B.
struct SpritePair {
    // References are initialized in declaration order, and data, a and b are all made from root,
    // so root has to stay above them. The pair must not outlive its world.
    TestWorld& t;
    engine::SceneObject& root;
    LevelData& data;
    engine::SpriteRenderer& a;
    engine::SpriteRenderer& b;
    SpritePair(TestWorld& world, engine::Vec3 posA, int orderA, engine::Vec3 posB, int orderB,
               const char* layerB = "Level")
        : t(world),
          root(world.scene().CreateObject("Level")),
          data(root.AddComponent<LevelData>()),
          a(AddSprite(root.CreateChild("A"), posA, orderA)),
          b(AddSprite(root.CreateChild("B"), posB, orderB, layerB)) {}
};

// Each row varies B against a fixed A at the origin with order 5.
TEST(CheckSpritesOrder, ReportsTheFirstPairWithTheSameOrderAtTheSamePosition) {
    struct Case {
        std::string name;
        engine::Vec3 posB;
        int orderB;
        const char* layerB;
        // Also decides the log: a clash writes exactly one line, no clash writes none.
        bool clash;
    };
    // The last row shows that the sorting layer takes no part in the comparison; the third shows
    // that 0.01 along x is enough to tell two positions apart.
    const std::vector<Case> cases = {
        {"same order, same place", {0.f, 0.f, 0.f}, 5, "Level", true},
        {"next order", {0.f, 0.f, 0.f}, 6, "Level", false},
        {"0.01 apart", {0.01f, 0.f, 0.f}, 5, "Level", false},
        {"another layer still clashes", {0.f, 0.f, 0.f}, 5, "Background", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps an earlier case's log line out of the exact log checks.
        TestWorld t;
        SpritePair level(t, {0.f, 0.f, 0.f}, 5, c.posB, c.orderB, c.layerB);
        EXPECT_EQ(Other::CheckSpritesOrder::IsSameOrderExists(level.data), c.clash);
        if (c.clash) {
            EXPECT_THAT(t.log.Lines(), ElementsAre("SAME LAYER AND POSITION A and B"));
        } else {
            EXPECT_TRUE(t.log.Lines().empty());
        }
    }
}

// The second pair shares order 1 but lies 3 units apart, so it has no clash of its own. The first
// pair, in the same scene, does clash, so a search of the whole scene would wrongly report the
// second.
TEST(CheckSpritesOrder, LooksAtInactiveSpritesAndOnlyAtTheTemplateItIsGiven) {
    TestWorld t;
    SpritePair first(t, {0.f, 0.f, 0.f}, 5, {0.f, 0.f, 0.f}, 5);
    first.b.Owner().SetActive(false);
    SpritePair second(t, {0.f, 0.f, 0.f}, 1, {3.f, 0.f, 0.f}, 1);
    EXPECT_TRUE(Other::CheckSpritesOrder::IsSameOrderExists(first.data));
    // The first check has logged its clash, which would otherwise fail the empty-log check below.
    t.log.Clear();
    EXPECT_FALSE(Other::CheckSpritesOrder::IsSameOrderExists(second.data));
    EXPECT_TRUE(t.log.Lines().empty());
}

// B gets -999 and not -998: the skipped sprite on the Custom layer uses up no number.
TEST(SetLayers, NumbersSpritesInHierarchyOrderFromMinusThousandAndLeavesTheCustomLayerAlone) {
    TestWorld t;
    engine::SceneObject& root = t.scene().CreateObject("Root");
    engine::SpriteRenderer& r = AddSprite(root, {}, 3);
    engine::SceneObject& a = root.CreateChild("A");
    engine::SpriteRenderer& ra = AddSprite(a, {}, 7, "Custom");
    engine::SpriteRenderer& rb = AddSprite(root.CreateChild("B"), {}, 0);
    a.SetActive(false);
    // The second run starts from sprites already numbered and must give the same numbers, not
    // count on from -999.
    for (int run = 0; run < 2; ++run) {
        SetLayers::Set(root);
        EXPECT_EQ(r.sortingOrder, -1000);
        EXPECT_EQ(ra.sortingOrder, 7);
        EXPECT_EQ(rb.sortingOrder, -999);
    }
    engine::SceneObject& bare = t.scene().CreateObject("Bare");
    SetLayers::Set(bare);  // nothing to renumber
    // Set must not add a renderer to an object that had none.
    EXPECT_TRUE(bare.Components().empty());
}

// References are compared by identity with objects found by path from the root, so one that
// resolved to the wrong object of the right type still fails.
TEST(LevelComponents, AuthoredValuesOfALevelFileLandOnTheGameFields) {
    std::string problems;
    auto level = ParseLevel(ReadFixtureJson("cup.json"), &problems);
    // The lines below dereference the level, so a failed parse has to end the test here, with its
    // problems as the message.
    ASSERT_TRUE(level) << problems;
    TestWorld t;
    engine::SceneObject& root = t.world.Instantiate(*level);
    const LevelData& data = *root.GetComponent<LevelData>();
    EXPECT_TRUE(data.checkmarkPos.IsZero());
    EXPECT_EQ(data.partToDraw.Get(), root.Find("Handle"));
    ASSERT_TRUE(data.areasHolder);
    EXPECT_EQ(data.areasHolder->TrueSpaceHolder->trueSpace.Get(),
              root.Find("Areas/TrueSpace")->GetComponent<engine::Collider2D>());
    EXPECT_EQ(data.areasHolder->trueAreasHolder->trueAreas.size(), 2u);
    EXPECT_TRUE(data.areasHolder->blockAreasHolder->blockAreas.empty());
    EXPECT_EQ(data.hintHolder->Owner().Name(), "Hint");
    EXPECT_FALSE(data.hintHolder->Owner().ActiveSelf());
    EXPECT_THAT(data.ObjectsToDisableWin, ElementsAre(root.Find("Tutorial")));
    EXPECT_THAT(data.ObjectsToEnableWin, ElementsAre(root.Find("Sparkles")));
    ASSERT_EQ(data.ClipsToChangeWin.size(), 1u);
    EXPECT_EQ(data.ClipsToChangeWin[0]->name, "SteamWin");
    EXPECT_FLOAT_EQ(data.DistanceBetweenHintsItems, 0.5f);
    EXPECT_FALSE(data.isHintsGenerated);
    EXPECT_EQ(data.solution.size(), 4u);
    const HintHolder& hint = *data.hintHolder;
    ASSERT_EQ(hint.HintItems.size(), 2u);
    EXPECT_EQ(hint.HintItems[0]->Particles.Get(),
              root.Find("Hint/Item1/Burst")->GetComponent<engine::ParticleSystem>());
    EXPECT_EQ(hint.HintItems[0]->Clip->name, "HintPulse");
    const TargetArea& top = *root.Find("Areas/Targets/Top")->GetComponent<TargetArea>();
    EXPECT_EQ(top.checkmarkColor, CheckmarkColor::green);
    EXPECT_EQ(top.spriteRend->Owner().Name(), "Top");
}

// One way to break cup.json: `change` edits the document in place, `field` must equal the reported
// field, and `message` need only occur within the reported text.
struct InvariantCase {
    std::string name;
    std::function<void(json&)> change;
    std::string field;
    std::string message;
};

// Each edited document must still parse, because the check works on instantiated objects. Exactly
// one problem is expected, so an edit has to break one rule and leave the others intact.
TEST(TemplateInvariants, BrokenInvariantsAreFoundOnTheBuiltLevel) {
    // Paths into cup.json: root children are Art, Handle, Areas, Hint, Tutorial, Sparkles.
    const std::vector<InvariantCase> cases = {
        {"too few win clips", [](json& d) { d["root"]["components"][0]["ClipsToChangeWin"] = json::array(); },
         "ClipsToChangeWin", "has 0 clips for 1 animation components"},
        {"a win clip the component does not know",
         [](json& d) { d["root"]["components"][0]["ClipsToChangeWin"] = {"Sparkle"}; }, "ClipsToChangeWin",
         "the clip 'Sparkle' is not known to the Animation on 'Steam'"},
        {"hint holder on the root",
         [](json& d) {
             // Appending keeps LevelData at index 0, which the next line relies on.
             d["root"]["components"].push_back({{"type", "HintHolder"}});
             d["root"]["components"][0]["hintHolder"] = "";
         },
         "hintHolder", "is on the root"},
        {"hint holder containing the part to draw",
         [](json& d) {
             // Copies Handle under Hint before the original is erased. The order matters: erasing
             // child 1 first would lose Handle and shift Hint from index 3 to 2.
             d["root"]["children"][3]["children"].push_back(d["root"]["children"][1]);
             d["root"]["children"].erase(1);
             // The reference is a path from the root, so it has to follow the part to its new
             // place.
             d["root"]["components"][0]["partToDraw"] = "Hint/Handle";
         },
         "hintHolder", "contains partToDraw"},
        {"no solution", [](json& d) { d["root"]["components"][0].erase("solution"); }, "solution",
         "needs at least two points"},
    };
    for (const InvariantCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Read again for each case, since `change` edits the document it is given.
        json doc = ReadFixtureJson("cup.json");
        c.change(doc);
        std::string problems;
        auto level = ParseLevel(doc, &problems);
        ASSERT_TRUE(level) << problems;
        TestWorld t;
        const std::vector<TemplateProblem> found = CheckTemplateInvariants(t.world.Instantiate(*level));
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].field, c.field);
        EXPECT_THAT(found[0].message, HasSubstr(c.message));
    }

    TestWorld t;
    // An object with no LevelData gives one problem saying so, not one for each field that could
    // not be checked.
    const std::vector<TemplateProblem> bare = CheckTemplateInvariants(t.scene().CreateObject("NoLevel"));
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_THAT(bare[0].message, HasSubstr("carries a LevelData"));
}

// Covers three forms of a missing reference: an absent key, an explicit null, and a null inside a
// list. Each makes ParseLevel return no level, and the problem text carries the JSON path of the
// place.
TEST(LevelComponents, AMissingTrueSpaceOrPartToDrawIsAnErrorOfTheFile) {
    json noPart = ReadFixtureJson("cup.json");
    noPart["root"]["components"][0].erase("partToDraw");
    json noSpace = ReadFixtureJson("cup.json");
    noSpace["root"]["children"][2]["children"][0]["components"][0]["trueSpace"] = nullptr;
    json emptyTarget = ReadFixtureJson("cup.json");
    // Only the first entry is emptied, hence the path ending in trueAreas/0 below.
    emptyTarget["root"]["children"][2]["children"][1]["components"][0]["trueAreas"][0] = nullptr;
    std::string problems;
    // ParseLevel clears `problems` before filling it, so reusing the string does not let one
    // parse's text satisfy the next check.
    EXPECT_FALSE(ParseLevel(noPart, &problems));
    EXPECT_THAT(problems, HasSubstr("/root/components/0: LevelData needs \"partToDraw\""));
    EXPECT_FALSE(ParseLevel(noSpace, &problems));
    EXPECT_THAT(problems,
                HasSubstr("/root/children/2/children/0/components/0: TrueSpaceHolder needs \"trueSpace\""));
    EXPECT_FALSE(ParseLevel(emptyTarget, &problems));
    EXPECT_THAT(
        problems,
        HasSubstr("/root/children/2/children/1/components/0/trueAreas/0: this list has no empty entries"));
}

}  // namespace
