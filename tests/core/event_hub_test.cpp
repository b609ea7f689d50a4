/*
 * Pins down how Event runs its handlers and how EventManager chains events. The EventTest cases
 * use a bare event and cover order, duplicates, changes to the list during a raise, exceptions and
 * dead components. The HubTest cases call Init and check which further events follow a raise, and
 * in what order. Handlers append to a shared journal, so one comparison shows both which of them
 * ran and when.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/test_world.h"
#include "core/event_manager.h"

namespace {

using testing::ElementsAre;

/// A handler object with named operations, recording calls into a shared journal.
struct Listener {
    std::vector<std::string>* journal;
    std::string name;
    // Needed only by RemoveSelf; listeners that never use that handler may leave it null.
    Event<>* event = nullptr;

    void A() { journal->push_back(name + ".A"); }
    void B() { journal->push_back(name + ".B"); }
    void RemoveSelf() {
        journal->push_back(name + ".RemoveSelf");
        event->Unsubscribe<&Listener::RemoveSelf>(*this);
    }
    void Fail() {
        journal->push_back(name + ".Fail");
        throw std::runtime_error("handler failed");
    }
};

// The journal and event come before the listeners, which keep pointers to them.
struct EventTest : testing::Test {
    std::vector<std::string> journal;
    Event<> event;
    Listener x{&journal, "x", &event};
    Listener y{&journal, "y", &event};
};

TEST_F(EventTest, RaiseWithoutSubscribersDoesNothing) {
    event.Raise();
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventTest, HandlersRunInOrderOfAdditionAndDuplicatesRunOncePerAddition) {
    event.Subscribe<&Listener::A>(x);
    event.Subscribe<&Listener::A>(y);
    event.Subscribe<&Listener::A>(x);
    event.Raise();
    EXPECT_THAT(journal, ElementsAre("x.A", "y.A", "x.A"));
}

// The list is x.A, x.B, y.A, x.A, and the search runs from the end, so the fourth entry goes.
// Removing the first instead would leave x.B, y.A, x.A.
TEST_F(EventTest, UnsubscribeRemovesTheLatestEntryWithTheSameOperationAndObject) {
    event.Subscribe<&Listener::A>(x);
    event.Subscribe<&Listener::B>(x);
    event.Subscribe<&Listener::A>(y);
    event.Subscribe<&Listener::A>(x);
    event.Unsubscribe<&Listener::A>(x);  // the last x.A, not the first, nor y.A, nor x.B
    event.Unsubscribe<&Listener::B>(y);  // not in the list: nothing happens
    event.Raise();
    EXPECT_THAT(journal, ElementsAre("x.A", "x.B", "y.A"));
}

// Handlers may therefore subscribe and unsubscribe freely during a raise; their changes count from
// the next raise on.
TEST_F(EventTest, ARaiseCallsTheListAsItStoodWhenItBegan) {
    // y.A is removed and x.B added by the first handler: the raise under way still calls y.A, not x.B.
    event.Subscribe([&] {
        journal.push_back("first");
        event.Unsubscribe<&Listener::A>(y);
        event.Subscribe<&Listener::B>(x);
    });
    event.Subscribe<&Listener::A>(y);
    event.Raise();
    EXPECT_THAT(journal, ElementsAre("first", "y.A"));
    journal.clear();
    event.Raise();
    EXPECT_THAT(journal, ElementsAre("first", "x.B"));
}

TEST_F(EventTest, AHandlerThatRemovesItselfRunsOnceInThatRaiseAndNeverAgain) {
    event.Subscribe<&Listener::RemoveSelf>(x);
    event.Subscribe<&Listener::A>(y);
    event.Raise();
    event.Raise();
    EXPECT_THAT(journal, ElementsAre("x.RemoveSelf", "y.A", "y.A"));
}

TEST_F(EventTest, AFailingHandlerEndsTheRaise) {
    event.Subscribe<&Listener::A>(x);
    event.Subscribe<&Listener::Fail>(x);
    event.Subscribe<&Listener::A>(y);
    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_THAT(journal, ElementsAre("x.A", "x.Fail"));
}

TEST_F(EventTest, AHandlerBoundToADestroyedComponentIsSkipped) {
    TestWorld t;
    struct Counter : engine::Component {
        int calls = 0;
        void Count() { ++calls; }
    };
    Counter& counter = t.scene().CreateObject("C").AddComponent<Counter>();
    int lambdaCalls = 0;
    event.Subscribe<&Counter::Count>(counter);
    // Passing the component as first argument ties the lambda to its lifetime, though the lambda
    // itself never touches it.
    event.Subscribe(counter, [&] { ++lambdaCalls; });
    event.Raise();
    EXPECT_EQ(counter.calls, 1);
    t.world.Destroy(counter.Owner());
    t.RunFrames(1);
    event.Raise();  // would call into freed memory without the lifetime check
    // Only the lambda's count is read here, because the counter object is gone and its reference
    // must not be used any more.
    EXPECT_EQ(lambdaCalls, 1);
    event.Subscribe<&Listener::A>(x);  // the next change drops the dead entries
    // Two dead entries were dropped and x.A was added, which leaves one.
    EXPECT_EQ(event.HandlerCount(), 1u);
}

struct HubTest : testing::Test {
    std::vector<std::string> journal;
    EventManager hub;
    Listener overlay{&journal, "overlay", nullptr};
    Listener manager{&journal, "manager", nullptr};
};

// Init adds the hub's own handler to OnGameLoaded, so a subscription made before Init runs ahead
// of LoadLevelNow and one made after it runs behind. Moving Init in start-up would change that
// order.
TEST_F(HubTest, OnGameLoadedRaisesLoadLevelNowAtTheHubsPlaceInTheList) {
    hub.OnGameLoaded.Subscribe<&Listener::A>(overlay);  // before Init, like the loading overlay
    hub.Init();
    hub.levelEvents->LoadLevelNow.Subscribe([&] { journal.push_back("LoadLevelNow"); });
    hub.OnGameLoaded.Subscribe<&Listener::A>(manager);  // after Init, like the sound manager
    hub.OnGameLoaded.Raise();
    EXPECT_THAT(journal, ElementsAre("overlay.A", "LoadLevelNow", "manager.A"));
}

// Both ways of finishing raise OnLevelFinished first and differ in what follows: FinishLevel
// raises InstantiateLevel, DebugFinishLevel raises LoadLevelNow.
TEST_F(HubTest, FinishLevelRunsEveryOnLevelFinishedHandlerBeforeInstantiateLevel) {
    hub.Init();
    LevelEvents& level = *hub.levelEvents;
    level.OnLevelFinished.Subscribe<&Listener::A>(manager);
    level.OnLevelFinished.Subscribe<&Listener::B>(manager);
    level.InstantiateLevel.Subscribe([&] { journal.push_back("InstantiateLevel"); });
    level.LoadLevelNow.Subscribe([&] { journal.push_back("LoadLevelNow"); });
    level.FinishLevel();
    EXPECT_THAT(journal, ElementsAre("manager.A", "manager.B", "InstantiateLevel"));
    journal.clear();
    level.DebugFinishLevel();
    EXPECT_THAT(journal, ElementsAre("manager.A", "manager.B", "LoadLevelNow"));
}

// FinishLevel raises its two events in sequence, so an exception from the first leaves before the
// second is reached.
TEST_F(HubTest, AFailureInAnOnLevelFinishedHandlerLeavesInstantiateLevelUnraised) {
    hub.Init();
    hub.levelEvents->OnLevelFinished.Subscribe<&Listener::Fail>(manager);
    hub.levelEvents->InstantiateLevel.Subscribe([&] { journal.push_back("InstantiateLevel"); });
    EXPECT_THROW(hub.levelEvents->FinishLevel(), std::runtime_error);
    EXPECT_THAT(journal, ElementsAre("manager.Fail"));
}

TEST_F(HubTest, TheObserverSeesEveryRaiseWithItsNameAndArgument) {
    struct Recorder : EventObserver {
        std::vector<std::string> lines;
        void OnRaise(const char* name, const EventArg& arg) override {
            std::string line = name;
            // Only x is written, and std::to_string prints six decimals, so 1.5 becomes
            // "(1.500000)".
            if (arg.kind == EventArg::Kind::Vec2) line += "(" + std::to_string(arg.vec.x) + ")";
            if (arg.kind == EventArg::Kind::Bool) line += arg.boolean ? "(true)" : "(false)";
            lines.push_back(line);
        }
    } recorder;
    hub.SetObserver(&recorder);
    hub.Init();
    hub.OnGameLoaded.Raise();
    hub.levelEvents->OnPointerPosChanged.Raise({1.5f, 2.f});
    hub.debugEvents->OnDebugClicked.Raise(true);
    hub.uiEvents->OpenStore.Raise();                    // no subscriber: still a raise
    hub.settingsEvents->OnPencilChosen.Raise(nullptr);  // an object, not a printable value
    // The single OnGameLoaded raise gives the first two lines. The outer event comes first, so the
    // observer is told before the handlers run; otherwise the nested LoadLevelNow would lead.
    EXPECT_THAT(recorder.lines,
                ElementsAre("EventManager.OnGameLoaded", "LevelEvents.LoadLevelNow",
                            "LevelEvents.OnPointerPosChanged(1.500000)", "DebugEvents.OnDebugClicked(true)",
                            "UiEvents.OpenStore", "SettingsEvents.OnPencilChosen"));
}

}  // namespace
