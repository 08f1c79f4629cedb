#pragma once
// How the SDL back-end turns a frame into pixels on the display.
//
// Where the renderer is real graphics hardware, every sprite lives in a texture and the GPU draws
// the frame. Where it is a software rasteriser (SDL's own software renderer, or GL on llvmpipe,
// softpipe and the like, as on a virtual machine or a remote desktop), drawing hundreds of small
// blended quads through it costs far more CPU than our own blitter: there the frame is drawn by
// the shared CPU blitter into one screen buffer and shown with a single upload per flip.
//
// QUARNVALE_FRAME_PATH forces a path, for tests and for users whose driver guesses wrong:
// "gpu" (textures), "cpu" (the CPU blitter, uploaded through one streaming texture) or "surface"
// (the CPU blitter, copied to the window's own surface: no renderer and no GL at all). Any other
// value, or none, chooses by the renderer.

#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace qv {

enum class FramePath { Gpu, Streaming, WindowSurface };

// The path named by QUARNVALE_FRAME_PATH, or none when it is unset or names no path.
std::optional<FramePath> forcedFramePath();
std::optional<FramePath> framePathNamed(const std::string& name);

// True when a renderer name or a GL renderer string names a rasteriser that runs on the CPU.
bool softwareRendererName(const std::string& name);

// True when the renderer draws on the CPU: SDL's software renderer, or a GL renderer whose
// driver is a software rasteriser.
bool softwareRenderer(SDL_Renderer* renderer);

// True when the window is on an X server that offers no direct rendering and no vendor GL (Xvfb,
// Xvnc, xrdp and the like): GL there can only be a software rasteriser, so the frame path is
// known without loading a GL driver to ask it (which alone costs tens of megabytes).
bool xServerWithoutGpu(SDL_Window* window);

}  // namespace qv
