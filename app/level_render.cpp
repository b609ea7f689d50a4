#include "level_render.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/backends/headless/headless_backend.h"
#include "engine/backends/sdl/scene_renderer.h"
#include "engine/core/frame_loop.h"
#include "engine/system/error_logs.h"
#include "engine/system/seeded_random.h"
#include "gameplay/delay_and_actions.h"
#include "gameplay/win_reveal.h"
#include "levels/hint_holder.h"
#include "levels/level_data.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/render.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kGap = 16;             // the strip between the two pictures
constexpr int kFramesAfterWin = 60;  // a second: the delayed sparkle is out and the win animations well on
// When a shown or hidden object is looked at, in frames after the win: over the first moments of light
// and flashes, and at the pictures' moment.
constexpr int kEntryLooks[] = {6, 13, 21};
constexpr int kFramesWatched = 180;  // how long both worlds play on while sprites are watched
// The HUD's bands in world units (docs/style.md): the caption's bar is 160 of the screen's 1280 pixels,
// 40 below its top; the next button stands on the band below the picture.
constexpr float kCaptionBandBottom = 5.5f;
constexpr float kNextBandTop = -5.5f;
constexpr float kScreenHalfWidth = 4.5f;
constexpr float kScreenHalfHeight = 8.f;
constexpr int kSheetShrink = 4;   // a contact sheet's pictures are a quarter of the screen's size
constexpr int kSheetLabel = 40;   // the band above each pair that holds its label
constexpr int kSheetMargin = 24;  // between the pairs
constexpr int kAreaSlack = 3;     // pixels round a sprite's bounds its antialiased edge may touch

/// How much a pixel's brightest channel must change for the part to show there (the ink's is 61).
constexpr int kPartShows = 24;
/// A change of a channel by this much is plain to see; less may pass for the same colour (the ink and
/// the night sky differ by 30).
constexpr int kClearChange = 40;
/// Most of where the part shows must change clearly with the win: it is plainly missing before.
constexpr double kPartClearlyMissing = 0.75;
/// A change this many pixels large is a change a player sees.
constexpr size_t kVisibleChange = 40;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using RendererPtr = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;

SurfacePtr MakeSurface(int width, int height) {
    return {SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888), SDL_FreeSurface};
}

/// The largest difference of one channel between two pictures' pixel `i`.
int ChannelDifference(const Picture& a, const Picture& b, size_t i) {
    int d = 0;
    for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(int{a.rgba[i * 4 + c]} - int{b.rgba[i * 4 + c]}));
    return d;
}

/// A level in a world of its own, on a camera as the game's, started as play starts it: the part to draw
/// and the hint hidden.
struct Stage {
    engine::CapturingErrorLog log;
    engine::SeededRandom random{1};
    engine::Input input;
    engine::World world{{&input, &log, &random}};
    engine::HeadlessBackend backend;
    engine::FrameLoop loop{world, input, backend};
    engine::Camera* camera = nullptr;
    engine::SceneObject* root = nullptr;
    LevelData* data = nullptr;

    explicit Stage(const engine::LevelTemplate& level) {
        world.SetScreenSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
        camera = &world.ActiveScene().CreateObject("Main Camera").AddComponent<engine::Camera>();
        root = &world.Instantiate(level);
        data = root->GetComponent<LevelData>();
        if (!data) return;
        if (data->partToDraw) data->partToDraw->SetActive(false);
        if (data->hintHolder) data->hintHolder->Owner().SetActive(false);
    }
};

/// Draws worlds into one screen-sized surface.
class Painter {
public:
    Painter(const std::filesystem::path& contentRoot, engine::ErrorLog& log)
        : frame_(MakeSurface(kWidth, kHeight)), contentRoot_(contentRoot.string()), log_(log) {}

    bool Ready(std::string& error) {
        if (!frame_) {
            error = std::string("cannot make a surface: ") + SDL_GetError();
            return false;
        }
        renderer_ = RendererPtr(SDL_CreateSoftwareRenderer(frame_.get()), SDL_DestroyRenderer);
        if (!renderer_) {
            error = std::string("cannot make a software renderer: ") + SDL_GetError();
            return false;
        }
        scene_ = std::make_unique<engine::SceneRenderer>(*renderer_, log_, contentRoot_);
        // Triangles every time: a sprite copied from a texture made at another pixel offset may fall a
        // pixel apart from the same sprite drawn afresh, and the pictures are compared pixel by pixel.
        scene_->SetSpriteTextures(false);
        return true;
    }

