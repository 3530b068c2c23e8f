// Starts the program on the current X display, saves a picture of its window once it
// has been drawn, then closes it the way a window manager would.
#include "x_session.h"

#include <QImage>

#include <csignal>
#include <cstdio>
#include <filesystem>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM OUTPUT.png\n", argv[0]);
        return 2;
    }
    using namespace std::chrono_literals;
    // Made absolute because launch changes folder before it executes the program, so a relative
    // path would then be looked up from the wrong place.
    const std::string program = std::filesystem::absolute(argv[1]).string();
    const std::string output = std::filesystem::absolute(argv[2]).string();

    hvx::XSession x;
    const pid_t pid = x.launch(program, std::filesystem::path(program).parent_path().string());
    // The window is recognised by its size alone, in device pixels: at a scale of 1.5 it must be
    // 573 by 746.
    const XID window = x.waitForMappedWindow(hvx::Device(382), hvx::Device(497), 20s);
    if (!window) {
        std::fprintf(stderr, "the window did not appear\n");
        kill(pid, SIGKILL);
        return 1;
    }
    const hvx::Geometry g = x.rootGeometry(window);
    const hvx::Image shot = x.grabSettled(g.x, g.y, g.width, g.height, 5s);

    QImage img(shot.width, shot.height, QImage::Format_RGB32);
    // Grabbed pixels have a clear top byte, while Format_RGB32 expects 0xFF there.
    for (int y = 0; y < shot.height; ++y)
        for (int px = 0; px < shot.width; ++px)
            img.setPixel(px, y, shot.at(px, y) | 0xFF000000u);
    // The result is kept until the program has been closed, so a failed write does not leave it
    // running.
    const bool saved = img.save(QString::fromStdString(output), "PNG");

    x.requestClose(window);
    const int status = hvx::XSession::waitForExit(pid, 10s);
    if (status < 0) {
        std::fprintf(stderr, "the program did not close\n");
        kill(pid, SIGKILL);
        return 1;
    }
    if (!saved) {
        std::fprintf(stderr, "cannot write %s\n", output.c_str());
        return 1;
    }
    return status;
}
