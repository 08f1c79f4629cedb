#include "platform/sdl_frame_path.h"

#include <SDL.h>
// The X11 part of the window-manager info, to ask the X server what it offers.
#define SDL_VIDEO_DRIVER_X11 1
#include <SDL_syswm.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace qv {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The GL driver's own name for itself; "" when the renderer is not GL or no context is current.
std::string glRendererString(const char* rendererName) {
    if (std::strncmp(rendererName, "opengl", 6) != 0) return "";
    if (SDL_GL_GetCurrentContext() == nullptr) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return "";
    const unsigned char* text = getString(kGlRenderer);
    return text == nullptr ? "" : reinterpret_cast<const char*>(text);
}

}  // namespace

bool xServerWithoutGpu(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    // libX11 is already loaded by SDL; this only finds it again.
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (x11 == nullptr) return false;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
    bool withoutGpu = false;
    if (query != nullptr) {
        int opcode = 0, event = 0, error = 0;
        withoutGpu = true;
        // Direct rendering (Mesa's hardware drivers) or the NVIDIA driver's own GL.
        for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
            if (query(info.info.x11.display, name, &opcode, &event, &error) != 0) withoutGpu = false;
        }
    }
    SDL_UnloadObject(x11);
    return withoutGpu;
}

std::optional<FramePath> framePathNamed(const std::string& name) {
    const std::string n = lower(name);
    if (n == "gpu") return FramePath::Gpu;
    if (n == "cpu") return FramePath::Streaming;
    if (n == "surface") return FramePath::WindowSurface;
    return std::nullopt;
}

std::optional<FramePath> forcedFramePath() {
    const char* value = std::getenv("QUARNVALE_FRAME_PATH");
    return value == nullptr ? std::nullopt : framePathNamed(value);
}

bool softwareRendererName(const std::string& name) {
    const std::string n = lower(name);
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader", "lavapipe"}) {
        if (n.find(word) != std::string::npos) return true;
    }
    return false;
}

bool softwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
    const char* name = info.name != nullptr ? info.name : "";
    if (softwareRendererName(name)) return true;
    return softwareRendererName(glRendererString(name));
}

}  // namespace qv