    Picture Paint(const engine::World& world) {
        scene_->Draw(world, kWidth, kHeight, engine::SceneRenderer::Target::Whole);
        scene_->Flush();
        SDL_RenderFlush(renderer_.get());
        Picture p{kWidth, kHeight, std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight * 4)};
        SDL_LockSurface(frame_.get());
        for (int y = 0; y < kHeight; ++y) {
            std::memcpy(
                &p.rgba[static_cast<size_t>(y) * kWidth * 4],
                static_cast<const uint8_t*>(frame_->pixels) + static_cast<ptrdiff_t>(y) * frame_->pitch,
                static_cast<size_t>(kWidth) * 4);
        }
        SDL_UnlockSurface(frame_.get());
        return p;
    }

private:
    SurfacePtr frame_;
    RendererPtr renderer_{nullptr, SDL_DestroyRenderer};
    std::unique_ptr<engine::SceneRenderer> scene_;
    std::string contentRoot_;
    engine::ErrorLog& log_;
};

/// The path of `object` from the level's root, as level files write it.
std::string PathOf(const engine::SceneObject& object, const engine::SceneObject& root) {
    std::string path;
    for (const engine::SceneObject* o = &object; o && o != &root; o = o->Parent())
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
    return path;
}

/// The object at `path` from `root` ("" is the root), or nullptr.
engine::SceneObject* FindPath(engine::SceneObject& root, const std::string& path) {
    engine::SceneObject* o = &root;
    size_t at = 0;
    while (o && at < path.size()) {
        const size_t end = std::min(path.find('/', at), path.size());
        const std::string name = path.substr(at, end - at);
        engine::SceneObject* next = nullptr;
        for (const auto& child : o->Children()) {
            if (child->Name() == name) next = child.get();
        }
        o = next;
        at = end + 1;
    }
    return o;
}

/// Marks in `area` where the shown sprites of `object` and its children are drawn.
void MarkDrawn(const engine::SceneObject& object, const engine::Camera& camera, std::vector<bool>& area) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto* sprite : object.GetComponentsInChildren<engine::SpriteRenderer>(false)) {
        if (!sprite->sprite) continue;
        const engine::Bounds b = sprite->WorldBounds();
        const engine::Vec3 lo = camera.WorldToScreenPoint(b.Min());
        const engine::Vec3 hi = camera.WorldToScreenPoint(b.Max());
        const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - kAreaSlack);
        const int x1 = std::min(kWidth - 1, static_cast<int>(std::ceil(hi.x)) + kAreaSlack);
        const int y0 = std::max(0, kHeight - static_cast<int>(std::ceil(hi.y)) - kAreaSlack);
        const int y1 = std::min(kHeight - 1, kHeight - static_cast<int>(std::floor(lo.y)) + kAreaSlack);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) area[static_cast<size_t>(y) * kWidth + x] = true;
        }
    }
}

/// What the win touches, as paths from the root: the win lists and, through the delayed actions of what
/// it shows, what those show, hide and animate in turn.
struct WinReach {
    std::vector<std::pair<std::string, std::string>> entries;  // (what, path)
    std::vector<std::string> paths;

