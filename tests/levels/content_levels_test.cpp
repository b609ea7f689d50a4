// The content's levels: the built-in sequence, each level sound and solvable, the anchor, and the whole
// road through the asset loader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>

#include "common/test_world.h"
#include "engine/assets/asset_loader_impl.h"
#include "engine/assets/level_sequence_file.h"
#include "engine/system/error_logs.h"
#include "gameplay/area_checker.h"
#include "hints/hint_item.h"
#include "level_test_support.h"
#include "levels/check_sprites_order.h"
#include "levels/hint_holder.h"
#include "levels/level_data.h"
#include "levels/tools.h"
#include "root/template_invariants.h"

namespace {

std::vector<std::string> SequenceKeys() {
    std::vector<std::string> keys;
    std::string error;
    EXPECT_TRUE(engine::ReadLevelSequenceFile(ContentRoot(), keys, error)) << error;
    return keys;
}

/// How far a finger tracing the picture may stray from the solution, in world units (a 9-unit-wide phone
/// screen makes it about a millimetre and a half): the true space and the blocks must leave it this room.
constexpr float kFingerRoom = 0.2f;

/// Walks the solution in steps of at most 0.02 world units and tells what the stroke met, and where a
/// finger straying by kFingerRoom would leave the true space or touch a block.
struct SolutionWalk {
    std::vector<std::string> problems;
    std::vector<std::string> tight;  // the first few places only
    size_t targetsReached = 0;

    SolutionWalk(const LevelData& level) {
        const AreasHolder& areas = *level.areasHolder;
        const engine::Collider2D& space = *areas.TrueSpaceHolder->trueSpace;
        const auto& targets = areas.trueAreasHolder->trueAreas;
        const auto& blocks = areas.blockAreasHolder->blockAreas;
        std::vector<bool> reached(targets.size(), false);
        const std::vector<engine::Vec2>& path = level.solution;
        const auto test = [&](engine::Vec2 p) {
            char at[64];
            std::snprintf(at, sizeof at, "(%.3f, %.3f)", static_cast<double>(p.x), static_cast<double>(p.y));
            if (!space.OverlapPoint(p)) problems.push_back(std::string(at) + " leaves the true space");
            for (const auto& b : blocks) {
                if (b->OverlapPoint(p))
                    problems.push_back(std::string(at) + " touches the block '" + b->Owner().Name() + "'");
            }
            for (size_t i = 0; i < targets.size(); ++i)
                reached[i] = reached[i] || targets[i]->OverlapPoint(p);
            for (int k = 0; k < 16 && tight.size() < 3; ++k) {
                const float a = static_cast<float>(k) * 3.14159265f / 8.f;
                const engine::Vec2 q = p + engine::Vec2{std::cos(a), std::sin(a)} * kFingerRoom;
                const bool blocked = std::any_of(blocks.begin(), blocks.end(),
                                                 [&](const auto& b) { return b->OverlapPoint(q); });
                if (!space.OverlapPoint(q) || blocked) {
                    tight.push_back(std::string(at) + " has less room than a finger needs");
                    break;
                }
            }
        };
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const int steps = static_cast<int>(engine::Distance(path[i], path[i + 1]) / 0.02f) + 1;
            for (int s = 0; s <= steps; ++s) {
                const float f = static_cast<float>(s) / static_cast<float>(steps);
                test(path[i] + (path[i + 1] - path[i]) * f);
            }
        }
        for (size_t i = 0; i < targets.size(); ++i) {
            if (reached[i]) {
                ++targetsReached;
            } else {
                problems.push_back("the target '" + targets[i]->Owner().Name() + "' is never reached");
            }
        }
    }
};

/// Whether `p` (world) lies under an opaque filled shape of `r`.
bool CoversPoint(const engine::SpriteRenderer& r, engine::Vec2 p) {
    if (!r.sprite || r.color.a < 0.99f) return false;
    const engine::Vec3 l = r.transform().InverseTransformPoint({p.x, p.y, 0.f});
    const engine::Vec2 q{l.x, l.y};
    for (const engine::VectorShape& s : r.sprite->shapes) {
        if (!s.fill || s.fill->a < 0.99f) continue;
        using Kind = engine::VectorShape::Kind;
        if (s.kind == Kind::Circle && engine::Distance(q, s.center) <= s.radius) return true;
        if (s.kind == Kind::Rectangle && std::abs(q.x - s.center.x) <= s.size.x * 0.5f &&
            std::abs(q.y - s.center.y) <= s.size.y * 0.5f)
            return true;
        if (s.kind == Kind::Polygon) {
            bool inside = false;
            for (const auto& path : s.paths) {
                for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
                    if ((path[i].y > q.y) != (path[j].y > q.y) &&
                        q.x <
                            path[i].x + (q.y - path[i].y) * (path[j].x - path[i].x) / (path[j].y - path[i].y))
                        inside = !inside;
                }
            }
            if (inside) return true;
        }
    }
    return false;
}

