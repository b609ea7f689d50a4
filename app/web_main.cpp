// The browser build's entry: a WASI reactor whose exports the page (web/site/host.js) calls. The page
// starts the game once its files are in memory, then runs one frame per 1/60 s of its animation frames
// and hands over the pointer between frames. The content folder is the page's in-memory copy of
// content/, at /content.
//
// For the browser test (and anyone automating the page) a few read-only looks are exported too: the
// hub's raises since the last look, the current level's solution and a UI element's rectangle, both in
// canvas pixels from the top left.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "automation/pointer_path.h"
#include "core/event_manager.h"
#include "core/event_observer.h"
#include "engine/backends/web/web_audio.h"
#include "engine/backends/web/web_backend.h"
#include "engine/backends/web/web_preferences.h"
#include "engine/sdk/string_table.h"
#include "engine/system/error_logs.h"
#include "host/content_folder.h"
#include "host/game_host.h"
#include "levels/level_data.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui.h"

#define INKLING_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

constexpr const char* kContent = "/content";

/// The names of the hub's raises since the page last asked, one per line, with their frame.
class RaiseJournal final : public EventObserver {
public:
    explicit RaiseJournal(const engine::FrameTime& time) : time_(time) {}
    void OnRaise(const char* name, const EventArg&) override {
        text_ += std::to_string(time_.FrameCount());
        text_ += ' ';
        text_ += name;
        text_ += '\n';
    }
    std::string Take() { return std::exchange(text_, {}); }

private:
    const engine::FrameTime& time_;
    std::string text_;
};

struct Run {
    engine::StderrErrorLog log;
    engine::WebAudioDevice audio;
    engine::WebHapticDevice haptics;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<engine::WebPreferences> preferences;
    std::unique_ptr<engine::WebBackend> backend;
    std::unique_ptr<RaiseJournal> journal;
    std::string answer;  // the last text handed to the page
};

Run* g_run = nullptr;

const char* Answer(std::string text) {
    g_run->answer = std::move(text);
    return g_run->answer.c_str();
}

/// Canvas pixels from the top left.
std::string PointJson(engine::Vec2 screen) {
    const float height = g_run->host->World().ScreenHeight();
    return "[" + std::to_string(screen.x) + "," + std::to_string(height - screen.y) + "]";
}

}  // namespace

/// Memory for the page to write into (texts it passes in).
INKLING_EXPORT(inkling_alloc) void* InklingAlloc(int32_t bytes) {
    return ::operator new(static_cast<size_t>(bytes));
}

/// Starts the game on a canvas of `width` x `height` device pixels in the device language `language`
/// (a name such as "German"; unknown names play in English). Returns 0, or 2 when the content cannot be
/// read (the reason is on the console).
INKLING_EXPORT(inkling_start)
int32_t InklingStart(const char* language, int32_t length, int32_t width, int32_t height) {
    if (g_run) return 0;
    g_run = new Run;
    AppSettings settings;
    std::string error;
    if (!LoadAppSettings(kContent, settings, error)) {
        g_run->log.Error(error);
        return 2;
    }
    engine::SdkStandInConfig sdk;
    const engine::SystemLanguage chosen =
        engine::ParseSystemLanguage(std::string_view(language, static_cast<size_t>(length)));
    if (chosen != engine::SystemLanguage::Unknown) sdk.language = chosen;
    engine::StringTable strings;
    if (!engine::LoadStringTable(std::string(kContent) + "/strings", sdk.language, strings, error)) {
        g_run->log.Error(error);
        return 2;
    }
    g_run->host = std::make_unique<GameHost>(HostSetup{.contentFolder = kContent,
                                                       .settings = std::move(settings),
                                                       .sdk = std::move(sdk),
                                                       .strings = std::move(strings),
                                                       .seed = 1,
                                                       .realClock = false,
                                                       .audio = &g_run->audio,
                                                       .haptics = &g_run->haptics},
                                             g_run->log);
    GameHost& host = *g_run->host;
    g_run->preferences = std::make_unique<engine::WebPreferences>(g_run->log);
    g_run->backend = std::make_unique<engine::WebBackend>(host.World(), host.Sdk(), kContent);
    g_run->backend->Resize(width, height);
    Game& game = host.Assemble(*g_run->preferences, *g_run->backend);
    g_run->journal = std::make_unique<RaiseJournal>(host.World().Time());
    game.Events().SetObserver(g_run->journal.get());
    host.Boot();
    return 0;
}

INKLING_EXPORT(inkling_frame) void InklingFrame() {
    if (g_run && g_run->host) g_run->host->Loop().RunFrame();
}

INKLING_EXPORT(inkling_resize) void InklingResize(int32_t width, int32_t height) {
    if (g_run && g_run->backend) g_run->backend->Resize(width, height);
}

/// The pointer, in canvas pixels from the top left: 0 down, 1 moved, 2 up, 3 cancelled.
INKLING_EXPORT(inkling_pointer) void InklingPointer(int32_t kind, float x, float y) {
    if (!g_run || !g_run->backend) return;
    const engine::Vec2 at{x, g_run->host->World().ScreenHeight() - y};
    engine::PointerQueue& pointer = g_run->backend->Pointer();
    switch (kind) {
        case 0:
            pointer.Press(at);
            break;
        case 1:
            pointer.Move(at);
            break;
        case 2:
            pointer.Release(at);
            break;
        default:
            pointer.Cancel();
            break;
    }
}

/// The hub's raises since the last call, "FRAME Group.Event" a line.
INKLING_EXPORT(inkling_raises) const char* InklingRaises() {
    if (!g_run || !g_run->journal) return "";
    return Answer(g_run->journal->Take());
}

/// The current level's solution as a pointer would draw it, as a JSON list of [x, y]; "[]" when no
/// level is in play.
INKLING_EXPORT(inkling_solution) const char* InklingSolution() {
    if (!g_run || !g_run->host) return "[]";
    const LevelData* level = g_run->host->GetGame().Data().currentLevelData.Get();
    const engine::Camera* camera = engine::Camera::FindMain(g_run->host->World());
    if (!level || !camera || level->solution.size() < 2) return "[]";
    std::string out = "[";
    for (const engine::Vec2 p : PointerPath(level->solution, kPlayerPointerStep)) {
        if (out.size() > 1) out += ',';
        out += PointJson(camera->WorldToScreenPoint(engine::Vec3(p)).xy());
    }
    return Answer(out + "]");
}

/// The rectangle of the named UI element as [left, top, width, height, takes taps] in canvas pixels, ""
/// when there is none.
INKLING_EXPORT(inkling_element) const char* InklingElement(const char* name, int32_t length) {
    if (!g_run || !g_run->host) return "";
    const auto rect =
        engine::ScreenRectOf(g_run->host->World(), std::string_view(name, static_cast<size_t>(length)));
    if (!rect) return "";
    const float height = g_run->host->World().ScreenHeight();
    const engine::Rect& r = rect->screenRect;
    return Answer("[" + std::to_string(r.x) + "," + std::to_string(height - r.y - r.height) + "," +
                  std::to_string(r.width) + "," + std::to_string(r.height) + "," +
                  (rect->takesTaps ? "true" : "false") + "]");
}

/// The stored preferences object as the store holds it.
INKLING_EXPORT(inkling_prefs) const char* InklingPrefs() {
    if (!g_run || !g_run->preferences) return "{}";
    return Answer(g_run->preferences->Json());
}
