/*
 * Checks how coroutines started on a component are resumed, stopped and destroyed, and how timers
 * run beside them. The Host component supplies the coroutines and logs each step with its frame
 * number, so a test can compare both order and timing. Tests first run one frame, which leaves the
 * frame count at 0, then start routines and advance frame by frame. One test drives its own
 * FrameLoop instead, to feed in a very long frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_world.h"
#include "engine/routines/routine_scheduler.h"

namespace {

using engine::Component;
using engine::Routine;
using testing::ElementsAre;

/// Sets a flag when destroyed: shows that a stopped routine's locals were destroyed.
struct Guard {
    // Must outlive the coroutine, as the destructor writes through it. The flags are locals of a
    // test body, which ends before the fixture's world does, so the routine has to be gone by
    // then.
    bool* flag;
    ~Guard() { *flag = true; }
};

class Host : public Component {
public:
    std::vector<std::string> steps;
    // Parallel to `steps`: entry i is the frame in which step i was logged, so the two are cleared
    // together.
    std::vector<int64_t> frames;

    void Mark(const std::string& s) {
        steps.push_back(s);
        frames.push_back(GetWorld().Time().FrameCount());
    }

    // The name is taken by value so that the coroutine keeps its own copy; a reference to the
    // caller's temporary would dangle after the first wait. With n = 0 it never waits and finishes
    // inside the starting call.
    Routine WaitFrames(std::string name, int n) {
        Mark(name + ":begin");
        for (int i = 0; i < n; ++i) {
            co_await engine::NextFrame{};
            Mark(name + ":" + std::to_string(i + 1));
        }
    }
    Routine WaitScaled(float seconds) {
        co_await engine::WaitSeconds{seconds};
        Mark("scaled");
    }
    Routine WaitReal(float seconds) {
        co_await engine::WaitRealtime{seconds};
        Mark("real");
    }
    Routine WaitOp(engine::AsyncOp op) {
        Mark("before");
        co_await engine::WaitUntilDone{op};
        Mark("after");
    }
    // The loop has no exit, so the guard can go only when the suspended coroutine itself is
    // destroyed.
    Routine Guarded(bool* destroyed) {
        Guard g{destroyed};
        for (;;) co_await engine::NextFrame{};
    }
    Routine StopsItself() {
        Mark("stopping");
        // Called while this very coroutine is running, so it cannot be torn down on the spot; it
        // must reach the wait below and not come back from it.
        StopAllRoutines();
        co_await engine::NextFrame{};
        Mark("never");
    }
    Routine Spawner() {
        // The wait moves the start of the child into the scheduler's own step, while it is going
        // through the routines.
        co_await engine::NextFrame{};
        StartRoutine(WaitFrames("child", 1));
    }
};

struct RoutineTest : testing::Test {
    TestWorld t;
    Host& host = t.scene().CreateObject("Host").AddComponent<Host>();
};

TEST_F(RoutineTest, TheFirstStepRunsInsideTheStartingCallAndLaterStepsOnePerFrame) {
    t.RunFrames(1);
    host.StartRoutine(host.WaitFrames("a", 2));
    EXPECT_THAT(host.steps, ElementsAre("a:begin"));
    t.RunFrames(2);
    EXPECT_THAT(host.steps, ElementsAre("a:begin", "a:1", "a:2"));
    // The begin step belongs to frame 0, in which the routine was started, and each NextFrame then
    // costs exactly one frame.
    EXPECT_THAT(host.frames, ElementsAre(0, 1, 2));
    EXPECT_EQ(host.RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, RoutinesResumeInStartOrderAndOneStartedDuringTheStepWaitsForTheNextFrame) {
    t.RunFrames(1);
    host.StartRoutine(host.Spawner());
    host.StartRoutine(host.WaitFrames("b", 2));
    t.RunFrames(1);  // Spawner resumes first and starts "child"; "b" then takes its first step
    EXPECT_THAT(host.steps, ElementsAre("b:begin", "child:begin", "b:1"));
    t.RunFrames(1);
    // The child joined behind "b", so in the next frame "b" goes first although the child's parent
    // was started before it.
    EXPECT_THAT(host.steps, ElementsAre("b:begin", "child:begin", "b:1", "b:2", "child:1"));
}

TEST_F(RoutineTest, ScaledWaitsFollowTheClampedFrameTimeAndRealWaitsTheRealClock) {
    // One long frame of 1 s: real time takes all of it, scaled time at most a third of a second.
    struct SlowBackend : engine::Backend {
        // Starts at -1 so that the first call is frame 0. The frames then take 0 s, 1/60 s, 1 s
        // and 1/60 s from there on.
        int frame = -1;
        engine::Nanos BeginFrame(engine::Input&, const engine::FrameTime&) override {
            ++frame;
            return frame == 0 ? 0 : (frame == 2 ? engine::kNanosPerSecond : engine::kNanosPerSecond / 60);
        }
        void EndFrame(engine::World&) override {}
        bool QuitRequested() const override { return false; }
    } slow;
    engine::FrameLoop loop(t.world, t.input, slow);
    loop.RunFrame();
    host.StartRoutine(host.WaitScaled(0.5f));
    host.StartRoutine(host.WaitReal(0.5f));
    loop.RunFrame();
    loop.RunFrame();  // the long frame
    // Real time stands at 1.017 s, past the 0.5 s deadline. Scaled time got only 1/3 s from the
    // long frame and stands at 0.35 s, so that wait needs about nine more frames.
    EXPECT_THAT(host.steps, ElementsAre("real"));
    EXPECT_NEAR(t.world.Time().UnscaledTime(), 1.f + 1.f / 60.f, 1e-5f);
    EXPECT_NEAR(t.world.Time().Time(), 1.f / 3.f + 1.f / 60.f, 1e-5f);
    while (host.steps.size() < 2) loop.RunFrame();
    EXPECT_THAT(host.steps, ElementsAre("real", "scaled"));
    EXPECT_GE(t.world.Time().Time(), 0.5f);
    EXPECT_LE(t.world.Time().Time(), 0.5f + 1.f / 60.f + 1e-4f);  // the first frame at or after 0.5 s
}

// 1.5 s is 90 frames. After 89 the clock shows 1.483 s and nothing may happen; the 90th reaches
// the deadline exactly, so a clock that summed up slightly short could slip to frame 91.
TEST_F(RoutineTest, ASecondsWaitEndsInTheFirstFrameAtOrAfterItsDeadline) {
    t.RunFrames(1);
    host.StartRoutine(host.WaitScaled(1.5f));
    t.RunFrames(89);
    EXPECT_TRUE(host.steps.empty());
    t.RunFrames(1);
    EXPECT_THAT(host.steps, ElementsAre("scaled"));
    EXPECT_THAT(host.frames, ElementsAre(90));
}

TEST_F(RoutineTest, AWaitOnACompletedOperationDoesNotYield) {
    t.RunFrames(1);
    host.StartRoutine(host.WaitOp(engine::AsyncOp::Completed()));
    EXPECT_THAT(host.steps, ElementsAre("before", "after"));
    // Both steps fall in frame 0: the wait on a finished operation goes straight on inside
    // StartRoutine.
    EXPECT_THAT(host.frames, ElementsAre(0, 0));

    host.steps.clear();
    host.frames.clear();
    engine::AsyncOp pending = engine::AsyncOp::Pending();
    // The routine receives its own copy of the operation, and copies share one state, so MarkDone
    // on the local one below wakes it.
    host.StartRoutine(host.WaitOp(pending));
    t.RunFrames(3);
    EXPECT_THAT(host.steps, ElementsAre("before"));
    // Completion published by a main-thread pump resumes the waiter in that same step.
    bool complete = false;
    t.world.AddMainThreadPump([&] {
        if (complete) pending.MarkDone();
    });
    complete = true;
    t.RunFrames(1);
    EXPECT_THAT(host.steps, ElementsAre("before", "after"));
    // The pump has to run before routines are resumed in a frame; the other way round the second
    // step would come in frame 5.
    EXPECT_THAT(host.frames, ElementsAre(0, 4));
}

TEST_F(RoutineTest, DisablingOrDestroyingTheComponentStopsItsRoutinesAndDestroysTheirLocals) {
    t.RunFrames(1);
    bool destroyedOnDisable = false;
    host.StartRoutine(host.Guarded(&destroyedOnDisable));
    host.SetEnabled(false);
    // No frame runs in between: disabling destroys the coroutine's locals before SetEnabled
    // returns.
    EXPECT_TRUE(destroyedOnDisable);
    EXPECT_EQ(host.RunningRoutineCount(), 0);

    host.SetEnabled(true);
    bool destroyedWithObject = false;
    host.StartRoutine(host.Guarded(&destroyedWithObject));
    t.RunFrames(2);
    EXPECT_FALSE(destroyedWithObject);
    t.world.Destroy(host.Owner());
    t.RunFrames(1);
    EXPECT_TRUE(destroyedWithObject);
    // The host went with its object, so the scheduler is asked instead of the component.
    EXPECT_EQ(t.world.Scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingEveryRoutineHoldsWhenAStoppedRoutinesLocalsStartAnotherOne) {
    // A local that, as it goes, starts a routine elsewhere (a fade it hands over): every routine of the
    // stopped component must still stop, however the scheduler's list changes meanwhile.
    struct Handover {
        Host* other;
        // Runs in the middle of stopping the host's routines and adds to the scheduler's list at
        // that moment. With 0 frames the new routine finishes in its first step.
        ~Handover() { other->StartRoutine(other->WaitFrames("handed", 0)); }
    };
    Host& other = t.scene().CreateObject("Other").AddComponent<Host>();
    t.RunFrames(1);
    struct Routines {
        static Routine HandsOver(Host* other) {
            Handover h{other};
            for (;;) co_await engine::NextFrame{};
        }
    };
    host.StartRoutine(Routines::HandsOver(&other));
    // The routine at risk: it comes after the one whose destruction changes the list, so a stop
    // that lost its place would leave it running. The three frames below would then log
    // "second:1".
    host.StartRoutine(host.WaitFrames("second", 5));
    host.SetEnabled(false);
    EXPECT_EQ(host.RunningRoutineCount(), 0);
    t.RunFrames(3);
    EXPECT_THAT(host.steps, ElementsAre("second:begin"));
    EXPECT_THAT(other.steps, ElementsAre("handed:begin"));
}

TEST_F(RoutineTest, ARoutineThatStopsItsOwnComponentEndsSafely) {
    t.RunFrames(1);
    host.StartRoutine(host.StopsItself());
    t.RunFrames(2);
    EXPECT_THAT(host.steps, ElementsAre("stopping"));
    EXPECT_EQ(host.RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, AnInactiveComponentStartsNoRoutine) {
    t.RunFrames(1);
    host.Owner().SetActive(false);
    host.StartRoutine(host.WaitFrames("x", 1));
    // Calling WaitFrames only creates the coroutine; its body waits for StartRoutine. The refused
    // start therefore logs no "x:begin" and leaves one error in the log.
    EXPECT_TRUE(host.steps.empty());
    EXPECT_EQ(t.log.Count("cannot start"), 1u);
}

// The 3 s timer is added before the 1 s one, so firing in order of creation would show. The 1 s
// callback stops the host's routines, and the 3 s timer must survive that.
TEST_F(RoutineTest, TimersFireInDeadlineOrderAndAreNotStoppedWithRoutines) {
    t.RunFrames(1);
    std::vector<std::string> fired;
    t.world.GetTimers().After(engine::TimerClock::Realtime, 3.f, [&] { fired.push_back("3s"); });
    t.world.GetTimers().After(engine::TimerClock::Realtime, 1.f, [&] {
        fired.push_back("1s");
        host.StopAllRoutines();
    });
    const engine::TimerId cancelled =
        t.world.GetTimers().After(engine::TimerClock::Scaled, 2.f, [&] { fired.push_back("x"); });
    t.world.GetTimers().Cancel(cancelled);
    // 60 frames make 1 s on the real clock. The 120 after it reach 3 s and pass the 2 s mark,
    // where the cancelled timer would have added "x".
    t.RunFrames(60);
    EXPECT_THAT(fired, ElementsAre("1s"));
    t.RunFrames(120);
    EXPECT_THAT(fired, ElementsAre("1s", "3s"));
}

}  // namespace
