// The hint markers: which stroke positions burst them, once per emission, only while a hint is active,
// and that a stroke drawing any level's solution bursts every marker of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/pointer_path.h"
#include "common/hub_journal.h"
#include "common/test_player_data.h"
#include "common/test_world.h"
#include "engine/assets/level_sequence_file.h"
#include "engine/system/seeded_random.h"
#include "hints/hint_item.h"
#include "hints/hint_items_controller.h"
#include "levels/hint_holder.h"
#include "levels/level_data.h"
#include "levels/level_test_support.h"

namespace {

using engine::Vec2;

/// A level with a hint holder moved to `holderAt`, and one marker per local position given (an empty
/// entry where the position is absent).
struct MarkedLevel {
    engine::SceneObject* root = nullptr;
    LevelData* data = nullptr;
    HintHolder* holder = nullptr;
    std::vector<HintItem*> items;
};

MarkedLevel MakeLevel(engine::World& world, Vec2 holderAt, const std::vector<std::optional<Vec2>>& markers) {
    MarkedLevel level;
    engine::SceneObject& root = world.ActiveScene().CreateObject("Level");
    level.root = &root;
    level.data = &root.AddComponent<LevelData>();
    engine::SceneObject& hint = root.CreateChild("Hint");
    hint.transform().SetLocalPosition({holderAt.x, holderAt.y, 0.f});
    level.holder = &hint.AddComponent<HintHolder>();
    level.data->hintHolder = level.holder;
    for (size_t i = 0; i < markers.size(); ++i) {
        if (!markers[i]) {
            level.holder->HintItems.emplace_back();
            continue;
        }
        engine::SceneObject& marker = hint.CreateChild("Item" + std::to_string(i + 1));
        marker.transform().SetLocalPosition({markers[i]->x, markers[i]->y, 0.f});
        auto& burst = marker.CreateChild("Burst").AddComponent<engine::ParticleSystem>();
        burst.settings.duration = 0.5f;
        burst.settings.burstCount = 4;
        auto& item = marker.AddComponent<HintItem>();
        item.Particles = &burst;
        level.holder->HintItems.emplace_back(&item);
        level.items.push_back(&item);
    }
    return level;
}

struct MarkersFixture {
    TestWorld t;
    EventManager hub;
    TestPlayerData player{hub};
    DataManager& data = player.data;
    HubJournal journal{t.world.Time()};
    std::unique_ptr<HintItemsController> controller;

