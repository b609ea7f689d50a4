// Starts a program on the X display and times its window as a person sees it: when the window is mapped,
// and when its picture first looks as it will once settled (the level on screen). Prints one JSON line,
// {"pid":…,"mapped_ms":…,"visible_ms":…}, and stays until the program ends (tools/desktop-measure measures
// its CPU meanwhile). Times count from just before the program is started.
//
//   window_probe [--settle SECONDS] -- PROGRAM ARGS...
//
// "Settled": the picture SETTLE seconds after the window was mapped (default 2); "visible": the first
// picture of which at least 98% of the pixels (sampled every fourth pixel each way) look as those of the
// settled one (each channel within a few steps), so a small animation (a pointing hand) does not hold it
// back.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStep = 4;
constexpr double kSameShare = 0.98;

struct Snapshot {
    double ms = 0.0;
    std::vector<unsigned long> pixels;
};

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool Grab(Display* display, Window window, Snapshot& out) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return false;
    out.pixels.clear();
    for (int y = 0; y < attributes.height; y += kStep) {
        for (int x = 0; x < attributes.width; x += kStep) out.pixels.push_back(XGetPixel(image, x, y));
    }
    XDestroyImage(image);
    return true;
}

// Two pixels look the same when no 8-bit channel (a 24-bit display, as Xvfb's here) differs by more than
// this: the edges of a sprite drawn as triangles in its first frame and from its texture after differ by a
// few steps, and its inside by one step of red, which nobody sees.
constexpr int kSameChannel = 8;

bool LookSame(unsigned long a, unsigned long b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xff);
        const int cb = static_cast<int>((b >> shift) & 0xff);
        if (std::abs(ca - cb) > kSameChannel) return false;
    }
    return true;
}

double SameShare(const Snapshot& a, const Snapshot& b) {
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 0.0;
    size_t same = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) same += LookSame(a.pixels[i], b.pixels[i]) ? 1 : 0;
    return static_cast<double>(same) / static_cast<double>(a.pixels.size());
}

int XErrors(Display*, XErrorEvent*) {
    return 0;  // a window that goes away while it is looked at
}

}  // namespace

int main(int argc, char** argv) {
    double settle = 2.0;
    int first = 1;
    for (; first < argc; ++first) {
        if (std::strcmp(argv[first], "--") == 0) {
            ++first;
            break;
        }
        if (std::strcmp(argv[first], "--settle") == 0 && first + 1 < argc) settle = std::atof(argv[++first]);
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: window_probe [--settle SECONDS] -- PROGRAM ARGS...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_probe: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(XErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }
    // The program's window: the first top-level one mapped after the start that is not a small helper
    // (SDL maps one to set up OpenGL), and the next one if that goes away (SDL makes the window anew for an
    // OpenGL renderer).
    Window window = 0;
    double mapped = -1.0;
    std::vector<Snapshot> shots;
    double until = 1e300;
    while (Since(start) < until) {
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            XWindowAttributes a;
            if (e.type == MapNotify && !window && XGetWindowAttributes(display, e.xmap.window, &a) &&
                a.c_class == InputOutput && a.width >= 64 && a.height >= 64) {
                window = e.xmap.window;
                mapped = Since(start);
                until = mapped + settle * 1000.0;
                shots.clear();
            } else if ((e.type == UnmapNotify && e.xunmap.window == window) ||
                       (e.type == DestroyNotify && e.xdestroywindow.window == window)) {
                window = 0;
                until = 1e300;
            }
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) return 1;
        if (!window && Since(start) > 10000.0) return 1;
        if (window) {
            Snapshot s;
            s.ms = Since(start);
            if (Grab(display, window, s)) shots.push_back(std::move(s));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    Snapshot settled;
    double visible = -1.0;
    if (Grab(display, window, settled)) {
        for (const Snapshot& s : shots) {
            if (SameShare(s, settled) >= kSameShare) {
                visible = s.ms;
                break;
            }
        }
    }
    std::printf("{\"pid\":%d,\"mapped_ms\":%.1f,\"visible_ms\":%.1f}\n", static_cast<int>(pid), mapped,
                visible);
    std::fflush(stdout);
    XCloseDisplay(display);
    int status = 0;
    waitpid(pid, &status, 0);
    return 0;
}
