// Time from starting the program to its window being mapped (the X server's map
// notification), and its memory one second later: median of seven runs.
#include "x_session.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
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

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
        return 2;
    }
    const std::string program = std::filesystem::absolute(argv[1]).string();
    const std::string folder = std::filesystem::path(program).parent_path().string();
    constexpr int Runs = 7;
    std::vector<double> mapped, rss, pss;
    // Run zero warms the file cache and the font cache and is not counted.
    for (int run = -1; run < Runs; ++run) {
        hvx::XSession x;
        const auto start = hvx::Clock::now();
        const pid_t pid = x.launch(program, folder);
        const XID window = x.waitForMappedWindow(hvx::Device(382), hvx::Device(497), 20s);
        const auto end = hvx::Clock::now();
        if (!window) {
            std::fprintf(stderr, "run %d: no window\n", run + 1);
            kill(pid, SIGKILL);
            return 1;
        }
        std::this_thread::sleep_for(1s);
        const auto [r, p] = Memory(pid);
        x.requestClose(window);
        if (hvx::XSession::waitForExit(pid, 10s) < 0)
            kill(pid, SIGKILL);
        if (run < 0)
            continue;
        mapped.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        rss.push_back(static_cast<double>(r) / 1024.0);
        pss.push_back(static_cast<double>(p) / 1024.0);
        std::printf("run %d: mapped after %.1f ms, RSS %.1f MiB, PSS %.1f MiB\n", run + 1, mapped.back(), rss.back(), pss.back());
    }
    std::printf("median of %d: mapped after %.1f ms, RSS %.1f MiB, PSS %.1f MiB\n", Runs, Median(mapped), Median(rss),
                Median(pss));
    return 0;
}
