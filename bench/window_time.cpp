// Process start to the game's window on the X display, the way a player sees it: starts the game,
// then reports the milliseconds until its window is mapped and until the window shows the splash
// (the first time its centre is not black). Needs an X display (run under xvfb-run -a -s ...).
//   window_time [--runs N] GAME [ARGS...]      prints one line per run and the medians
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool centreDrawn(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
    const int x = attributes.width / 2 - 8, y = attributes.height / 2 - 8;
    XImage* image = XGetImage(display, window, std::max(x, 0), std::max(y, 0), 16, 16, AllPlanes, ZPixmap);
    if (!image) return false;
    bool drawn = false;
    for (int j = 0; j < 16 && !drawn; ++j)
        for (int i = 0; i < 16 && !drawn; ++i) drawn = (XGetPixel(image, i, j) & 0xFFFFFF) != 0;
    XDestroyImage(image);
    return drawn;
}

// One run: {mapped ms, splash ms}, negative when it did not happen within 5 s.
std::pair<double, double> oneRun(char** command) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_time: no X display\n");
        std::exit(2);
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(command[0], command);
        _exit(127);
    }
    double mapped = -1, splash = -1;
    Window window = 0;
    while (msSince(start) < 5000 && splash < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && window == 0) {
                window = event.xmap.window;
                mapped = msSince(start);
            }
        }
        if (window != 0 && centreDrawn(display, window)) splash = msSince(start);
        if (window == 0) usleep(200);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    return {mapped, splash};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--runs") == 0) {
        runs = std::max(1, std::atoi(argv[2]));
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: window_time [--runs N] GAME [ARGS...]\n");
        return 2;
    }
    std::vector<double> maps, splashes;
    oneRun(argv + first);  // warm the file cache
    for (int i = 0; i < runs; ++i) {
        const auto [mapped, splash] = oneRun(argv + first);
        std::printf("run %d: window mapped %.1f ms, splash shown %.1f ms\n", i + 1, mapped, splash);
        maps.push_back(mapped);
        splashes.push_back(splash);
    }
    std::printf("median: window mapped %.1f ms, splash shown %.1f ms\n", median(maps), median(splashes));
    return 0;
}
