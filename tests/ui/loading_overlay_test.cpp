// The loading overlay over start-up, and the localization style every label takes from the device's
// language: the whole game on the content folder.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "common/game_under_test.h"
#include "core/localization_style_config.h"
#include "engine/assets/load_state.h"
#include "levels/level_data.h"
#include "platform/ui.h"

namespace {

// Searches every scene, because the overlay outlives the one it was created with. An overlay
// already marked for destruction counts as gone, so a null result does not depend on when the
// object is really removed.
engine::SceneObject* FindOverlay(engine::World& world) {
    for (const auto& scene : world.Scenes()) {
        for (const auto& root : scene->Roots()) {
            if (root->Name() == "LoadingOverlay" && !root->IsDestroyPending()) return root.get();
        }
    }
    return nullptr;
}

// Dereferences the search result unchecked, so call it only while the overlay is known to exist.
float OverlayAlpha(engine::World& world) {
    return FindOverlay(world)->GetComponent<engine::FadeGroup>()->alpha;
}

/// Completes every load inside the call that starts it, so the first level starts while OnGameLoaded is
/// still being handled.
class ReadyAssetLoader final : public engine::AssetLoader {
public:
    int initializations = 0;
    engine::AsyncOp Initialize() override {
        ++initializations;
        return engine::AsyncOp::Completed();
    }
    // Forwards to the overload by key, so both ways of loading complete in the same manner.
    engine::LoadHandle Load(const engine::AssetReference& reference) override { return Load(reference.key); }
    engine::LoadHandle Load(const std::string& key) override {
        auto state = std::make_shared<engine::LoadState>();
        state->key = key;
        // The loaded result is a template that builds a bare root named after the key, with an
        // empty LevelData on it: enough for a level to start without any content.
        state->result = std::make_shared<engine::FunctionTemplate>(
            [key](engine::Scene& scene, engine::SceneObject*) -> engine::SceneObject& {
                engine::SceneObject& root = scene.CreateObject(key);
                root.AddComponent<LevelData>();
                return root;
            });
        // Marked done only after the result is in place, so whoever finds the load complete also
        // finds its template.
        state->completion.MarkDone();
        return engine::LoadHandle(state);
    }
    // Nothing to free by hand: the load's state is held by shared pointers.
    void Release(const engine::LoadHandle&) override {}
};

TEST(LoadingOverlay, CoversStartUpAndFadesOutInTenFramesOnceTheFirstLevelHasStarted) {
    GameUnderTest g({.boot = false});
    g.Boot();
    // Created with the loading scene: the overlay's creation subscribed first to the end of start-up.
    ASSERT_NE(FindOverlay(g.world()), nullptr);
    // One handler, checked right after boot and before any frame has run, shows that nobody else
    // has subscribed yet.
    EXPECT_EQ(g.game().Events().OnGameLoaded.HandlerCount(), 1u);
    g.RunFrames(1);
    EXPECT_TRUE(engine::ScreenRectOf(g.world(), "LoadingPaper")->visible) << "frame 0 is the overlay";
    EXPECT_EQ(OverlayAlpha(g.world()), 1.f);

    ASSERT_TRUE(g.RunUntilLevelStarted());
    EXPECT_NE(g.scene().Name(), "Loading") << "it outlived the loading scene";
    // The start's frame made the first step; nine more frames bring it just below 0.
    EXPECT_NEAR(OverlayAlpha(g.world()), 0.9f, 1e-6f);
    // Each frame takes 0.1 off: 0.9 after the start's frame, 0.6 after these three. The second
    // start raised next must leave 0.6 untouched; a doubled fade would drop faster from here, and
    // a restarted one would jump back up.
    g.RunFrames(3);
    g.Level().OnLevelStarted.Raise();  // a second start neither restarts nor doubles the fade
    EXPECT_NEAR(OverlayAlpha(g.world()), 0.6f, 1e-6f);
    // Six more steps make ten in all. Since 0.1 has no exact binary form, the sum ends slightly
    // under 0 instead of on it, hence the two bounds below.
    g.RunFrames(6);
    ASSERT_NE(FindOverlay(g.world()), nullptr);
    EXPECT_LT(OverlayAlpha(g.world()), 0.f);
    EXPECT_GT(OverlayAlpha(g.world()), -1e-6f) << "the tenth subtraction leaves a hair below 0";
    g.RunFrames(1);
    EXPECT_EQ(FindOverlay(g.world()), nullptr) << "destroyed the frame after";
    // The paper is looked up by name as well, to show that the overlay's contents went with its
    // root.
    EXPECT_FALSE(engine::ScreenRectOf(g.world(), "LoadingPaper"));
}

TEST(LoadingOverlay, AFirstLevelStartedWhileStartUpEndsStillHidesIt) {
    // Declared before the game, which is only given a pointer to it, so the loader is destroyed
    // after the game.
    ReadyAssetLoader assets;
    GameUnderTest g({.assets = &assets});
    EXPECT_EQ(assets.initializations, 1) << "the overlay starts the asset loader";
    g.RunUntil([&] { return g.journal.Count("LevelEvents.OnLevelStarted") > 0; }, 20);
    const auto loaded = g.journal.Named("EventManager.OnGameLoaded");
    // Exactly one entry is required before the first is read below; an empty list would make that
    // index invalid.
    ASSERT_EQ(loaded.size(), 1u);
    const auto started = g.journal.Named("LevelEvents.OnLevelStarted");
    ASSERT_EQ(started.size(), 1u);
    // Equal frame numbers confirm that this run really took the path where the level starts during
    // the end of start-up; without that, the check for the overlay's removal would prove nothing
    // new.
    EXPECT_EQ(started[0].frame, loaded[0].frame) << "the level started inside OnGameLoaded";
    // In the test above the overlay is gone ten frames after the start's frame, so twelve leave a
    // small margin.
    g.RunFrames(12);
    EXPECT_EQ(FindOverlay(g.world()), nullptr);
}

TEST(LocalizeStyle, LabelsTakeTheFontAndMaterialOfTheDevicesLanguageAndTheirText) {
    struct Case {
        engine::SystemLanguage language;
        int style;  // -1: the default style
        const char* next;
    };
    // The style number is an index into the configuration's list of styles. Dutch has the default
    // style and expects the English caption.
    const Case cases[] = {{engine::SystemLanguage::Korean, 9, "다음"},
                          {engine::SystemLanguage::ChineseTraditional, 8, "下一關"},
                          {engine::SystemLanguage::German, 2, "Weiter"},
                          {engine::SystemLanguage::Dutch, -1, "Next"}};
    for (const Case& c : cases) {
        engine::SdkStandInConfig sdk = SdkReadyAtOnce();
        sdk.language = c.language;
        GameUnderTest g({.sdk = sdk});
        ASSERT_TRUE(g.RunUntilLevelStarted());
        const ConfigManager& config = g.game().Config();
        const LocalizationStyleConfig& style =
            c.style < 0 ? config.defaultLocalizationStyleConfig : config.localizationStyleConfig[c.style];
        const std::string name(engine::SystemLanguageName(c.language));
        // Looks through the roots of all scenes, because the labels asked for do not share one
        // root. It returns a reference and so has no value for a miss; it throws, naming the path.
        const auto text = [&](const char* path) -> const engine::Text& {
            for (const auto& scene : g.world().Scenes()) {
                for (const auto& root : scene->Roots()) {
                    if (const engine::SceneObject* found = root->Find(path))
                        return *found->GetComponent<engine::Text>();
                }
            }
            throw std::runtime_error(std::string("no text ") + path);
        };
        const engine::Text& next = text("NextButtonGroup/NextButton/NextButtonLabel");
        EXPECT_EQ(next.text, c.next) << name;
        EXPECT_EQ(next.font.path, style.fontAsset.path) << name;
        EXPECT_EQ(next.font.faceIndex, style.fontAsset.faceIndex) << name;
        EXPECT_EQ(next.material.name, style.headerMat.name) << name;
        // The three labels cover the three materials of a style: the button takes the header
        // material, this message the description material and the loading text its own.
        const engine::Text& message = text("NoConnectionPopUp/NoConnectionWindow/NoConnectionMessage");
        EXPECT_EQ(message.material.name, style.descMat.name) << name;
        EXPECT_EQ(text("LoadingText").material.name, style.loadingMat.name) << name;
        // A label without an id keeps its text and still takes the style.
        const engine::Text& title = text("LoadingTitle");
        EXPECT_EQ(title.text, "Inkling") << name;
        EXPECT_EQ(title.font.path, style.fontAsset.path) << name;
    }
    // The styles' fonts are the packages' files: Noto Sans CJK's Korean face for Korean.
    GameUnderTest g;
    // The same index 9 that the Korean row above expects.
    const LocalizationStyleConfig& korean = g.game().Config().localizationStyleConfig[9];
    EXPECT_EQ(korean.fontAsset.name, "Noto Sans CJK KR");
    // The face index picks one face inside a font file that holds several, so the path alone would
    // not tell the Korean face from its neighbours.
    EXPECT_EQ(korean.fontAsset.faceIndex, 1);
    EXPECT_TRUE(korean.headerMat.bold);
    EXPECT_FALSE(korean.descMat.bold);
}

}  // namespace
