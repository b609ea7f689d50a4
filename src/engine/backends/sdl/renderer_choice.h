// Which SDL renderer a window draws with. A GPU draws through OpenGL; where OpenGL is itself a software
// rasteriser (Mesa's llvmpipe under Xvfb or on a machine without a GPU driver, SwiftShader…) SDL's
// software renderer drawing straight into the window's surface costs a fraction of the CPU time, so the
// window uses that. SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the environment still decide
// when set.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace engine {

/// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the CPU.
bool IsSoftwareRasterizer(std::string_view glRenderer);

/// Whether the machine has a device a GPU driver would use (a DRM node or a vendor's device file). Without
/// one OpenGL can only run on the CPU, and opening a context (tens of milliseconds) to learn so is skipped.
bool HasGpuDevice();

/// GL_RENDERER of the OpenGL context `renderer` draws with; empty for a renderer that is not OpenGL.
std::string GlRendererOf(SDL_Renderer& renderer);

/// Whether the environment chose the renderer (SDL_RENDER_DRIVER or SDL_FRAMEBUFFER_ACCELERATION set).
bool RendererChosenByEnvironment();

/// Tells SDL to draw with its software renderer into the window's surface, unless the environment says
/// otherwise.
void PreferSoftwareRenderer();

}  // namespace engine