    MarkersFixture() {
        t.world.LoadScene("Game");
        t.RunFrames(1);
        hub.Init();
        controller = std::make_unique<HintItemsController>(hub, data);
        hub.SetObserver(&journal);
    }
    /// Makes `level` the current one, as the level loading announces it, with its hint active or not.
    void Take(const MarkedLevel& level, bool hintActive) {
        data.currentLevelData = level.data;
        hub.levelEvents->OnLevelInstantiated.Raise();
        data.IsHintActive = hintActive;
    }
    int Bursts() const { return journal.Count("EffectsEvents.HintItemTouched"); }
    void Stroke(Vec2 pos) { hub.levelEvents->OnPointerPosChanged.Raise(pos); }
};

TEST(HintMarkers, TheStrokeMustEnterTheSquareAroundAMarkerItsEdgesExcluded) {
    // The marker stands at (1.5, -1.5) in the world: (0.5, 0.5) in a holder moved to (1, -2).
    const Vec2 marker{1.5f, -1.5f};
    struct Case {
        const char* name;
        Vec2 offset;
        bool bursts;
    };
    const Case cases[] = {
        {"on it", {0.f, 0.f}, true},
        {"(0.3, 0.3) away: a square, not a circle", {0.3f, 0.3f}, true},
        {"0.44 away along both axes", {-0.44f, 0.44f}, true},
        {"0.46 away along x alone", {0.46f, 0.f}, false},
        {"0.46 away along y alone", {0.f, -0.46f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarkersFixture f;
        const MarkedLevel level = MakeLevel(f.t.world, {1.f, -2.f}, {Vec2{0.5f, 0.5f}});
        f.Take(level, true);
        f.Stroke(marker + c.offset);
        EXPECT_EQ(f.Bursts(), c.bursts ? 1 : 0);
        EXPECT_EQ(level.items[0]->Particles->IsEmitting(), c.bursts);
    }
    // Exactly 0.45 away lies on the edge (a marker at the origin keeps the sums exact), as does the marker's
    // position in its holder's own space.
    for (const Vec2 pos : {Vec2{0.45f, 0.f}, Vec2{0.f, -0.45f}}) {
        MarkersFixture f;
        f.Take(MakeLevel(f.t.world, {0.f, 0.f}, {Vec2{0.f, 0.f}}), true);
        f.Stroke(pos);
        EXPECT_EQ(f.Bursts(), 0) << pos.x << ", " << pos.y;
    }
    MarkersFixture f;
    f.Take(MakeLevel(f.t.world, {1.f, -2.f}, {Vec2{0.5f, 0.5f}}), true);
    f.Stroke({0.5f, 0.5f});
    EXPECT_EQ(f.Bursts(), 0) << "the local position is not where the marker stands";
}

TEST(HintMarkers, AMarkerBurstsAgainOnlyOnceItsParticlesHaveStoppedEmitting) {
    MarkersFixture f;
    const MarkedLevel level = MakeLevel(f.t.world, {0.f, 0.f}, {Vec2{0.f, 0.f}});
    f.Take(level, true);
    f.Stroke({0.f, 0.f});
    f.t.RunFrames(1);
    f.Stroke({1.f, 0.f});
    f.t.RunFrames(1);
    f.Stroke({0.1f, 0.f});  // back over it while the burst still emits
    EXPECT_EQ(f.Bursts(), 1);
    f.t.RunUntil([&] { return !level.items[0]->Particles->IsEmitting(); }, 120);
    f.Stroke({0.1f, 0.f});
    EXPECT_EQ(f.Bursts(), 2);
}

TEST(HintMarkers, NoMarkerReactsWhileNoHintIsActive) {
    MarkersFixture f;
    const MarkedLevel level = MakeLevel(f.t.world, {0.f, 0.f}, {Vec2{0.f, 0.f}});
    f.Take(level, false);
    f.Stroke({0.f, 0.f});
    EXPECT_EQ(f.Bursts(), 0);
    EXPECT_FALSE(level.items[0]->Particles->IsPlaying());
}

TEST(HintMarkers, OnePositionBurstsEveryMarkerAroundItAndEmptyEntriesAreLeftOut) {
    MarkersFixture f;
    const MarkedLevel level =
        MakeLevel(f.t.world, {0.f, 0.f}, {Vec2{0.f, 0.f}, std::nullopt, Vec2{0.3f, 0.f}, Vec2{2.f, 0.f}});
    f.Take(level, true);
    ASSERT_EQ(f.controller->HintItems().size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(f.controller->HintItems()[i].Get(), level.items[i]);

    f.Stroke({0.15f, 0.f});
    EXPECT_EQ(f.Bursts(), 2);
    EXPECT_FALSE(level.items[2]->Particles->IsEmitting());

    // The next level's markers replace the list.
    const MarkedLevel next = MakeLevel(f.t.world, {0.f, 0.f}, {Vec2{3.f, 3.f}});
    f.Take(next, true);
    ASSERT_EQ(f.controller->HintItems().size(), 1u);
    EXPECT_EQ(f.controller->HintItems()[0].Get(), next.items[0]);
}

// A marker's idle animation starts when the hint first shows it, on layer 0, at a speed of its own drawn
// from the engine's shared random source: the same seed gives the same speeds.
TEST(HintMarkers, EachMarkerPulsesAtASeededSpeedOfItsOwnFromItsFirstFrame) {
    const auto speeds = [](uint64_t seed) {
        TestWorld t;
        t.random = engine::SeededRandom(seed);
        engine::World& world = t.world;
        world.LoadScene("Game");
        t.RunFrames(1);
        auto pulse = std::make_shared<engine::AnimationClip>();
        pulse->name = "HintPulse";
        pulse->wrapMode = engine::WrapMode::Loop;
        pulse->tracks.push_back({"", engine::AnimatedProperty::ScaleX, {{0.f, 1.f}, {1.f, 1.2f}}});
        engine::SceneObject& hint = world.ActiveScene().CreateObject("Hint");
        hint.SetActive(false);
        std::vector<engine::AnimationStatePlayer*> players;
        for (int i = 0; i < 12; ++i) {
            engine::SceneObject& marker = hint.CreateChild("Item" + std::to_string(i));
            auto& player = marker.AddComponent<engine::AnimationStatePlayer>();
            player.AddState(pulse);
            auto& item = marker.AddComponent<HintItem>();
            item.AnimationPlayer = &player;
            item.Clip = pulse;
            players.push_back(&player);
        }
        t.RunFrames(1);
        for (auto* p : players) EXPECT_EQ(p->CurrentState(0), "") << "hidden: not started";
        hint.SetActive(true);
        t.RunFrames(1);
        std::vector<float> out;
        for (auto* p : players) {
            EXPECT_EQ(p->CurrentState(0), "HintPulse");
            EXPECT_GE(p->speed, HintItem::kMinSpeed);
            EXPECT_LE(p->speed, HintItem::kMaxSpeed);
            out.push_back(p->speed);
        }
        return out;
    };
    const std::vector<float> first = speeds(5);
    EXPECT_EQ(speeds(5), first);
    EXPECT_NE(speeds(6), first);
    EXPECT_GT(*std::max_element(first.begin(), first.end()) - *std::min_element(first.begin(), first.end()),
              0.2f)
        << "the markers pulse out of step";
}

// Drawing a level's solution at a player's pace (the script's `solve`, autoplay) with the hint active
// bursts every one of its markers.
TEST(HintMarkers, DrawingAnyLevelsSolutionBurstsEveryMarkerOfIt) {
    std::vector<std::string> keys;
    std::string error;
    ASSERT_TRUE(engine::ReadLevelSequenceFile(ContentRoot(), keys, error)) << error;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        std::string problems;
        const auto tmpl = ParseLevel(ReadContentJson(key), &problems);
        ASSERT_TRUE(tmpl) << problems;
        MarkersFixture f;
        LevelData& level = *f.t.world.Instantiate(*tmpl).GetComponent<LevelData>();
        level.hintHolder->Owner().SetActive(true);
        f.data.currentLevelData = &level;
        f.hub.levelEvents->OnLevelInstantiated.Raise();
        f.data.IsHintActive = true;
        const auto& items = f.controller->HintItems();
        ASSERT_EQ(items.size(), level.hintHolder->HintItems.size());
        std::vector<bool> burst(items.size(), false);
        for (const Vec2 p : PointerPath(level.solution)) {
            f.Stroke(p);
            for (size_t i = 0; i < items.size(); ++i)
                burst[i] = burst[i] || items[i]->Particles->IsEmitting();
            f.t.RunFrames(1);
        }
        for (size_t i = 0; i < items.size(); ++i) EXPECT_TRUE(burst[i]) << items[i]->Owner().Name();
    }
}

}  // namespace
