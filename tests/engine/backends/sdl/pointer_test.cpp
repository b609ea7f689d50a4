// The single pointer: each press and release gets a frame of its own, however quick.
#include <gtest/gtest.h>

#include "engine/backends/sdl/pointer_queue.h"
#include "platform/input.h"

namespace {

using engine::Vec2;

struct Frame {
    bool down, held, up;
    Vec2 at;
};

// The queue and the game's input, which remembers last frame's state.
struct Pointer {
    engine::PointerQueue q;
    engine::Input input;

    std::vector<Frame> Frames(int frames) {
        std::vector<Frame> out;
        for (int i = 0; i < frames; ++i) {
            q.FeedFrame(input);
            out.push_back(
                {input.GetPointerDown(), input.GetPointer(), input.GetPointerUp(), input.PointerPosition()});
        }
        return out;
    }
};

TEST(PointerQueue, AClickInsideOneFrameTakesTwoFrames) {
    Pointer p;
    p.q.Press({10, 20});
    p.q.Release({10, 20});
    const auto f = p.Frames(3);
    EXPECT_TRUE(f[0].down && f[0].held);
    EXPECT_TRUE(f[1].up && !f[1].held);
    EXPECT_FALSE(f[2].down || f[2].up || f[2].held);
}

TEST(PointerQueue, MovesMergeWhilePressesKeepTheirPosition) {
    Pointer p;
    p.q.Move({1, 1});
    p.q.Move({2, 2});
    p.q.Press({3, 3});
    p.q.Move({4, 4});
    p.q.Move({5, 5});
    auto f = p.Frames(4);
    EXPECT_EQ(f[0].at, (Vec2{2, 2}));  // both moves before the press: one frame, the last position
    EXPECT_FALSE(f[0].held);
    EXPECT_TRUE(f[1].down);
    EXPECT_EQ(f[1].at, (Vec2{3, 3}));
    EXPECT_TRUE(f[2].held && !f[2].down);
    EXPECT_EQ(f[2].at, (Vec2{5, 5}));
    EXPECT_TRUE(f[3].held);
    EXPECT_EQ(p.q.Pending(), 0u);

    p.q.Release({6, 6});
    p.q.Press({7, 7});  // a second tap within the same frame
    p.q.Release({7, 7});
    f = p.Frames(3);
    EXPECT_TRUE(f[0].up);
    EXPECT_TRUE(f[1].down);
    EXPECT_EQ(f[1].at, (Vec2{7, 7}));
    EXPECT_TRUE(f[2].up);
}

TEST(PointerQueue, RepeatedTransitionsAndCancelKeepTheStateConsistent) {
    Pointer p;
    p.q.Release({1, 1});  // not held: nothing to release
    p.q.Press({2, 2});
    p.q.Press({3, 3});  // already down
    p.q.Cancel();       // focus lost while held: released where it was
    auto f = p.Frames(3);
    EXPECT_TRUE(f[0].down);
    EXPECT_TRUE(f[1].up);
    EXPECT_EQ(f[1].at, (Vec2{2, 2}));
    EXPECT_FALSE(f[2].held || f[2].down || f[2].up);
}

}  // namespace
