// The level file reader: what a file builds, and the problems it reports with their place.
#include "engine/assets/level_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/temp_store.h"
#include "common/test_world.h"
#include "platform/animation.h"
#include "platform/colliders.h"
#include "platform/render.h"

namespace {

using engine::FieldDecl;
using engine::FieldKind;
using json = nlohmann::json;
using testing::HasSubstr;

/// A game component with one field of every kind.
class Probe final : public engine::Component {
public:
    // `number`, `integer` and `choice` start at -1, which is neither their fallback in
    // MakeRegistry nor their value in BaseFile, so a test can tell a field that was read, one that
    // fell back and one that was never written.
    float number = -1.f;
    int32_t integer = -1;
    bool flag = false;
    std::string text;
    int choice = -1;
    engine::Vec2 v2;
    engine::Vec3 v3;
    engine::Color color;
    engine::Bounds box;
    std::vector<engine::Vec2> points;
    engine::Ref<engine::SceneObject> object;
    std::vector<engine::SceneObject*> objects;
    engine::Ref<engine::Collider2D> collider;
    std::vector<engine::Ref<Probe>> probes;
    engine::AnimationClipPtr clip;
    std::vector<engine::AnimationClipPtr> clips;
    // Holds Enabled() as it was when the author function ran. It starts true so that a disabled
    // probe has to change it.
    bool enabledWhenAuthored = true;
};

// Registers Probe in two halves that must agree by name: the declarations, against which the
// reader checks a component's fields, and the function that copies the values into a new Probe. A
// field missing from the declarations is reported as unknown. `objects` refuses null entries,
// while `probes` takes them.
engine::ComponentRegistry MakeRegistry() {
    engine::ComponentRegistry registry;
    registry.Add<Probe>(
        "Probe",
        {FieldDecl::Of("number", FieldKind::Number), FieldDecl::Of("integer", FieldKind::Integer),
         FieldDecl::Of("flag", FieldKind::Bool), FieldDecl::Of("text", FieldKind::Text),
         FieldDecl::OneOf("choice", {"zero", "one", "two"}), FieldDecl::Of("v2", FieldKind::Vector2),
         FieldDecl::Of("v3", FieldKind::Vector3), FieldDecl::Of("color", FieldKind::Color),
         FieldDecl::Of("box", FieldKind::Box), FieldDecl::Of("points", FieldKind::Points),
         FieldDecl::Of("object", FieldKind::Object), FieldDecl::Of("objects", FieldKind::Objects),
         FieldDecl::Reference<engine::Collider2D>("collider"), FieldDecl::References<Probe>("probes", true),
         FieldDecl::Of("clip", FieldKind::Clip), FieldDecl::Of("clips", FieldKind::Clips),
         FieldDecl::Of("needed", FieldKind::Object, /*required=*/false)},
        [](Probe& p, const engine::AuthoredFields& f) {
            // The second argument is what a field left out of the file reads as; the calls from
            // `v2` on pass none.
            p.number = f.Number("number", 7.f);
            p.integer = f.Integer("integer", 8);
            p.flag = f.Bool("flag", true);
            p.text = f.Text("text", "none");
            // A choice is stored as its position in the declared list, so "two" reads as 2. The
            // fallback 9 lies outside the three names and can't be mistaken for one.
            p.choice = f.Choice("choice", 9);
            p.v2 = f.Vector2("v2");
            p.v3 = f.Vector3("v3");
            p.color = f.ColorValue("color");
            p.box = f.Box("box");
            p.points = f.Points("points");
            p.object = f.Object("object");
            p.objects = f.Objects("objects");
            p.collider = f.Reference<engine::Collider2D>("collider");
            p.probes = f.References<Probe>("probes");
            p.clip = f.Clip("clip");
            p.clips = f.Clips("clips");
            p.enabledWhenAuthored = p.Enabled();
        });
    return registry;
}

/// A small valid file: a root with a probe that refers forwards, backwards and to itself.
json BaseFile() {
    // Each call parses anew, so a test can change its copy freely. The file also leans on short
    // forms: two numbers for a 3D position or scale, three for a colour. For the probe on the
    // root, the path "" is the root itself, and "Face/Eye" names an object that comes later in the
    // file. The clip's track path "Eye" instead starts at the object that carries the Animation.
    return json::parse(R"({
      "format": "inkling-level", "version": 1,
      "sprites": {"dot": {"shapes": [{"kind": "circle", "radius": 0.5, "fill": "#ff000080"}]}},
      "clips": {"Blink": {"wrapMode": "Loop", "tracks": [{"path": "Eye", "property": "Active", "keys": [[0, 1], [0.5, 0]]}]}},
      "root": {
        "name": "Root",
        "components": [
          {"type": "Probe", "number": 1.5, "integer": -3, "flag": false, "text": "hello", "choice": "two",
           "v2": [1, 2], "v3": [1, 2, 3], "color": [0, 0.5, 1], "box": {"center": [1, 1], "size": [2, 2, 0]},
           "points": [[0, 0], [1, 1]], "object": "Face/Eye", "objects": ["", "Face", "Face/Eye"],
           "collider": "Area", "probes": ["Face", null, ""], "clip": "Blink", "clips": ["Blink"]}
        ],
        "children": [
          {"name": "Face", "position": [1, 2], "rotation": 90, "scale": [2, 2],
           "components": [{"type": "Probe", "enabled": false},
                          {"type": "SpriteRenderer", "sprite": "dot", "sortingLayer": "Level", "sortingOrder": 4},
                          {"type": "Animation", "clip": "Blink"}],
           "children": [{"name": "Eye", "active": false,
                         "components": [{"type": "SpriteRenderer", "sprite": {"shapes": [
                            {"kind": "polyline", "points": [[0, 0], [1, 0]], "width": 0.1, "fill": "#000000"}]}}]}]},
          {"name": "Area", "components": [{"type": "PolygonCollider2D", "paths": [[[-1, -1], [1, -1], [1, 1], [-1, 1]]]}]}
        ]
      }
    })");
}

