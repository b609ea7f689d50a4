// The rating flow on the whole game: armed by the finish of the level before the rating level, asked at
// that level's win, the pop-up's timers, the stars and the store page.
#include <gtest/gtest.h>

#include <string>

#include "common/game_under_test.h"
#include "core/data_manager.h"
#include "platform/ui.h"
#include "ui/rate_us_popup.h"
#include "ui/star_item.h"
#include "ui/store_page_url.h"

namespace {

using Varn_UI::Elements::StarItem;

// Looks at the root objects of each loaded scene, not at their children. A pop-up already marked
// for destruction counts as gone, so a test can wait for null to see it dismissed. Callers that
// dereference the result must know that the pop-up exists.
engine::SceneObject* FindPopUp(engine::World& world) {
    for (const auto& scene : world.Scenes()) {
        for (const auto& root : scene->Roots()) {
            if (root->Name() == "RateUsPopUp" && !root->IsDestroyPending()) return root.get();
        }
    }
    return nullptr;
}

// Drives one whole game run. The game is built with boot off, because the constructor still has to
// write the stored level before the boot.
struct RateRun {
    GameUnderTest t;
    /// A run on a store that holds the displayed level `startLevel` (1: a new player).
    explicit RateRun(bool rateAllowed = true, int startLevel = 1) : t(Options(rateAllowed)) {
        // The two stored numbers differ by one: startLevel 3 writes Level 2 and LevelShow 3. For
        // startLevel 1 nothing is written, so the store stays that of a new player.
        if (startLevel > 1) {
            t.prefs.SetInt("Level", startLevel - 1);
            t.prefs.SetInt("LevelShow", startLevel);
        }
        t.Boot();
        // Returns once a level is in play, since Win and GoOn act on the current level. The result
        // is not checked here.
        t.RunUntil([&] { return t.game().Levels().currentLevel.Get() != nullptr; }, 60);
    }
    static GameUnderTestOptions Options(bool rateAllowed) {
        GameUnderTestOptions o;
        o.sdk.rateAllowed = rateAllowed;
        o.boot = false;
        return o;
    }
    /// A win of the level in play, as the judge raises it.
    void Win() {
        t.Level().OnLevelWon.Raise();
        // Waits for the next level to be ready, so that a GoOn that follows has a level to move on
        // to. This runs frames, so a test that measures time from the win raises the event itself.
        t.RunUntil([&] { return t.game().Levels().HasLevelToInstantiate(); }, 60);
    }
    /// What the next button does after a win.
    void GoOn() {
        t.Level().FinishLevel();
        t.RunFrames(2);
    }
    // Looks the pop-up up again on each call and dereferences it, so it must exist and not be
    // marked for destruction.
    engine::FadeGroup& Group() { return *FindPopUp(t.world())->GetComponent<engine::FadeGroup>(); }
    // An element that cannot be found gives false, just like one that is there but takes no taps.
    bool TakesTaps(const char* name) {
        const auto rect = engine::ScreenRectOf(t.world(), name);
        return rect && rect->takesTaps;
    }
    /// From a fresh store: levels 1 and 2 won and left, level 3 won with the pop-up coming up, and the run
    /// taken to the moment the close button has been shown.
    void ToShownPopUp() {
        for (int i = 0; i < 2; ++i) {
            Win();
            GoOn();
        }
        Win();
        // The wait outlasts the whole timeline of 1 s, 3 s and 0.3 s. When the SDK refuses, the
        // button does not come up and the wait simply runs to its limit, which the refusal case
        // relies on.
        t.RunUntil([&] { return TakesTaps("RateCloseButton"); }, 400);
    }
    const std::vector<std::string>& Opened() { return t.host().System().OpenedUrls(); }
};

TEST(RateUs, ArmedAtTheFinishBeforeItsLevelAskedAtItsWinAndShownOnTheSdksTimeline) {
    RateRun run;
    GameUnderTest& t = run.t;
    run.Win();
    run.GoOn();
    EXPECT_EQ(FindPopUp(t.world()), nullptr) << "the coming level is 2";
    run.Win();
    run.GoOn();
    ASSERT_NE(FindPopUp(t.world()), nullptr) << "finishing level 2 creates it";
    EXPECT_EQ(run.Group().alpha, 0.f);
    EXPECT_FALSE(run.Group().blocksInput) << "invisible and letting touches through";
    EXPECT_TRUE(t.sdk().RateRequests().empty()) << "asked only at the win";

    // Raised directly instead of through Win, which would run frames: the request and the input
    // block are checked before any frame passes, and the start time is exact.
    t.Level().OnLevelWon.Raise();
    ASSERT_EQ(t.sdk().RateRequests().size(), 1u);
    ASSERT_EQ(t.journal.Count("UiEvents.ShowRateUSPopUp"), 1);
    const double asked = t.Seconds();
    EXPECT_TRUE(run.Group().blocksInput && run.Group().interactable) << "blocks input at once";
    EXPECT_EQ(run.Group().alpha, 0.f);

    ASSERT_TRUE(t.RunUntil([&] { return run.Group().alpha > 0.f; }, 200));
    // The allowance of one and a half frames covers the event and the timer falling on frame
    // boundaries.
    EXPECT_NEAR(t.Seconds() - asked, 1.0, 1.5 / 60) << "the fade starts a second later";
    // RunUntil stops at the first frame with alpha above 0, so exactly one step has been taken.
    EXPECT_NEAR(run.Group().alpha, 0.05f, 1e-6f) << "in steps of 0.05";
    const double fading = t.Seconds();
    ASSERT_TRUE(t.RunUntil([&] { return run.TakesTaps("RateCloseButton"); }, 400));
    EXPECT_NEAR(t.Seconds() - fading, 3.0 + 0.3, 2.5 / 60) << "shown 3 s later, then its 0.3 s show";

    // Later finishes and wins ask nothing more.
    run.GoOn();
    // With level 3 left, this goes on through the wins of levels 4 and 5.
    run.Win();
    run.GoOn();
    run.Win();
    EXPECT_EQ(t.sdk().RateRequests().size(), 1u);
    EXPECT_EQ(t.journal.Count("UiEvents.ShowRateUSPopUp"), 1);
}

TEST(RateUs, ARunThatStartsOnItsLevelOrTheSdkRefusingNeverShowsIt) {
    {
        // Starting on level 3 skips the finish of level 2, the moment that creates the pop-up, so
        // the win of level 3 finds nothing to ask with.
        RateRun run(/*rateAllowed=*/true, /*startLevel=*/3);
        EXPECT_EQ(run.t.game().Data().LevelShowNumber(), 3);
        run.Win();
        run.GoOn();  // the coming level is 4: the manager stops
        run.Win();
        EXPECT_EQ(FindPopUp(run.t.world()), nullptr);
        EXPECT_TRUE(run.t.sdk().RateRequests().empty());
    }
    {
        RateRun run(/*rateAllowed=*/false);
        run.ToShownPopUp();
        // The SDK is asked once even though it refuses; the refusal shows in the missing event
        // below, not in a missing request.
        EXPECT_EQ(run.t.sdk().RateRequests().size(), 1u);
        EXPECT_EQ(run.t.journal.Count("UiEvents.ShowRateUSPopUp"), 0);
        ASSERT_NE(FindPopUp(run.t.world()), nullptr) << "stays in the scene, invisible";
        EXPECT_EQ(run.Group().alpha, 0.f);
        EXPECT_FALSE(run.Group().blocksInput);
    }
}

TEST(RateUs, StarsUpToTheChosenOneLightAndOnlyFourOrMoreOpenTheStorePage) {
    struct Case {
        // Tapped in this order; the last one sets the rating, whether it raises or lowers the one
        // before.
        std::vector<int> taps;
        const char* finish;
        bool opens;
    };
    // The pairs 4, 2 and 2, 4 tap the same stars, yet only the second opens the page, as its final
    // rating is 4. Five stars followed by the close button open nothing: the rate button is needed
    // too.
    const Case cases[] = {
        {{4, 2}, "RateButton", false}, {{3}, "RateButton", false},      {{2, 4}, "RateButton", true},
        {{5}, "RateButton", true},     {{5}, "RateCloseButton", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finish + std::string(" after ") + std::to_string(c.taps.back()));
        RateRun run;
        run.ToShownPopUp();
        GameUnderTest& t = run.t;
        EXPECT_FALSE(run.TakesTaps("RateButton")) << "no rating yet";
        for (int star : c.taps) ASSERT_TRUE(t.TapElement("RateStar" + std::to_string(star)));
        auto* popup = FindPopUp(t.world())->GetComponent<RateUsPopup>();
        const int last = c.taps.back();
        EXPECT_EQ(popup->m_stars->Rating(), last);
        // After taps 4, 2 the stars 1 and 2 are lit and 3 to 5 are dark, so a lower choice must
        // also put out stars lit earlier.
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(FindPopUp(t.world())
                          ->Find("RateWindow/RateStars/RateStar" + std::to_string(i))
                          ->GetComponent<StarItem>()
                          ->Active(),
                      i <= last)
                << i;
        }
        EXPECT_TRUE(run.TakesTaps("RateButton"));
        ASSERT_TRUE(t.TapElement(c.finish));
        ASSERT_TRUE(t.RunUntil([&] { return FindPopUp(t.world()) == nullptr; }, 30))
            << "faded out, destroyed";
        if (c.opens) {
            ASSERT_EQ(run.Opened().size(), 1u);
            EXPECT_EQ(run.Opened()[0],
                      "https://store.example.com/store/apps/details?id=com.inkling.drawpuzzle");
        } else {
            EXPECT_TRUE(run.Opened().empty());
        }
    }
}

