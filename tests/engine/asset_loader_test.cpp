// The asset loader: completion at a defined point of a frame, results, release, failures, safe keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/temp_store.h"
#include "common/test_world.h"
#include "engine/assets/asset_loader_impl.h"

namespace {

namespace fs = std::filesystem;
using Completion = engine::AssetLoaderImpl::Completion;
using testing::HasSubstr;

// The smallest useful level: a root with one child, so a test can tell that both were read.
const char* kLevel =
    R"({"format": "inkling-level", "version": 1, "root": {"name": "Tiny", "children": [{"name": "Leaf"}]}})";

/// A content folder of its own for each test, removed afterwards with whatever a test puts beside it.
struct ContentFolder {
    // Must come before root, which is derived from its path.
    TempDir dir;
    fs::path root = dir.path / "content";
    ContentFolder() {
        fs::create_directories(root / "levels");
        Write("levels/tiny.json", kLevel);
    }
    // The folder in the key has to exist already, since opening a stream creates no directories.
    // Binary mode keeps the text byte for byte.
    void Write(const std::string& key, const std::string& text) const {
        std::ofstream(root / key, std::ios::binary) << text;
    }
};

// The loader is declared last because it is built from the world, the folder and the registry; it
// is therefore also destroyed first. With NextFrame a load completes in the frame after it was
// started, so these tests can count frames exactly.
struct LoaderTest : testing::Test {
    ContentFolder content;
    engine::ComponentRegistry registry;
    TestWorld t;
    engine::AssetLoaderImpl loader{t.world, content.root, registry, Completion::NextFrame};