/// The names of the shown sprites among `checked` that lie wholly under opaque shapes drawn after them
/// (their bounds' centre and corners, pulled in a little, all covered): a picture's detail or a win's
/// effect that the player never sees. The paper is the background of everything and is not checked.
std::vector<std::string> HiddenSprites(engine::SceneObject& root,
                                       const std::vector<engine::SpriteRenderer*>& checked) {
    const auto all = root.GetComponentsInChildren<engine::SpriteRenderer>(false);
    const auto drawnAfter = [&](size_t a, size_t b) {  // indices into `all`, hierarchy order
        if (all[a]->sortingLayerId != all[b]->sortingLayerId)
            return all[b]->sortingLayerId > all[a]->sortingLayerId;
        if (all[a]->sortingOrder != all[b]->sortingOrder) return all[b]->sortingOrder > all[a]->sortingOrder;
        return b > a;
    };
    std::vector<std::string> hidden;
    for (size_t i = 0; i < all.size(); ++i) {
        const engine::SpriteRenderer& x = *all[i];
        if (std::find(checked.begin(), checked.end(), &x) == checked.end()) continue;
        if (!x.sprite || x.sprite->shapes.empty() || x.color.a < 0.01f) continue;
        if (x.sortingLayerId == engine::SortingLayerId("Background")) continue;
        const engine::Bounds b = x.WorldBounds();
        const engine::Vec2 c{b.center.x, b.center.y};
        const engine::Vec2 h{b.size.x * 0.4f, b.size.y * 0.4f};
        const engine::Vec2 probes[] = {c,
                                       {c.x - h.x, c.y - h.y},
                                       {c.x + h.x, c.y - h.y},
                                       {c.x - h.x, c.y + h.y},
                                       {c.x + h.x, c.y + h.y}};
        const bool covered = std::all_of(std::begin(probes), std::end(probes), [&](engine::Vec2 p) {
            for (size_t j = 0; j < all.size(); ++j) {
                if (j != i && drawnAfter(i, j) && CoversPoint(*all[j], p)) return true;
            }
            return false;
        });
        if (covered) hidden.push_back(x.Owner().Name());
    }
    return hidden;
}

TEST(ContentLevels, EveryLevelOfTheSequenceIsSoundSolvableAndOnScreen) {
    const std::vector<std::string> keys = SequenceKeys();
    // A remote number outside the sequence stands for the level 100 before its end: there must be one.
    ASSERT_GE(keys.size(), 100u);
    bool someBlock = false;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        std::string problems;
        auto level = ParseLevel(ReadContentJson(key), &problems);
        ASSERT_TRUE(level) << problems;
        EXPECT_TRUE(level->IsLevel());
        TestWorld t;
        engine::SceneObject& root = t.world.Instantiate(*level);
        for (const TemplateProblem& p : CheckTemplateInvariants(root))
            ADD_FAILURE() << p.field << ": " << p.message;
        const LevelData& data = *root.GetComponent<LevelData>();
        EXPECT_FALSE(Other::CheckSpritesOrder::IsSameOrderExists(data))
            << testing::PrintToString(t.log.Lines());

        const SolutionWalk walk(data);
        EXPECT_THAT(walk.problems, testing::IsEmpty());
        EXPECT_THAT(walk.tight, testing::IsEmpty());
        EXPECT_GE(walk.targetsReached, 1u);
        someBlock = someBlock || !data.areasHolder->blockAreasHolder->blockAreas.empty();

        EXPECT_GE(data.hintHolder->HintItems.size(), 2u);
        EXPECT_FALSE(data.ObjectsToDisableWin.empty() && data.ObjectsToEnableWin.empty() &&
                     data.AnimationComponentsToChangeWin.empty());
        // A 720 x 1280 portrait screen shows x in [-4.5, 4.5] and y in [-8, 8]; the HUD's caption bar lies
        // above y = 5.5 and the next button's band below -5.5 (docs/style.md). Every sprite at rest, those
        // shown only later too (the sparkle a delayed action shows), keeps to the screen between them; the
        // paper and a flash over the whole screen are everywhere by design. (inkling-levels compare
        // watches what moves.)
        for (const auto* sprite : root.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            const engine::Bounds b = sprite->WorldBounds();
            EXPECT_TRUE(b.Min().x >= -4.5f && b.Max().x <= 4.5f && b.Min().y >= -8.f && b.Max().y <= 8.f)
                << sprite->Owner().Name() << " is drawn off screen";
            const bool wholeScreen =
                b.Min().x <= -4.5f && b.Max().x >= 4.5f && b.Min().y <= -8.f && b.Max().y >= 8.f;
            if (sprite->sortingLayerId == engine::SortingLayerId("Background") ||
                (wholeScreen && sprite->sortingLayerId == engine::SortingLayerId("Foreground")))
                continue;
            EXPECT_TRUE(b.Max().y <= 5.5f && b.Min().y >= -5.5f)
                << sprite->Owner().Name() << " enters a band of the HUD (y " << b.Min().y << ".." << b.Max().y
                << ")";
        }
    }
    EXPECT_TRUE(someBlock) << "at least one level has a block area";
}