struct Parsed {
    // Declared before `result` because the reader gets its address: it is built first and
    // destroyed last.
    engine::ComponentRegistry registry = MakeRegistry();
    engine::LevelFileResult result;
    explicit Parsed(const std::string& text) { result = engine::ParseLevelFile(text, {&registry, {}}); }
    std::string Problems() const {
        std::string out;
        for (const auto& p : result.problems) out += p.Text() + "\n";
        return out;
    }
};

TEST(LevelFile, AFileBuildsItsHierarchyWithReferencesResolvedIntoEachInstance) {
    Parsed parsed(BaseFile().dump());
    ASSERT_TRUE(parsed.result.level) << parsed.Problems();
    TestWorld t;
    engine::SceneObject& root = t.world.Instantiate(*parsed.result.level);
    engine::SceneObject& second = t.world.Instantiate(*parsed.result.level);

    ASSERT_EQ(root.Name(), "Root");
    engine::SceneObject* face = root.Find("Face");
    engine::SceneObject* eye = root.Find("Face/Eye");
    engine::SceneObject* area = root.Find("Area");
    ASSERT_TRUE(face && eye && area);
    // The file gives two numbers; z is filled with 0 for a position and, below, with 1 for a
    // scale, since 0 would flatten the object.
    EXPECT_EQ(face->transform().LocalPosition(), engine::Vec3(1, 2, 0));
    // Compared with a margin because the angle goes into a quaternion and back.
    EXPECT_NEAR(face->transform().LocalRotation().ZDegrees(), 90.f, 1e-3f);
    EXPECT_EQ(face->transform().LocalScale(), engine::Vec3(2, 2, 1));
    EXPECT_FALSE(eye->ActiveSelf());

    const Probe& p = *root.GetComponent<Probe>();
    EXPECT_FLOAT_EQ(p.number, 1.5f);
    EXPECT_EQ(p.integer, -3);
    EXPECT_FALSE(p.flag);
    EXPECT_EQ(p.text, "hello");
    EXPECT_EQ(p.choice, 2);
    EXPECT_EQ(p.v2, engine::Vec2(1, 2));
    EXPECT_EQ(p.v3, engine::Vec3(1, 2, 3));
    EXPECT_EQ(p.color, (engine::Color{0.f, 0.5f, 1.f, 1.f}));
    EXPECT_EQ(p.box.center, engine::Vec3(1, 1, 0));
    EXPECT_EQ(p.box.size, engine::Vec3(2, 2, 0));
    ASSERT_EQ(p.points.size(), 2u);
    // Eye is inactive, yet the path still finds it.
    EXPECT_EQ(p.object.Get(), eye);
    EXPECT_THAT(p.objects, testing::ElementsAre(&root, face, eye));
    // The field asks for the base type Collider2D, and the polygon collider on Area satisfies it.
    EXPECT_EQ(p.collider.Get(), area->GetComponent<engine::PolygonCollider2D>());
    ASSERT_EQ(p.probes.size(), 3u);
    // The three entries "Face", null and "" become a component on another object, an empty
    // reference kept in its place, and the probe itself.
    EXPECT_EQ(p.probes[0].Get(), face->GetComponent<Probe>());
    EXPECT_FALSE(p.probes[1]);
    EXPECT_EQ(p.probes[2].Get(), &p);
    ASSERT_TRUE(p.clip);
    EXPECT_EQ(p.clip->name, "Blink");

    // Each instance refers into itself.
    EXPECT_EQ(second.GetComponent<Probe>()->object.Get(), second.Find("Face/Eye"));

    const Probe& faceProbe = *face->GetComponent<Probe>();
    EXPECT_FALSE(faceProbe.Enabled());
    EXPECT_FLOAT_EQ(faceProbe.number, 7.f) << "a field left out reads as the fallback";
    EXPECT_EQ(faceProbe.text, "none");
    EXPECT_TRUE(faceProbe.objects.empty());

    const auto* sprite = face->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(sprite && sprite->sprite);
    // Layers are stored by position, and Level comes third, after Background and Default.
    EXPECT_EQ(sprite->sortingLayerId, 2);
    EXPECT_EQ(sprite->sortingOrder, 4);
    ASSERT_EQ(sprite->sprite->shapes.size(), 1u);
    EXPECT_EQ(sprite->sprite->shapes[0].kind, engine::VectorShape::Kind::Circle);
    // The last two hex digits of "#ff000080" are the alpha: 0x80 is 128, about 0.502.
    EXPECT_FLOAT_EQ(sprite->sprite->shapes[0].fill->a, 128.f / 255.f);
    EXPECT_FALSE(sprite->sprite->shapes[0].outline);
    const auto* animation = face->GetComponent<engine::Animation>();
    ASSERT_TRUE(animation);
    EXPECT_TRUE(animation->GetClip("Blink"));

    const auto* collider = area->GetComponent<engine::PolygonCollider2D>();
    // Area and the root have no transform in the file, so these world points are also the
    // polygon's local ones: the square runs from -1 to 1.
    EXPECT_TRUE(collider->OverlapPoint({0.5f, 0.5f}));
    EXPECT_FALSE(collider->OverlapPoint({1.5f, 0.f}));
}