    void SetUp() override {
        loader.Initialize();
        t.RunFrames(1);
    }
};

/// Waits for a load in a routine and notes the frame in which it continued.
class Waiter : public engine::Component {
public:
    // -1 means that the routine has not continued yet.
    int64_t resumedFrame = -1;
    // The handle is taken by value, so the coroutine keeps its own copy while it is suspended. A
    // reference parameter could be left dangling once the caller returned.
    engine::Routine WaitFor(engine::LoadHandle handle) {
        const engine::AsyncOp& op = handle.Completion();
        co_await engine::WaitUntilDone{op};
        resumedFrame = GetWorld().Time().FrameCount();
    }
};

TEST_F(LoaderTest, ALoadStartedInOneFrameCompletesInTheMainThreadStepOfTheNext) {
    Waiter& waiter = t.scene().CreateObject("Waiter").AddComponent<Waiter>();
    const int64_t started = t.world.Time().FrameCount();
    engine::LoadHandle handle = loader.Load(engine::AssetReference{"levels/tiny.json"});
    EXPECT_TRUE(handle.IsValid());
    // The call itself never finishes a load: until the next frame the handle is valid, but it is
    // not done and has no result.
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_EQ(handle.Key(), "levels/tiny.json");
    waiter.StartRoutine(waiter.WaitFor(handle));

    t.RunFrames(1);
    ASSERT_TRUE(handle.IsDone());
    // The waiting routine goes on in the very frame that completes the load, not one later.
    EXPECT_EQ(waiter.resumedFrame, started + 1);
    ASSERT_NE(handle.Result(), nullptr);
    engine::SceneObject& level = t.world.Instantiate(*handle.Result());
    EXPECT_EQ(level.Name(), "Tiny");
    EXPECT_NE(level.Find("Leaf"), nullptr);

    // A wait on a completed load continues inside the call, without yielding a frame.
    waiter.resumedFrame = -1;
    waiter.StartRoutine(waiter.WaitFor(handle));
    EXPECT_EQ(waiter.resumedFrame, t.world.Time().FrameCount());
    EXPECT_TRUE(t.log.Lines().empty());
}

TEST_F(LoaderTest, ReleasingInvalidatesEveryCopyAndFreesTheTemplateOnceNothingHoldsIt) {
    engine::LoadHandle first = loader.Load("levels/tiny.json");
    t.RunFrames(1);
    engine::LoadHandle again = loader.Load("levels/tiny.json");
    EXPECT_FALSE(again.IsDone()) << "even a shared template completes in the next frame";
    t.RunFrames(1);
    ASSERT_TRUE(first.Result());
    EXPECT_EQ(first.Result(), again.Result()) << "a live template is shared";
    EXPECT_EQ(loader.LiveTemplateCount(), 1u);

    // Copies share one load, so releasing through first also invalidates this one and empties its
    // result.
    const engine::LoadHandle copy = first;
    loader.Release(first);
    EXPECT_FALSE(copy.IsValid());
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(copy.Result(), nullptr);
    EXPECT_EQ(loader.LiveTemplateCount(), 1u) << "the other load still holds it";
    loader.Release(copy);  // already released: nothing happens
    loader.Release(engine::LoadHandle{});

    // The last load that held the template is gone, so the count of live templates drops to zero
    // at once, without a frame in between.
    loader.Release(again);
    EXPECT_EQ(loader.LiveTemplateCount(), 0u);
}

TEST_F(LoaderTest, AReleasedLoadStillCompletesSoItsWaitersGoOnButHasNoResult) {
    engine::LoadHandle handle = loader.Load("levels/tiny.json");
    // Released before it could complete. The operation is still marked done in the next frame, as
    // a routine waiting on it would otherwise never continue; the template is not kept.
    loader.Release(handle);
    t.RunFrames(1);
    EXPECT_TRUE(handle.Completion().IsDone());
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_EQ(loader.LiveTemplateCount(), 0u);
    EXPECT_EQ(loader.PendingCount(), 0u);
}

TEST_F(LoaderTest, AFailedLoadCompletesWithoutAResultAndLogsOneLineNamingTheFileAndTheReason) {
    // Well-formed JSON with one field the format does not know, so the reason has to name the
    // place of the field as well as the field.
    content.Write("levels/broken.json",
                  R"({"format": "inkling-level", "version": 1, "root": {"name": "B", "colour": 1}})");
    fs::create_directories(content.root.parent_path() / "outside");
    // The file outside is itself a valid level, so only its location can be the reason for
    // refusing it.
    std::ofstream(content.root.parent_path() / "outside" / "secret.json") << kLevel;
    fs::create_symlink(content.root.parent_path() / "outside" / "secret.json",
                       content.root / "levels" / "link.json");
    struct Case {
        std::string key;
        std::string reason;
    };
    // The absolute path and the one through '..' point at a level that exists; they are refused
    // for their form, not for a missing file.
    const std::vector<Case> cases = {
        {"levels/missing.json", "no such file"},
        {"levels/broken.json", "/root/colour: unknown field 'colour'"},
        {(content.root / "levels/tiny.json").string(), "absolute paths are not allowed"},
        {"levels/../levels/tiny.json", "'..' are not allowed"},
        {"../outside/secret.json", "'..' are not allowed"},
        {"levels/link.json", "leads outside the content folder"},
        {"levels", "not a regular file"},
        {"", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case must add exactly one line, so those of the case before are removed first.
        t.log.Clear();
        engine::LoadHandle handle = loader.Load(c.key);
        t.RunFrames(1);
        EXPECT_TRUE(handle.IsDone());
        EXPECT_EQ(handle.Result(), nullptr);
        ASSERT_EQ(t.log.Lines().size(), 1u);
        EXPECT_THAT(t.log.Lines()[0], HasSubstr("cannot load level '" + c.key + "': "));
        EXPECT_THAT(t.log.Lines()[0], HasSubstr(c.reason));
    }
}

TEST(AssetLoader, LoadsStartedBeforeInitialiseWaitForIt) {
    ContentFolder content;
    engine::ComponentRegistry registry;
    TestWorld t;
    engine::AssetLoaderImpl loader{t.world, content.root, registry, Completion::NextFrame};
    // Accepted before Initialize but held back: three frames pass without completing it, and one
    // frame after initialising is enough.
    engine::LoadHandle handle = loader.Load("levels/tiny.json");
    t.RunFrames(3);
    EXPECT_FALSE(handle.IsDone());
    // Initialisation is already finished when the call returns, so no frame has to pass for it.
    EXPECT_TRUE(loader.Initialize().IsDone());
    t.RunFrames(1);
    EXPECT_TRUE(handle.Result());
}

TEST(AssetLoader, InRealTimeALoadCompletesOnceTheWorkerHasFinished) {
    ContentFolder content;
    engine::ComponentRegistry registry;
    TestWorld t;
    // WhenReady depends on a worker thread, so the frame of completion is not fixed and the test
    // can only wait for it.
    engine::AssetLoaderImpl loader{t.world, content.root, registry, Completion::WhenReady};
    loader.Initialize();
    engine::LoadHandle handle = loader.Load("levels/tiny.json");
    // Bounded: the worker reads a tiny file; a frame here takes no wall time, so allow many.
    t.RunUntil([&] { return handle.IsDone(); }, 1'000'000);
    EXPECT_TRUE(handle.Result());
}

}  // namespace