    explicit WinReach(const Stage& won) {
        const LevelData& d = *won.data;
        const engine::SceneObject& root = *won.root;
        for (const auto& o : d.ObjectsToEnableWin) {
            if (o) Add("shows '" + PathOf(*o, root) + "'", *o, root);
        }
        for (const auto& o : d.ObjectsToDisableWin) {
            if (o) Add("hides '" + PathOf(*o, root) + "'", *o, root);
        }
        for (size_t i = 0; i < d.AnimationComponentsToChangeWin.size(); ++i) {
            const engine::Animation* a = d.AnimationComponentsToChangeWin[i].Get();
            if (!a) continue;
            const std::string clip = i < d.ClipsToChangeWin.size() && d.ClipsToChangeWin[i]
                                         ? d.ClipsToChangeWin[i]->name
                                         : std::string("?");
            Add("animates '" + PathOf(a->Owner(), root) + "' with '" + clip + "'", a->Owner(), root);
        }
        if (d.partToDraw) paths.push_back(PathOf(*d.partToDraw, root));
        // Delayed actions of the shown objects act on objects anywhere in the level.
        for (size_t i = 0; i < paths.size(); ++i) {
            engine::SceneObject* o = FindPath(*won.root, paths[i]);
            if (!o) continue;
            for (const auto* delayed : o->GetComponentsInChildren<DelayAndActions>(true)) {
                for (const auto& t : delayed->ObjectsToEnable) AddPath(t.Get(), root);
                for (const auto& t : delayed->ObjectsToDisable) AddPath(t.Get(), root);
                for (const auto& t : delayed->AnimationComponentsToChange) {
                    if (t) AddPath(&t->Owner(), root);
                }
            }
        }
    }

private:
    void Add(const std::string& what, const engine::SceneObject& o, const engine::SceneObject& root) {
        entries.emplace_back(what, PathOf(o, root));
        AddPath(&o, root);
    }
    void AddPath(const engine::SceneObject* o, const engine::SceneObject& root) {
        if (!o) return;
        const std::string p = PathOf(*o, root);
        if (std::find(paths.begin(), paths.end(), p) == paths.end()) paths.push_back(p);
    }
};

/// Watches a world's shown sprites frame by frame for the first time each leaves the screen or enters a
/// band of the HUD. The paper and a flash over the whole screen are everywhere by design.
class BandWatch {
public:
    BandWatch(const Stage& stage, std::string world) : stage_(stage), world_(std::move(world)) {}

    void Look(int frame) {
        for (const auto* r : stage_.root->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
            if (!r->sprite || r->sortingLayerId == engine::SortingLayerId("Background")) continue;
            const engine::Bounds b = r->WorldBounds();
            const bool wholeScreen = b.Min().x <= -kScreenHalfWidth && b.Max().x >= kScreenHalfWidth &&
                                     b.Min().y <= -kScreenHalfHeight && b.Max().y >= kScreenHalfHeight;
            if (wholeScreen && r->sortingLayerId == engine::SortingLayerId("Foreground")) continue;
            const char* where = nullptr;
            if (b.Min().x < -kScreenHalfWidth || b.Max().x > kScreenHalfWidth ||
                b.Min().y < -kScreenHalfHeight || b.Max().y > kScreenHalfHeight) {
                where = "off the screen";
            } else if (b.Max().y > kCaptionBandBottom) {
                where = "in the HUD's caption band";
            } else if (b.Min().y < kNextBandTop) {
                where = "in the next button's band";
            }
            const std::string path = PathOf(r->Owner(), *stage_.root);
            if (!where || std::find(reported_.begin(), reported_.end(), path) != reported_.end()) continue;
            reported_.push_back(path);
            char text[160];
            std::snprintf(text, sizeof text, " is drawn %s %s (x %.2f..%.2f, y %.2f..%.2f) %.2f s in", where,
                          world_.c_str(), static_cast<double>(b.Min().x), static_cast<double>(b.Max().x),
                          static_cast<double>(b.Min().y), static_cast<double>(b.Max().y), frame / 60.0);
            problems.push_back("'" + path + "'" + text);
        }
    }

    std::vector<std::string> problems;

private:
    const Stage& stage_;
    std::string world_;
    std::vector<std::string> reported_;
};

SurfacePtr ToSurface(const Picture& p) {
    SurfacePtr s = MakeSurface(p.width, p.height);
    if (!s) return s;
    SDL_LockSurface(s.get());
    for (int y = 0; y < p.height; ++y) {
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                    &p.rgba[static_cast<size_t>(y) * p.width * 4], static_cast<size_t>(p.width) * 4);
    }
    SDL_UnlockSurface(s.get());
    return s;
}

/// `p` shrunk by kSheetShrink, each pixel the mean of the ones it stands for.
Picture Shrink(const Picture& p) {
    const int k = kSheetShrink;
    Picture out{p.width / k, p.height / k, {}};
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < k; ++dy) {
                    for (int dx = 0; dx < k; ++dx) sum += p.At(x * k + dx, y * k + dy)[c];
                }
                out.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + c] =
                    static_cast<uint8_t>(sum / (k * k));
            }
        }
    }
    return out;
}

