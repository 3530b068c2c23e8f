// Start-up against the floor (startup_floor: a bare Qt Widgets window of the program's size
// with two labels), both in the same X session, interleaved round by round: the time from
// the start to the window's map notification and to its first damage (its first paint),
// and the memory one second after mapping. Medians of seven rounds after a warm-up, and
// the program's figures against the floor's; then the program's wake-ups and CPU time over
// ten seconds left alone.
#include "x_session.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Rss and Pss in KiB, from the process's memory summary.
std::pair<long, long> Memory(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    long rss = 0, pss = 0;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        long value = 0;
        if (!(fields >> key >> value))
            continue;
        if (key == "Rss:")
            rss = value;
        else if (key == "Pss:")
            pss = value;
    }
    return {rss, pss};
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Start {
    double mapped = 0, painted = 0; // ms from the start
    double rss = 0, pss = 0;        // MiB one second after mapping
    long wakeUps = 0;               // of all its threads while left alone, when asked for
    double cpuMs = 0;
    long wakeUpsBefore = 0; // since its start, up to then
};

// Context switches of all the process's threads (each one a wake-up) and its CPU time.
std::pair<long, double> Activity(pid_t pid)
{
    long switches = 0;
    std::error_code ec;
    for (const auto &task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(task.path() / "status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                switches += std::stol(line.substr(line.find(':') + 1));
    }
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int k = 3; k <= 15 && fields >> field; ++k) {
        if (k == 14)
            utime = std::stol(field);
        else if (k == 15)
            stime = std::stol(field);
    }
    return {switches, static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK))};
}

// The next event, waiting until the deadline at most.
bool NextEvent(Display *dpy, XEvent &ev, hvx::Clock::time_point deadline)
{
    while (!XPending(dpy)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - hvx::Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
    XNextEvent(dpy, &ev);
    return true;
}

// Starts the program and follows its window from its creation, so that neither its map
// nor its first paint can come unseen.
std::optional<Start> Measure(const std::string &program, std::chrono::seconds idle = 0s)
{
    Display *dpy = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!dpy || !XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        std::fprintf(stderr, "bench_startup: no X display with the Damage extension\n");
        if (dpy)
            XCloseDisplay(dpy);
        return std::nullopt;
    }
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);
    hvx::XSession x;
    const auto start = hvx::Clock::now();
    const pid_t pid = x.launch(program, std::filesystem::path(program).parent_path().string());
    const int width = hvx::Device(382), height = hvx::Device(497);
    Window window = 0;
    Damage damage = 0;
    std::optional<hvx::Clock::time_point> mapped, painted;
    const auto deadline = start + 20s;
    XEvent ev;
    while ((!mapped || !painted) && NextEvent(dpy, ev, deadline)) {
        if (ev.type == CreateNotify && !window && ev.xcreatewindow.parent == DefaultRootWindow(dpy) &&
            ev.xcreatewindow.width == width && ev.xcreatewindow.height == height) {
            window = ev.xcreatewindow.window;
            XSelectInput(dpy, window, StructureNotifyMask);
            damage = XDamageCreate(dpy, window, XDamageReportNonEmpty);
            XSync(dpy, False);
        } else if (ev.type == MapNotify && window && ev.xmap.window == window && ev.xmap.event == window) {
            mapped = hvx::Clock::now();
        } else if (ev.type == damageEvent + XDamageNotify && reinterpret_cast<XDamageNotifyEvent &>(ev).drawable == window) {
            painted = hvx::Clock::now();
        }
    }
    std::optional<Start> result;
    if (mapped && painted) {
        std::this_thread::sleep_until(*mapped + 1s);
        const auto [rss, pss] = Memory(pid);
        const auto ms = [&](hvx::Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - start).count(); };
        result = Start{ms(*mapped), ms(*painted), static_cast<double>(rss) / 1024.0, static_cast<double>(pss) / 1024.0};
        if (idle > 0s) {
            const auto [switches, cpu] = Activity(pid);
            std::this_thread::sleep_for(idle);
            const auto [switchesAfter, cpuAfter] = Activity(pid);
            result->wakeUps = switchesAfter - switches;
            result->wakeUpsBefore = switches;
            result->cpuMs = cpuAfter - cpu;
        }
    }
    if (damage)
        XDamageDestroy(dpy, damage);
    XCloseDisplay(dpy);
    if (window)
        x.requestClose(window);
    if (hvx::XSession::waitForExit(pid, 10s) < 0)
        kill(pid, SIGKILL);
    return result;
}

void Print(const char *name, const std::vector<Start> &runs)
{
    std::vector<double> mapped, painted, rss, pss;
    for (const Start &s : runs) {
        mapped.push_back(s.mapped);
        painted.push_back(s.painted);
        rss.push_back(s.rss);
        pss.push_back(s.pss);
    }
    std::printf("%-8s median of %zu: mapped after %.1f ms, first paint after %.1f ms, RSS %.1f MiB, PSS %.1f MiB\n", name,
                runs.size(), Median(mapped), Median(painted), Median(rss), Median(pss));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM [FLOOR]\n", argv[0]);
        return 2;
    }
    std::vector<std::string> programs{std::filesystem::absolute(argv[1]).string()};
    if (argc == 3)
        programs.push_back(std::filesystem::absolute(argv[2]).string());
    const char *names[] = {"program", "floor"};
    constexpr int Rounds = 7;
    std::vector<std::vector<Start>> runs(programs.size());
    // Round zero warms the file cache and the font cache and is not counted. The order
    // within a round alternates, so that neither always follows the other.
    for (int round = -1; round < Rounds; ++round) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t which = (static_cast<std::size_t>(round + 1) + k) % programs.size();
            const std::optional<Start> s = Measure(programs[which]);
            if (!s) {
                std::fprintf(stderr, "round %d: %s showed no window\n", round + 1, names[which]);
                return 1;
            }
            if (round < 0)
                continue;
            runs[which].push_back(*s);
            std::printf("round %d %-8s mapped after %.1f ms, first paint after %.1f ms, RSS %.1f MiB, PSS %.1f MiB\n", round + 1,
                        names[which], s->mapped, s->painted, s->rss, s->pss);
        }
    }
    for (std::size_t k = 0; k < programs.size(); ++k)
        Print(names[k], runs[k]);
    if (programs.size() == 2) {
        const auto median = [&](std::size_t k, double Start::*field) {
            std::vector<double> v;
            for (const Start &s : runs[k])
                v.push_back(s.*field);
            return Median(v);
        };
        std::printf("program against the floor: mapped %.2f x, first paint %.2f x, RSS %+.1f MiB, PSS %+.1f MiB\n",
                    median(0, &Start::mapped) / median(1, &Start::mapped),
                    median(0, &Start::painted) / median(1, &Start::painted), median(0, &Start::rss) - median(1, &Start::rss),
                    median(0, &Start::pss) - median(1, &Start::pss));
    }

    // Left alone, the program does nothing at all.
    constexpr auto Idle = 10s;
    const std::optional<Start> idle = Measure(programs[0], Idle);
    if (!idle) {
        std::fprintf(stderr, "the idle run showed no window\n");
        return 1;
    }
    std::printf("program left alone for %lld s: %ld wake-ups (%ld from its start to then), %.0f ms of CPU time\n",
                static_cast<long long>(Idle.count()), idle->wakeUps, idle->wakeUpsBefore, idle->cpuMs);
    return 0;
}
