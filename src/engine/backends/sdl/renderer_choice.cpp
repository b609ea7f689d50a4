/*
 * Probes device files, the live OpenGL context and the environment for the choice of renderer, and
 * sets the SDL hints that select the software one; hints affect only what is created after them.
 */
#include "engine/backends/sdl/renderer_choice.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

bool IsSoftwareRasterizer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Lower case, to match the lowered input, and sought as substrings because drivers append
    // details to the name.
    static constexpr std::array<std::string_view, 6> kSoftware = {
        "llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer", "lavapipe"};
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

bool HasGpuDevice() {
    namespace fs = std::filesystem;
    // With an error code nothing here throws on a missing path: without /dev/dri the loop never
    // runs and the answer is false.
    std::error_code ec;
    if (fs::exists("/dev/nvidia0", ec)) return true;
    for (fs::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
}

std::string GlRendererOf(SDL_Renderer& renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(&renderer, &info) != 0) return "";
    const std::string_view name = info.name;
    // The prefix also admits SDL's "opengles" and "opengles2".
    if (!name.starts_with("opengl")) return "";
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return "";
    const GLubyte* text = getString(GL_RENDERER);
    // glGetString returns null on failure, from which a std::string must not be built.
    return text ? reinterpret_cast<const char*>(text) : "";
}

bool RendererChosenByEnvironment() {
    // Only presence counts, so a variable set to an empty value also qualifies.
    return std::getenv("SDL_RENDER_DRIVER") || std::getenv("SDL_FRAMEBUFFER_ACCELERATION");
}

void PreferSoftwareRenderer() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace engine