TEST(LevelFile, AParticleEffectReadsItsConfettiSettings) {
    json file = BaseFile();
    // A braced list becomes a JSON object when every entry is a pair that starts with a string, as
    // here. The tints stay a list because their first entry is plain text, and they mix the two
    // ways to write a colour: hex digits and channels.
    file["root"]["children"][1]["components"].push_back({{"type", "ParticleSystem"},
                                                         {"shape", "confetti"},
                                                         {"startSpin", 90},
                                                         {"drag", 1.5},
                                                         {"tints", {"#ff0000", {0, 1, 0}}},
                                                         {"burstCount", 12}});
    Parsed parsed(file.dump());
    ASSERT_TRUE(parsed.result.level) << parsed.Problems();
    TestWorld t;
    engine::SceneObject& root = t.world.Instantiate(*parsed.result.level);
    const auto& s = root.Find("Area")->GetComponent<engine::ParticleSystem>()->settings;
    EXPECT_EQ(s.shape, engine::ParticleSystem::Shape::Confetti);
    EXPECT_FLOAT_EQ(s.startSpin, 90.f);
    EXPECT_FLOAT_EQ(s.drag, 1.5f);
    EXPECT_THAT(s.tints,
                testing::ElementsAre(engine::Color{1.f, 0.f, 0.f, 1.f}, engine::Color{0.f, 1.f, 0.f, 1.f}));
    EXPECT_EQ(s.burstCount, 12);
}

TEST(LevelFile, AuthoredValuesAreSetOnlyOnceEveryComponentExistsAndBeforeCreationSteps) {
    // The disabled probe is disabled before authoring, so its author step sees the final flag.
    Parsed parsed(BaseFile().dump());
    ASSERT_TRUE(parsed.result.level);
    TestWorld t;
    engine::SceneObject& root = t.world.Instantiate(*parsed.result.level);
    EXPECT_FALSE(root.Find("Face")->GetComponent<Probe>()->enabledWhenAuthored);
    EXPECT_TRUE(t.log.Lines().empty());
}

