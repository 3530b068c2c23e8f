// The full-screen loupe on a real X display (run it inside tools/desktop_session.sh, with
// HV_XVFB_SCREEN and HV_MONITORS as for bench_picker): the capture alone (the floor), the
// loupe from the request to drawn, its redraw per pointer move at 32x, from the key that
// takes a colour to the colour shown in the window, and the memory while it is open and
// after. Medians of several rounds.
#include "controls/qt_colours.h"
#include "desktop/screen_capture.h"
#include "desktop/x11_support.h"
#include "picker/loupe.h"
#include "picker/picker_dialog.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double, std::milli>(to - from).count(); }

double ResidentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Until the X server has done everything asked of it so far.
void Sync()
{
    if (xcb_connection_t *c = hv::X11Connection())
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

void Key(QWidget *to, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &press);
}

struct Round {
    double capture = 0, drawn = 0, shown = 0, moveMean = 0, moveMax = 0, residentOpen = 0, residentAfter = 0;
};

Round OneRound(hv::THV &window)
{
    Round r;
    {
        hv::X11ScreenCapture capture;
        const Clock::time_point start = Clock::now();
        const std::optional<hv::Bitmap> copy = capture.Capture();
        r.capture = Ms(start, Clock::now());
        if (!copy)
            std::abort();
    }
    hv::ReleaseFreedMemory();
    Clock::time_point asked, taken;
    // Once the loupe is up and painted: the moves, then Return.
    QTimer::singleShot(0, &window, [&] {
        hv::Loupe *loupe = window.ActiveLoupe;
        if (!loupe)
            std::abort();
        loupe->repaint();
        Sync();
        r.drawn = Ms(asked, Clock::now());
        r.residentOpen = ResidentMiB();
        for (int k = 0; k < 4; ++k)
            Key(loupe, Qt::Key_Plus); // 8x up to 32x
        if (loupe->Zoom() != 32)
            std::abort();
        const hv::Point from = loupe->Pixel();
        std::vector<double> moves;
        for (int k = 0; k < 200; ++k) {
            const Clock::time_point start = Clock::now();
            loupe->LookAt({from.x + (k % 20) * 7, from.y + (k / 20) * 5});
            loupe->repaint();
            Sync();
            moves.push_back(Ms(start, Clock::now()));
        }
        double sum = 0;
        for (double m : moves)
            sum += m;
        r.moveMean = sum / static_cast<double>(moves.size());
        r.moveMax = *std::max_element(moves.begin(), moves.end());
        taken = Clock::now();
        Key(loupe, Qt::Key_Return);
    });
    asked = Clock::now();
    window.OpenLoupe();
    window.repaint();
    Sync();
    r.shown = Ms(taken, Clock::now());
    r.residentAfter = ResidentMiB();
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    hv::LoadSystemColours(QApplication::palette());
    hv::THV window;
    hv::TForm4 form4(&window);
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    QApplication::exec();

    const QSize desktop = hv::DesktopDeviceGeometry().size();
    const double copyMiB = desktop.width() * double(desktop.height()) * 4 / (1024.0 * 1024.0);
    std::printf("desktop %d x %d (%d monitors), copy %.1f MiB\n", desktop.width(), desktop.height(),
                static_cast<int>(QGuiApplication::screens().size()), copyMiB);
    const double before = ResidentMiB();
    OneRound(window); // warm-up
    constexpr int Rounds = 15;
    std::vector<double> capture, drawn, shown, moveMean, moveMax, open, after;
    for (int k = 0; k < Rounds; ++k) {
        const Round r = OneRound(window);
        capture.push_back(r.capture);
        drawn.push_back(r.drawn);
        shown.push_back(r.shown);
        moveMean.push_back(r.moveMean);
        moveMax.push_back(r.moveMax);
        open.push_back(r.residentOpen);
        after.push_back(r.residentAfter);
    }
    const double c = Median(capture), d = Median(drawn);
    std::printf("medians of %d rounds:\n", Rounds);
    std::printf("  capture alone (the floor)     %.1f ms\n", c);
    std::printf("  request to loupe drawn        %.1f ms (%.2f x the capture; budget 1.2 x)\n", d, d / c);
    std::printf("  redraw per move at 32x        %.2f ms mean, %.2f ms worst (budget 4 ms)\n", Median(moveMean), Median(moveMax));
    std::printf("  Return to colour shown        %.2f ms\n", Median(shown));
    std::printf("  resident before %.1f MiB, while open %.1f MiB (%+.1f; budget copy + 16 = %+.1f), after %.1f MiB (%+.1f)\n",
                before, Median(open), Median(open) - before, copyMiB + 16, Median(after), Median(after) - before);
    return 0;
}