bool Blit(const Picture& p, SDL_Surface& onto, int x, int y, std::string& error) {
    SurfacePtr s = ToSurface(p);
    if (!s) {
        error = std::string("cannot make a surface: ") + SDL_GetError();
        return false;
    }
    SDL_Rect at{x, y, p.width, p.height};
    SDL_BlitSurface(s.get(), nullptr, &onto, &at);
    return true;
}

bool SavePng(SDL_Surface& sheet, const std::string& out, std::string& error) {
    if (IMG_SavePNG(&sheet, out.c_str()) != 0) {
        error = "cannot write '" + out + "': " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace

bool DrawLevelPictures(const engine::LevelTemplate& level, const std::filesystem::path& contentRoot,
                       LevelPictures& out, std::string& error) {
    // Both worlds run the same frames, so what moves on its own stands alike in both: where they differ,
    // the win made the difference.
    Stage plain(level);
    Stage won(level);
    if (!won.data) {
        error = "the root carries no LevelData";
        return false;
    }
    BandWatch plainWatch(plain, "before the win");
    BandWatch wonWatch(won, "after the win");
    // The win's clips, each until it is seen playing.
    std::vector<std::pair<const engine::Animation*, std::string>> clips;
    for (size_t i = 0; i < won.data->AnimationComponentsToChangeWin.size(); ++i) {
        const engine::Animation* a = won.data->AnimationComponentsToChangeWin[i].Get();
        if (a && i < won.data->ClipsToChangeWin.size() && won.data->ClipsToChangeWin[i])
            clips.emplace_back(a, won.data->ClipsToChangeWin[i]->name);
    }
    const auto step = [&](int frame) {
        plain.loop.RunFrame();
        won.loop.RunFrame();
        plainWatch.Look(frame);
        wonWatch.Look(frame);
        std::erase_if(clips, [](const auto& c) { return c.first->PlayingClipName() == c.second; });
    };
    step(1);
    RevealWin(*won.data);

    engine::CapturingErrorLog log;
    Painter painter(contentRoot, log);
    if (!painter.Ready(error)) return false;

    // Each object the win shows or hides is put back as it was, a few moments after the win (a flash is
    // bright for a moment only) and at the picture's; what it changes then is what it shows. A clip is judged
    // by whether it plays instead (its motion may stand where it started at either moment); an object
    // whose own part is a delayed action, by what that action shows.
    const WinReach reach(won);
    out.entries.clear();
    std::vector<std::pair<engine::SceneObject*, const engine::SceneObject*>> entryObjects;  // won, plain
    for (const auto& [what, path] : reach.entries) {
        if (what.rfind("animates", 0) == 0) continue;
        engine::SceneObject* o = FindPath(*won.root, path);
        const engine::SceneObject* before = FindPath(*plain.root, path);
        if (!o || !before || o->GetComponent<DelayAndActions>()) continue;
        out.entries.push_back({what, 0});
        entryObjects.emplace_back(o, before);
    }
    const auto measureEntries = [&](const Picture& now) {
        for (size_t e = 0; e < entryObjects.size(); ++e) {
            if (out.entries[e].changed >= kVisibleChange) continue;
            auto [o, before] = entryObjects[e];
            const bool active = o->ActiveSelf();
            o->SetActive(before->ActiveSelf());
            const Picture undone = painter.Paint(won.world);
            o->SetActive(active);
            size_t changed = 0;
            for (size_t i = 0; i < now.rgba.size() / 4; ++i)
                changed += ChannelDifference(now, undone, i) >= kClearChange ? 1 : 0;
            out.entries[e].changed = std::max(out.entries[e].changed, changed);
        }
    };
    for (int i = 0; i < kFramesAfterWin; ++i) {
        step(i + 2);
        if (std::find(std::begin(kEntryLooks), std::end(kEntryLooks), i + 1) != std::end(kEntryLooks))
            measureEntries(painter.Paint(won.world));
    }

    // The pictures are taken here; the worlds play on below.
    out.before = painter.Paint(plain.world);
    out.after = painter.Paint(won.world);
    measureEntries(out.after);
    // The part again in black: where that changes the picture, the part shows. (Its colours are never
    // black: the darkest is the ink.)
    out.part.assign(static_cast<size_t>(kWidth) * kHeight, false);
    if (won.data->partToDraw) {
        std::vector<std::pair<engine::SpriteRenderer*, engine::Color>> tints;
        for (auto* r : won.data->partToDraw->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
            tints.emplace_back(r, r->color);
            r->color = {0.f, 0.f, 0.f, r->color.a};
        }
        const Picture black = painter.Paint(won.world);
        for (auto& [r, c] : tints) r->color = c;
        won.data->partToDraw->SetActive(false);
        out.afterWithoutPart = painter.Paint(won.world);
        won.data->partToDraw->SetActive(true);
        for (size_t i = 0; i < out.part.size(); ++i)
            out.part[i] = ChannelDifference(out.after, black, i) >= kPartShows;
    }

    const auto areaOf = [&](const std::string& path) {
        std::vector<bool> area(static_cast<size_t>(kWidth) * kHeight, false);
        for (Stage* stage : {&plain, &won}) {
            if (const engine::SceneObject* o = FindPath(*stage->root, path))
                MarkDrawn(*o, *stage->camera, area);
        }
        return area;
    };
    out.winArea.assign(static_cast<size_t>(kWidth) * kHeight, false);
    for (const std::string& path : reach.paths) {
        const std::vector<bool> area = areaOf(path);
        for (size_t i = 0; i < area.size(); ++i) out.winArea[i] = out.winArea[i] || area[i];
    }

    for (int i = kFramesAfterWin + 2; i <= kFramesWatched; ++i) step(i);
    out.playProblems = plainWatch.problems;
    out.playProblems.insert(out.playProblems.end(), wonWatch.problems.begin(), wonWatch.problems.end());
    const engine::SceneObject& root = *won.root;
    for (const auto& [a, clip] : clips) {
        out.playProblems.push_back(
            "the win animates '" + PathOf(a->Owner(), root) + "' with '" + clip + "', which never plays" +
            (a->IsPlaying() ? " (it waits behind '" + std::string(a->PlayingClipName()) + "')"
                            : std::string()));
    }

    for (const engine::CapturingErrorLog* l : {&plain.log, &won.log, &log}) {
        if (!l->Lines().empty()) {
            error = "while rendering: " + l->Lines().front();
            return false;
        }
    }
    return true;
}

std::vector<std::string> ComparePictures(const LevelPictures& pictures) {
    std::vector<std::string> problems;
    const size_t n = pictures.part.size();
    std::vector<bool> changed(n);
    for (size_t i = 0; i < n; ++i)
        changed[i] = ChannelDifference(pictures.before, pictures.after, i) >= kClearChange;
    const auto where = [](size_t x0, size_t y0, size_t x1, size_t y1) {
        // In world units, as level files write them: 80 pixels a unit, the screen's centre at the origin.
        char text[96];
        std::snprintf(text, sizeof text, "x %.1f..%.1f, y %.1f..%.1f", x0 / 80.0 - 4.5, (x1 + 1) / 80.0 - 4.5,
                      8.0 - (y1 + 1) / 80.0, 8.0 - y0 / 80.0);
        return std::string(text);
    };

    // Where the part shows, a pixel looks the same when the picture had it so before the win and still has
    // it so under the part after (what the win moves away from the part's place is no look-alike).
    size_t shows = 0;
    size_t same = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!pictures.part[i]) continue;
        ++shows;
        same += !changed[i] && ChannelDifference(pictures.after, pictures.afterWithoutPart, i) < kClearChange
                    ? 1
                    : 0;
    }

    if (shows < kVisibleChange) {
        problems.push_back("the part hardly shows after the win (" + std::to_string(shows) + " pixels)");
    } else if (static_cast<double>(same) > (1.0 - kPartClearlyMissing) * static_cast<double>(shows)) {
        problems.push_back("the part looks drawn before the win: " + std::to_string(same * 100 / shows) +
                           "% of where it shows looks the same before");
    }

    size_t stray = 0;
    size_t x0 = kWidth, y0 = kHeight, x1 = 0, y1 = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!changed[i] || pictures.winArea[i]) continue;
        ++stray;
        const size_t x = i % kWidth, y = i / kWidth;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    if (stray >= kVisibleChange) {
        problems.push_back(
            "the win changes the picture where nothing it shows, hides or animates is drawn (" +
            std::to_string(stray) + " pixels in " + where(x0, y0, x1, y1) + ")");
    }

    problems.insert(problems.end(), pictures.playProblems.begin(), pictures.playProblems.end());
    for (const LevelPictures::WinEntry& e : pictures.entries) {
        if (e.changed < kVisibleChange)
            problems.push_back("the win " + e.what + ", which changes nothing on the screen");
    }
    return problems;
}