struct BadCase {
    // `change` breaks a fresh BaseFile. `location` is a JSON pointer, where "" is the whole
    // document, and must match exactly; `message` need only be part of the reported text.
    std::string name;
    std::function<void(json&)> change;
    std::string location;
    std::string message;
};

TEST(LevelFile, BadInputGivesAProblemAtItsPlaceAndNoTemplate) {
    // Locations go as deep as they can: to an entry of a list or a single colour channel, or to
    // the owner when something is missing. 4294967296 is 2^32, which JSON holds but an int32 field
    // can't. The clip with a bad track is reported at the Animation component, not under "clips",
    // because the track's path has meaning only from the object that plays it. In the escaped name
    // '/' becomes "~1" and '~' becomes "~0", so that it stays one step of the pointer.
    const std::vector<BadCase> cases = {
        {"unknown field",
         [](json& d) {
             d["root"]["children"][0]["positon"] = {0, 0};
         },
         "/root/children/0/positon", "unknown field 'positon' of a scene object"},
        {"unknown component field", [](json& d) { d["root"]["components"][0]["numbr"] = 1; },
         "/root/components/0/numbr", "unknown field 'numbr' of a Probe"},
        {"wrong type", [](json& d) { d["root"]["components"][0]["flag"] = 1; }, "/root/components/0/flag",
         "must be true or false, not a number"},
        {"fraction for a whole number", [](json& d) { d["root"]["components"][0]["integer"] = 1.5; },
         "/root/components/0/integer", "must be a whole number, not a fraction"},
        {"integer out of range", [](json& d) { d["root"]["components"][0]["integer"] = 4294967296ll; },
         "/root/components/0/integer", "32-bit"},
        {"missing object", [](json& d) { d["root"]["components"][0]["objects"][1] = "Face/Nose"; },
         "/root/components/0/objects/1",
         "names 'Face/Nose', which does not exist: 'Face' has no child 'Nose'"},
        {"reference to the wrong type", [](json& d) { d["root"]["components"][0]["collider"] = "Face"; },
         "/root/components/0/collider", "names 'Face', which carries no Collider2D"},
        {"empty entry where none is allowed",
         [](json& d) { d["root"]["components"][0]["objects"][0] = nullptr; }, "/root/components/0/objects/0",
         "this list has no empty entries"},
        {"ambiguous path", [](json& d) { d["root"]["children"][1]["name"] = "Face"; },
         "/root/components/0/object", "ambiguous: the root has 2 children named 'Face'"},
        {"unknown clip", [](json& d) { d["root"]["components"][0]["clip"] = "Wink"; },
         "/root/components/0/clip", "names the clip 'Wink'"},
        {"unknown sprite", [](json& d) { d["root"]["children"][0]["components"][1]["sprite"] = "square"; },
         "/root/children/0/components/1/sprite", "names the sprite 'square'"},
        {"unknown component type", [](json& d) { d["root"]["components"][0]["type"] = "Prob"; },
         "/root/components/0/type",
         "unknown component type 'Prob' (known: SpriteRenderer, PolygonCollider2D, CircleCollider2D, "
         "BoxCollider2D, Animation, AnimationStatePlayer, ParticleSystem, Probe)"},
        {"unknown sorting layer",
         [](json& d) { d["root"]["children"][0]["components"][1]["sortingLayer"] = "Top"; },
         "/root/children/0/components/1/sortingLayer", "'Top' is not one of Background, Default, Level"},
        {"clip animating a missing child", [](json& d) { d["clips"]["Blink"]["tracks"][0]["path"] = "Ear"; },
         "/root/children/0/components/2", "the clip 'Blink' animates 'Ear', which is not below this object"},
        {"polygon path too short",
         [](json& d) {
             // The location ends at the path and not at a point, since it is the count that is
             // wrong.
             d["root"]["children"][1]["components"][0]["paths"][0] = {{0, 0}, {1, 1}};
         },
         "/root/children/1/components/0/paths/0", "needs at least 3 points"},
        {"colour out of range",
         [](json& d) {
             // Entry 1, the green channel, is the one above 1, and the location names it.
             d["root"]["components"][0]["color"] = {0, 2, 0};
         },
         "/root/components/0/color/1", "colour channels lie in [0, 1]"},
        {"shape without colour", [](json& d) { d["sprites"]["dot"]["shapes"][0].erase("fill"); },
         "/sprites/dot/shapes/0", "needs a \"fill\" or an \"outline\""},
        {"unknown particle shape",
         [](json& d) {
             d["root"]["children"][1]["components"].push_back(
                 {{"type", "ParticleSystem"}, {"shape", "star"}});
         },
         "/root/children/1/components/1/shape", "'star' is not one of disc, confetti"},
        {"tints that are no list",
         [](json& d) {
             d["root"]["children"][1]["components"].push_back(
                 {{"type", "ParticleSystem"}, {"tints", "#ff0000"}});
         },
         "/root/children/1/components/1/tints", "must be a list of colours"},
        {"no root", [](json& d) { d.erase("root"); }, "", "the file has no \"root\" object"},
        {"not a level file", [](json& d) { d["format"] = "scene"; }, "/format",
         "\"format\": \"inkling-level\""},
        {"unknown field whose name needs escaping", [](json& d) { d["root"]["children"][0]["a/b~c"] = 1; },
         "/root/children/0/a~1b~0c", "unknown field 'a/b~c'"},
        {"unknown field whose name holds a line break", [](json& d) { d["root"]["children"][0]["a\nb"] = 1; },
         "/root/children/0/a\nb", "unknown field 'a\nb'"},
        {"name with a slash", [](json& d) { d["root"]["children"][0]["name"] = "a/b"; },
         "/root/children/0/name", "has no '/'"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        json doc = BaseFile();
        c.change(doc);
        // The edited document is turned back into text so that it passes the whole reader, JSON
        // layer included.
        Parsed parsed(doc.dump());
        EXPECT_FALSE(parsed.result.level);
        ASSERT_FALSE(parsed.result.problems.empty());
        // One change can cause several problems. Renaming Area to Face makes `object` ambiguous
        // and leaves `collider` naming nothing; `object` is declared earlier and is expected
        // first.
        const auto& first = parsed.result.problems.front();
        EXPECT_EQ(first.location, c.location) << parsed.Problems();
        EXPECT_THAT(first.message, HasSubstr(c.message)) << parsed.Problems();
        // Holds for the name with a line break as well, although its location and message contain
        // that break unchanged.
        EXPECT_EQ(first.Text().find('\n'), std::string::npos) << "a problem's text is one line";
    }
}

TEST(LevelFile, AGameTypeRegisteredUnderAnEngineKindsNameReplacesThatKind) {
    // The registry is asked before the engine's own table.
    engine::ComponentRegistry registry = MakeRegistry();
    // The same Probe type is now registered under two names, with a shorter field list for this
    // one.
    registry.Add<Probe>("SpriteRenderer", {FieldDecl::Of("number", FieldKind::Number)},
                        [](Probe& p, const engine::AuthoredFields& f) { p.number = f.Number("number"); });
    const std::string text = R"({"format": "inkling-level", "version": 1,
      "root": {"name": "Root", "components": [{"type": "SpriteRenderer", "number": 2}]}})";
    const engine::LevelFileResult result = engine::ParseLevelFile(text, {&registry, {}});
    ASSERT_TRUE(result.level) << result.problems.at(0).Text();
    TestWorld t;
    engine::SceneObject& root = t.world.Instantiate(*result.level);
    EXPECT_FALSE(root.GetComponent<engine::SpriteRenderer>());
    ASSERT_TRUE(root.GetComponent<Probe>());
    EXPECT_FLOAT_EQ(root.GetComponent<Probe>()->number, 2.f);
}