// Before the win every sprite of the picture shows; after it, so does everything the win shows.
TEST(ContentLevels, NoSpriteOfAPictureOrItsWinIsHiddenUnderAnother) {
    for (const std::string& key : SequenceKeys()) {
        SCOPED_TRACE(key);
        std::string problems;
        auto level = ParseLevel(ReadContentJson(key), &problems);
        ASSERT_TRUE(level) << problems;
        TestWorld t;
        engine::SceneObject& root = t.world.Instantiate(*level);
        LevelData& data = *root.GetComponent<LevelData>();
        data.partToDraw->SetActive(false);
        data.hintHolder->Owner().SetActive(false);
        EXPECT_THAT(HiddenSprites(root, root.GetComponentsInChildren<engine::SpriteRenderer>(false)),
                    testing::IsEmpty())
            << "before the win";

        for (const auto& o : data.ObjectsToDisableWin) o->SetActive(false);
        std::vector<engine::SpriteRenderer*> shown;
        data.partToDraw->SetActive(true);
        for (auto* r : data.partToDraw->GetComponentsInChildren<engine::SpriteRenderer>(false))
            shown.push_back(r);
        for (const auto& o : data.ObjectsToEnableWin) {
            o->SetActive(true);
            for (auto* r : o->GetComponentsInChildren<engine::SpriteRenderer>(false)) shown.push_back(r);
        }
        EXPECT_THAT(HiddenSprites(root, shown), testing::IsEmpty()) << "after the win";
    }
}

/// Distance from p to the segment a-b.
float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    const float t = len2 > 0.f ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.f, 1.f) : 0.f;
    return engine::Distance(p, a + ab * t);
}

// The markers show the stroke to draw: each lies on it.
TEST(ContentLevels, EveryHintMarkerLiesOnTheSolution) {
    for (const std::string& key : SequenceKeys()) {
        SCOPED_TRACE(key);
        std::string problems;
        auto level = ParseLevel(ReadContentJson(key), &problems);
        ASSERT_TRUE(level) << problems;
        TestWorld t;
        const LevelData& data = *t.world.Instantiate(*level).GetComponent<LevelData>();
        for (const auto& item : data.hintHolder->HintItems) {
            ASSERT_TRUE(item);
            const engine::Vec3 at = item->transform().Position();
            float nearest = 1e9f;
            for (size_t i = 0; i + 1 < data.solution.size(); ++i)
                nearest =
                    std::min(nearest, SegmentDistance({at.x, at.y}, data.solution[i], data.solution[i + 1]));
            EXPECT_LE(nearest, 0.02f) << item->Owner().Name() << " at (" << at.x << ", " << at.y << ")";
        }
    }
}