bool RenderLevel(const engine::LevelTemplate& level, const std::filesystem::path& contentRoot,
                 const std::string& out, std::string& error) {
    LevelPictures pictures;
    if (!DrawLevelPictures(level, contentRoot, pictures, error)) return false;
    SurfacePtr sheet = MakeSurface(2 * kWidth + kGap, kHeight);
    if (!sheet) {
        error = std::string("cannot make a surface: ") + SDL_GetError();
        return false;
    }
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 41, 46, 61, 255));
    return Blit(pictures.before, *sheet, 0, 0, error) &&
           Blit(pictures.after, *sheet, kWidth + kGap, 0, error) && SavePng(*sheet, out, error);
}

bool RenderSheet(const std::vector<SheetEntry>& levels, const std::filesystem::path& contentRoot,
                 const std::string& out, std::string& error) {
    if (levels.empty()) {
        error = "a contact sheet needs at least one level";
        return false;
    }
    const int w = kWidth / kSheetShrink;
    const int h = kHeight / kSheetShrink;
    const int cellWidth = 2 * w + kGap / 2 + kSheetMargin;
    const int cellHeight = kSheetLabel + h + kSheetMargin;
    // About as wide as it is tall: a cell is a little wider than high.
    int columns = 1;
    while (columns * columns * cellWidth < static_cast<int>(levels.size()) * cellHeight) ++columns;
    columns = std::min(columns, static_cast<int>(levels.size()));
    const int rows = (static_cast<int>(levels.size()) + columns - 1) / columns;
    SurfacePtr sheet = MakeSurface(columns * cellWidth + kSheetMargin, rows * cellHeight + kSheetMargin);
    if (!sheet) {
        error = std::string("cannot make a surface: ") + SDL_GetError();
        return false;
    }
    // The labels are drawn by the game's renderer, which takes its size from a drawn world: an empty one
    // clears the sheet.
    RendererPtr renderer(SDL_CreateSoftwareRenderer(sheet.get()), SDL_DestroyRenderer);
    if (!renderer) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        return false;
    }
    if (TTF_Init() != 0) {
        error = std::string("cannot start the font renderer: ") + TTF_GetError();
        return false;
    }
    struct TtfQuit {
        ~TtfQuit() { TTF_Quit(); }
    } ttfQuit;
    engine::CapturingErrorLog log;
    engine::SeededRandom random(1);
    engine::Input input;
    const engine::World empty({&input, &log, &random});
    engine::SceneRenderer labels(*renderer, log, contentRoot.string());
    labels.Draw(empty, sheet->w, sheet->h, engine::SceneRenderer::Target::Whole);
    labels.Flush();
    SDL_RenderFlush(renderer.get());
    for (size_t i = 0; i < levels.size(); ++i) {
        LevelPictures pictures;
        if (!DrawLevelPictures(*levels[i].level, contentRoot, pictures, error)) {
            error = levels[i].label + ": " + error;
            return false;
        }
        const int x = kSheetMargin + static_cast<int>(i % columns) * cellWidth;
        const int y = kSheetMargin + static_cast<int>(i / columns) * cellHeight;
        if (!Blit(Shrink(pictures.before), *sheet, x, y + kSheetLabel, error) ||
            !Blit(Shrink(pictures.after), *sheet, x + w + kGap / 2, y + kSheetLabel, error))
            return false;
        // Screen coordinates are the game's: y up from the sheet's bottom.
        const engine::Vec2 centre{static_cast<float>(x + w),
                                  static_cast<float>(sheet->h - y - kSheetLabel / 2)};
        labels.DrawLabel(levels[i].label, centre, 26, {0.98f, 0.97f, 0.94f, 1.f}, true);
        labels.Flush();
        SDL_RenderFlush(renderer.get());
    }
    if (!log.Lines().empty()) {
        error = "while drawing the labels: " + log.Lines().front();
        return false;
    }
    return SavePng(*sheet, out, error);
}