TEST(LevelFile, TheJsonLayerRejectsBrokenTextDuplicatesDepthAndSize) {
    struct Case {
        std::string name;
        std::string text;
        std::string location;
        std::string message;
    };
    // Depth 1 is the file's object and depth 2 the list at /root, so 64 levels end with the 63rd
    // list. The 64th is the first too deep, and its location is /root followed by 63 steps of
    // "/0".
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    const std::vector<Case> cases = {
        {"malformed", "{\"format\": \"inkling-level\",\n \"root\": }", "line 2, column 10", "not valid JSON"},
        {"empty", "", "line 1, column 1", "not valid JSON"},
        {"bytes after a NUL", std::string("{\"root\": {}}\n\n \0{}", 18), "line 3, column 2", "a NUL byte"},
        {"duplicate field", R"({"root": {"name": "A", "name": "B"}})", "/root/name", "appears twice"},
        {"duplicate in a large object",
         [] {
             std::string text = "{\"root\": {";
             // Twenty different fields come first, so the repeated k3 has to be found well away
             // from its twin.
             for (int i = 0; i < 20; ++i) text += "\"k" + std::to_string(i) + "\": 0, ";
             return text + "\"k3\": 1}}";
         }(),
         "/root/k3", "the field 'k3' appears twice"},
        {"too deep", "{\"root\": " + deep + "}",
         "/root" +
             [] {
                 std::string s;
                 for (int i = 0; i < 63; ++i) s += "/0";
                 return s;
             }(),
         "nested deeper than 64"},
        {"too many values",
         "{\"root\": [" +
             [] {
                 std::string s;
                 // The file's object and the list use up two of the million values, so entries 0
                 // to 999997 fit and 999998 is the first too many. At two bytes an entry the text
                 // stays under the 4 MiB limit, which would otherwise be reported first.
                 for (size_t i = 0; i < engine::kMaxLevelFileValues; ++i) s += "0,";
                 return s;
             }() +
             "0]}",
         "/root/999998", "more than 1000000 values"},
        {"whole number past 64 bits", R"({"root": {"name": "A", "position": [100000000000000000000, 0]}})",
         "/root/position/0", "does not fit in 64 bits"},
        {"too large", std::string(engine::kMaxLevelFileBytes + 1, ' '), "", "larger than 4 MiB"},
        {"not an object", "[1, 2]", "", "a level file must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parsed parsed(c.text);
        EXPECT_FALSE(parsed.result.level);
        // A failure at this layer ends the read, so exactly one problem is expected, unlike in the
        // reader's own checks.
        ASSERT_EQ(parsed.result.problems.size(), 1u) << parsed.Problems();
        EXPECT_EQ(parsed.result.problems[0].location, c.location);
        EXPECT_THAT(parsed.result.problems[0].message, HasSubstr(c.message));
    }
}

TEST(LevelFile, NestingUpToTheLimitAndAByteOrderMarkPassTheJsonLayer) {
    // 64 arrays and objects deep is allowed: the problems are the reader's, not the nesting guard's.
    const Parsed deepest("{\"root\": " + std::string(63, '[') + std::string(63, ']') + "}");
    EXPECT_THAT(deepest.Problems(), testing::Not(HasSubstr("nested deeper")));
    EXPECT_THAT(deepest.Problems(), HasSubstr("/root: a scene object must be an object, not a list"));

    // The three bytes are the UTF-8 byte order mark, which some editors put in front of a text.
    const Parsed withMark("\xEF\xBB\xBF" + BaseFile().dump());
    EXPECT_TRUE(withMark.result.level) << withMark.Problems();
}

TEST(LevelFile, EveryProblemOfAFileIsReportedInOneRead) {
    json doc = BaseFile();
    // A wrong type, a path to nothing and a scale with one number: the first must not stop the
    // reader from going on to the others.
    doc["root"]["components"][0]["flag"] = "yes";
    doc["root"]["components"][0]["object"] = "Nowhere";
    doc["root"]["children"][0]["scale"] = {1};
    Parsed parsed(doc.dump());
    std::vector<std::string> locations;
    for (const auto& p : parsed.result.problems) locations.push_back(p.location);
    EXPECT_THAT(locations,
                testing::UnorderedElementsAre("/root/components/0/flag", "/root/components/0/object",
                                              "/root/children/0/scale"));
}

TEST(LevelFile, ReadingAFileByPathCapsItsSize) {
    const TempDir dir;
    const std::filesystem::path path = dir.File("big.json");
    {
        // The stream has a scope of its own, which closes it so that all bytes are written before
        // the read.
        std::ofstream out(path, std::ios::binary);
        out << std::string(engine::kMaxLevelFileBytes + 10, ' ');
    }
    // Empty options are enough, since the size is judged before any component is looked up.
    const engine::LevelFileResult r = engine::ReadLevelFile(path, {});
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_THAT(r.problems[0].message, HasSubstr("larger than 4 MiB"));
    std::filesystem::remove(path);
    // The same path with the file gone gives its own message, so a missing file isn't taken for an
    // empty one.
    EXPECT_EQ(engine::ReadLevelFile(path, {}).problems.at(0).message, "cannot be read");
}

}  // namespace