TEST(RateUs, APopUpDestroyedBeforeItsTimersFireLeavesThemNothingToDo) {
    // At 60 frames a second, 1 frame is well before the fade's start at 1 s; 90 frames are 1.5 s,
    // when the fade has begun and the close button's 3 s wait is still running.
    for (int framesAfterAsking : {1, 90}) {  // before the fade's timer, and before the close button's
        RateRun run;
        for (int i = 0; i < 2; ++i) {
            run.Win();
            run.GoOn();
        }
        run.t.Level().OnLevelWon.Raise();
        run.t.RunFrames(framesAfterAsking);
        run.t.world().Destroy(*FindPopUp(run.t.world()));
        // Five seconds carry the run past the last moment at which either timer could fire.
        run.t.RunFrames(5 * 60);
        EXPECT_EQ(FindPopUp(run.t.world()), nullptr);
        EXPECT_TRUE(run.t.log.Lines().empty()) << framesAfterAsking;
    }
}

TEST(StorePageUrl, TheIdentifierIsOneQueryValueWhateverItHolds) {
    EXPECT_EQ(StorePageUrl("store.example.com", "com.inkling.drawpuzzle"),
              "https://store.example.com/store/apps/details?id=com.inkling.drawpuzzle");
    // Encoding & and = keeps the identifier from starting another query parameter. A space becomes
    // %20, a real plus %2B and a percent sign %25, while ~, _ and - pass unchanged.
    EXPECT_EQ(StorePageUrl("s.example", "a b&c=d/e?f#g%h+i~j_k-l"),
              "https://s.example/store/apps/details?id=a%20b%26c%3Dd%2Fe%3Ff%23g%25h%2Bi~j_k-l");
    EXPECT_EQ(PercentEncode("\xC3\xA9"), "%C3%A9") << "each byte of a UTF-8 character";
}

}  // namespace
