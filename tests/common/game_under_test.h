// The whole game as the executable builds it (GameHost: the same code, not a copy), on the repository's
// content folder, a fresh store in a temporary folder and the headless backend (or a test's own), with a
// finger to drive it and a journal of every hub raise.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/hub_journal.h"
#include "common/temp_store.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/prefs/sqlite_preferences.h"
#include "engine/sdk/string_table.h"
#include "engine/system/error_logs.h"
#include "host/game_host.h"
#include "platform/ui.h"

inline std::string RepositoryContent() {
    return std::string(INKLING_SOURCE_DIR) + "/content";
}

inline engine::SdkStandInConfig SdkReadyAtOnce() {
    engine::SdkStandInConfig config;
    config.initFrames = 0;
    return config;
}

struct GameUnderTestOptions {
    /// The SDK stand-in; ready on the first frame unless told otherwise.
    engine::SdkStandInConfig sdk = SdkReadyAtOnce();
    /// In place of the content's built-in sequence (`LevelSequence{}`: no level is ever loaded, for tests
    /// that place levels themselves).
    std::optional<LevelSequence> builtInSequence = std::nullopt;
    /// A test's own asset loader in place of the one on the content folder.
    engine::AssetLoader* assets = nullptr;
    /// Opens the backend on the world (null with a reason when it cannot); the headless backend when empty.
    std::function<std::unique_ptr<engine::Backend>(engine::World&, engine::ErrorLog&, std::string& error)>
        openBackend = {};
    uint64_t seed = 1;
    /// Boot at once; tests that change the authored screen list first boot themselves.
    bool boot = true;
};

class GameUnderTest {
public:
    explicit GameUnderTest(GameUnderTestOptions options = {})
        : host_(Setup(options), log), journal(host_.World().Time()) {
        backend_ = options.openBackend ? options.openBackend(host_.World(), log, openError)
                                       : std::make_unique<engine::HeadlessBackend>();
        if (!backend_) return;
        game_ = &host_.Assemble(prefs, *backend_, options.assets);
        host_.Loop().AddFrameBeginHook(engine::FramePhase::Input, [this] { feed(); });
        game_->Events().SetObserver(&journal);
        if (options.boot) Boot();
    }
    GameUnderTest(const GameUnderTest&) = delete;
    GameUnderTest& operator=(const GameUnderTest&) = delete;

    // Before the host: it holds references to both.
    engine::CapturingErrorLog log;
    TempDir dir;
    engine::SqlitePreferences prefs{dir.File("prefs.sqlite3"), log};

private:
    GameHost host_;
    std::unique_ptr<engine::Backend> backend_;
    Game* game_ = nullptr;

public:
    HubJournal journal;
    /// Why the backend could not be opened.
    std::string openError;
    /// The finger, fed in the input phase of every frame unless `feed` is replaced (a script driver).
    bool held = false;
    engine::Vec2 finger;  // screen pixels
    std::function<void()> feed = [this] { host_.Input().Feed(held, finger); };

    /// False when the backend could not be opened (no game then).
    bool Opened() const { return game_ != nullptr; }
    void Boot() { host_.Boot(); }

    Game& game() { return *game_; }
    GameHost& host() { return host_; }
    engine::World& world() { return host_.World(); }
    engine::Scene& scene() { return host_.World().ActiveScene(); }
    engine::Input& input() { return host_.Input(); }
    engine::SdkStandIn& sdk() { return host_.Sdk(); }
    engine::Backend& backend() { return *backend_; }
    LevelEvents& Level() { return *game_->Events().levelEvents; }
    int64_t Frame() const { return host_.World().Time().FrameCount(); }
    double Seconds() const { return engine::NanosToSeconds(host_.World().Time().RealtimeNanos()); }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) host_.Loop().RunFrame();
    }
    /// Runs frames until `done()` holds, at most `limit`; returns whether it holds.
    template <class Pred>
    bool RunUntil(Pred done, int limit = 10000) {
        for (int n = 0; n < limit && !done(); ++n) host_.Loop().RunFrame();
        return done();
    }
    /// Runs frames until a level has started `count` times in all.
    bool RunUntilLevelStarted(int count = 1, int limit = 600) {
        return RunUntil([&] { return journal.Count("LevelEvents.OnLevelStarted") >= count; }, limit);
    }

    // Each runs one frame with the finger in its new state (screen pixels).
    void Press(engine::Vec2 px) {
        held = true;
        finger = px;
        RunFrames(1);
    }
    void MoveTo(engine::Vec2 px) {
        finger = px;
        RunFrames(1);
    }
    void Release() {
        held = false;
        RunFrames(1);
    }
    void Tap(engine::Vec2 px) {
        Press(px);
        Release();
    }
    /// Taps the middle of the UI element named `name`; false when it is not on screen.
    bool TapElement(const std::string& name) {
        const auto rect = engine::ScreenRectOf(world(), name);
        if (!rect || !rect->visible) return false;
        Tap(rect->screenRect.Center());
        return true;
    }

private:
    static HostSetup Setup(const GameUnderTestOptions& options) {
        // As the executable reads them.
        const std::string content = RepositoryContent();
        AppSettings settings;
        engine::StringTable strings;
        std::string error;
        if (!LoadAppSettings(content, settings, error) ||
            !engine::LoadStringTable(content + "/strings", options.sdk.language, strings, error))
            throw std::runtime_error(error);
        if (options.builtInSequence) settings.game.builtInSequence = *options.builtInSequence;
        return {.contentFolder = content,
                .settings = std::move(settings),
                .sdk = options.sdk,
                .strings = std::move(strings),
                .seed = options.seed,
                .realClock = false,
                .audio = nullptr,
                .haptics = nullptr};
    }
};