/// Where a path meant as a curve shows its corners: three vertices in a row that turn the same way by a
/// little each (a curve's steps; a zigzag turns both ways, a corner stands alone or turns sharply), with
/// the sides between them long enough to see (world units). A few degrees a step on short sides reads as
/// a smooth line.
struct Facets {
    static constexpr float kMinTurn = 6.f;  // degrees
    static constexpr float kMaxTurn = 45.f;
    static constexpr float kMinSide = 0.2f;

    static std::optional<engine::Vec2> Find(const std::vector<engine::Vec2>& path, bool closed) {
        const size_t n = path.size();
        if (n < 4) return std::nullopt;
        const auto at = [&](size_t i) { return path[i % n]; };
        // The signed turn at vertex i, in degrees, or 0 where a side is too short to see.
        const auto turn = [&](size_t i) {
            const engine::Vec2 a = at(i + n - 1), b = at(i), c = at(i + 1);
            const engine::Vec2 u = b - a, v = c - b;
            if (u.Magnitude() < kMinSide || v.Magnitude() < kMinSide) return 0.f;
            return std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y) * 180.f / 3.14159265f;
        };
        const auto facet = [&](float a) { return std::abs(a) >= kMinTurn && std::abs(a) <= kMaxTurn; };
        const size_t first = closed ? 0 : 2;
        const size_t last = closed ? n : n - 1;  // vertices i-1, i, i+1 all inner ones when open
        for (size_t i = first; i < last; ++i) {
            const float a = turn(i + n - 1), b = turn(i), c = turn(i + 1);
            if (!closed && i + 1 >= n - 1) break;
            if (facet(a) && facet(b) && facet(c) && (a > 0) == (b > 0) && (b > 0) == (c > 0)) return at(i);
        }
        return std::nullopt;
    }
};

// Curves are drawn with enough points that no facet shows on a phone's screen.
TEST(ContentLevels, NoCurveOfAPictureShowsFacets) {
    for (const std::string& key : SequenceKeys()) {
        SCOPED_TRACE(key);
        std::string problems;
        auto level = ParseLevel(ReadContentJson(key), &problems);
        ASSERT_TRUE(level) << problems;
        TestWorld t;
        engine::SceneObject& root = t.world.Instantiate(*level);
        for (const auto* r : root.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            if (!r->sprite) continue;
            const auto world = [&](const std::vector<engine::Vec2>& local) {
                std::vector<engine::Vec2> out;
                for (const engine::Vec2 p : local) {
                    const engine::Vec3 w = r->transform().TransformPoint({p.x, p.y, 0.f});
                    out.push_back({w.x, w.y});
                }
                return out;
            };
            for (const engine::VectorShape& s : r->sprite->shapes) {
                std::vector<std::pair<std::vector<engine::Vec2>, bool>> paths;
                if (s.kind == engine::VectorShape::Kind::Polyline) paths.emplace_back(world(s.points), false);
                for (const auto& path : s.paths) paths.emplace_back(world(path), true);
                for (const auto& [path, closed] : paths) {
                    if (const auto p = Facets::Find(path, closed))
                        ADD_FAILURE()
                            << r->Owner().Name() << " shows facets near (" << p->x << ", " << p->y << ")";
                }
            }
        }
    }
}

// Strokes that skip what a level is about (the coils of a spring, the turns of a spiral, the rainbow's inner
// bands, the star's crossing lines, the maze's walls) must not win it. Each level's generator names its
// own: tools/levelgen writes them with the levels.
TEST(ContentLevels, AShortcutRoundTheLevelsIdeaDoesNotWin) {
    std::ifstream in(std::filesystem::path(INKLING_SOURCE_DIR) / "tests" / "levels" /
                     "content_shortcuts.json");
    const nlohmann::json shortcuts = nlohmann::json::parse(in);
    const std::vector<std::string> keys = SequenceKeys();
    for (const auto& [key, rows] : shortcuts.items()) {
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key << " is not in the sequence";
        std::string problems;
        auto level = ParseLevel(ReadContentJson(key), &problems);
        ASSERT_TRUE(level) << key << ": " << problems;
        for (const auto& row : rows) {
            SCOPED_TRACE(key + ": " + row["skips"].get<std::string>());
            std::vector<engine::Vec2> stroke;
            for (const auto& p : row["stroke"]) stroke.push_back({p[0].get<float>(), p[1].get<float>()});
            ASSERT_GE(stroke.size(), 2u);
            TestWorld t;
            engine::SceneObject& root = t.world.Instantiate(*level);
            LevelData& data = *root.GetComponent<LevelData>();
            AreaChecker checker;
            checker.GetLevelAreas(*data.areasHolder);
            checker.CheckAreas(stroke.front());
            for (size_t i = 1; i < stroke.size(); ++i) {
                const engine::Vec2 a = stroke[i - 1];
                const engine::Vec2 b = stroke[i];
                const int steps = std::max(1, static_cast<int>(engine::Distance(a, b) / 0.1f));
                for (int k = 1; k <= steps; ++k)
                    checker.CheckAreas(a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps)));
            }
            EXPECT_FALSE(checker.IsAllAreasComplete() && !checker.IsFail()) << "the shortcut wins";
        }
    }
}

