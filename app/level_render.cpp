#include "level_render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/backends/headless/headless_backend.h"
#include "engine/backends/sdl/scene_renderer.h"
#include "engine/core/frame_loop.h"
#include "engine/system/error_logs.h"
#include "engine/system/seeded_random.h"
#include "gameplay/win_reveal.h"
#include "levels/hint_holder.h"
#include "levels/level_data.h"
#include "platform/input.h"
#include "platform/render.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kGap = 16;             // the strip between the two pictures
constexpr int kFramesAfterWin = 60;  // a second: the delayed sparkle is out and the win animations well on

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using RendererPtr = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;

}  // namespace

bool RenderLevel(const engine::LevelTemplate& level, const std::filesystem::path& contentRoot,
                 const std::string& out, std::string& error) {
    engine::CapturingErrorLog log;
    engine::SeededRandom random(1);
    engine::Input input;
    engine::World world({&input, &log, &random});
    engine::HeadlessBackend backend;
    engine::FrameLoop loop(world, input, backend);
    world.SetScreenSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
    world.ActiveScene().CreateObject("Main Camera").AddComponent<engine::Camera>();
    engine::SceneObject& root = world.Instantiate(level);
    LevelData* data = root.GetComponent<LevelData>();
    if (!data) {
        error = "the root carries no LevelData";
        return false;
    }
    // As play starts a level: the part to draw and the hint are hidden.
    if (data->partToDraw) data->partToDraw->SetActive(false);
    if (data->hintHolder) data->hintHolder->Owner().SetActive(false);
    loop.RunFrame();

    SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888),
                     SDL_FreeSurface);
    SurfacePtr sheet(
        SDL_CreateRGBSurfaceWithFormat(0, 2 * kWidth + kGap, kHeight, 32, SDL_PIXELFORMAT_ABGR8888),
        SDL_FreeSurface);
    if (!frame || !sheet) {
        error = std::string("cannot make a surface: ") + SDL_GetError();
        return false;
    }
    RendererPtr renderer(SDL_CreateSoftwareRenderer(frame.get()), SDL_DestroyRenderer);
    if (!renderer) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        return false;
    }
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 41, 46, 61, 255));
    engine::SceneRenderer scene(*renderer, log, contentRoot.string());
    const auto drawInto = [&](int x) {
        // The second time a sprite is drawn it comes from its texture, as on screen after the first frame.
        scene.Draw(world, kWidth, kHeight);
        scene.Draw(world, kWidth, kHeight);
        scene.DrawRects(scene.Changes(engine::SceneRenderer::Redraw::Whole));
        SDL_RenderFlush(renderer.get());
        SDL_Rect at{x, 0, kWidth, kHeight};
        SDL_BlitSurface(frame.get(), nullptr, sheet.get(), &at);
    };
    drawInto(0);

    // The win, as the stroke judge reveals it.
    RevealWin(*data);
    for (int i = 0; i < kFramesAfterWin; ++i) loop.RunFrame();
    drawInto(kWidth + kGap);

    if (IMG_SavePNG(sheet.get(), out.c_str()) != 0) {
        error = "cannot write '" + out + "': " + IMG_GetError();
        return false;
    }
    if (!log.Lines().empty()) {
        error = "while rendering: " + log.Lines().front();
        return false;
    }
    return true;
}