// The example remote sequence of docs/level-order.md: 200 positions that use every built-in level, the
// teaching twenty first and once; every number parses and none falls outside the sequence (such a number
// would stand for another level).
TEST(ContentLevels, TheRemoteSequenceExampleUsesEveryLevelOnce_TheTeachingTwentyFirst) {
    std::ifstream in(ContentRoot() / "remote-config.example.json");
    const nlohmann::json doc = nlohmann::json::parse(in);
    engine::CapturingErrorLog log;
    const std::vector<int32_t> numbers =
        Tools::ConvertNumberStringToIntList(doc.at("gameplay_sequence").get<std::string>(), log);
    EXPECT_TRUE(log.Lines().empty()) << testing::PrintToString(log.Lines());
    const size_t levels = SequenceKeys().size();
    ASSERT_EQ(numbers.size(), 200u);
    std::vector<int> seen(levels + 1, 0);
    for (const int32_t n : numbers) {
        ASSERT_TRUE(n >= 1 && static_cast<size_t>(n) <= levels) << n;
        ++seen[static_cast<size_t>(n)];
    }
    for (size_t k = 1; k <= levels; ++k) EXPECT_GE(seen[k], 1) << "level " << k << " is never played";
    for (int32_t k = 1; k <= 20; ++k) {
        EXPECT_EQ(numbers[static_cast<size_t>(k - 1)], k);
        EXPECT_EQ(seen[static_cast<size_t>(k)], 1) << "a teaching level comes back in a later lap";
    }
}

TEST(ContentLevels, TheSequenceAndTheAnchorLoadThroughTheAssetLoader) {
    TestWorld t;
    engine::AssetLoaderImpl loader(t.world, ContentRoot(), GameRegistry(),
                                   engine::AssetLoaderImpl::Completion::NextFrame);
    loader.Initialize();
    std::vector<engine::LoadHandle> handles;
    for (const std::string& key : SequenceKeys()) handles.push_back(loader.Load(engine::AssetReference{key}));
    const engine::LoadHandle anchor = loader.Load("levels/anchor.json");
    t.RunFrames(1);
    for (const auto& h : handles) {
        SCOPED_TRACE(h.Key());
        ASSERT_TRUE(h.Result());
        engine::SceneObject& level = t.world.Instantiate(*h.Result());
        EXPECT_NE(level.GetComponent<LevelData>(), nullptr);
        t.world.Destroy(level);
    }
    ASSERT_TRUE(anchor.Result());
    EXPECT_EQ(t.world.Instantiate(*anchor.Result()).Name(), "Anchor");
    t.RunFrames(1);
    EXPECT_TRUE(t.log.Lines().empty()) << testing::PrintToString(t.log.Lines());
}

TEST(ContentLevels, ASequenceNamingAMissingOrOutsideFileIsRejected) {
    const auto dir = std::filesystem::temp_directory_path() / ("inkling-seq-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "levels");
    std::ofstream(dir / "levels" / "a.json") << "{}";
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {R"({"levels": ["levels/a.json", "levels/b.json"]})", "/levels/1: 'levels/b.json': no such file"},
        {R"({"levels": ["../etc/passwd"]})", "/levels/0: '../etc/passwd': an asset key"},
        {R"({"levels": []})", "at least one level"},
        {R"({"levels": ["levels/a.json"], "extra": 1})", "must be {\"levels\""},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "sequence.json") << c.text;
        std::vector<std::string> keys;
        std::string error;
        EXPECT_FALSE(engine::ReadLevelSequenceFile(dir, keys, error)) << c.text;
        EXPECT_THAT(error, testing::HasSubstr(c.message));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
