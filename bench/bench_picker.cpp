// The screen picker on a real X display (run it inside tools/desktop_session.sh; set
// HV_XVFB_SCREEN=3840x2160x24 for a large screen, or HV_XVFB_SCREEN=7680x2160x24 with
// HV_MONITORS="3840/600x2160/340+0+0 3840/600x2160/340+3840+0" for two 4K monitors): the
// opening's capture and overview, one selection, one preview, and the memory left after
// many openings.
#include "picker/picker_dialog.h"
#include "controls/image_control.h"
#include "controls/qt_colours.h"
#include "desktop/screen_capture.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

namespace {

hv::THV *Window = nullptr;

// Capture and overview, as one opening does them before the dialog shows.
void OpenOnce(hv::ScreenCapture &capture)
{
    std::optional<hv::Bitmap> copy = capture.Capture();
    if (!copy)
        std::abort();
    hv::Form4->ShowOverview(&*copy, QSize(copy->width(), copy->height()));
}

// The most the process has held at once, from the kernel's high-water mark.
double PeakResidentMiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

double ResidentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

void PickerOpening(benchmark::State &state)
{
    hv::SystemScreenCapture capture;
    for (auto _ : state) {
        OpenOnce(capture);
        // As after each real opening, so that the next one starts from returned memory.
        state.PauseTiming();
        hv::ReleaseFreedMemory();
        state.ResumeTiming();
    }
}
BENCHMARK(PickerOpening)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void PickerSelection(benchmark::State &state)
{
    hv::SystemScreenCapture capture;
    const std::optional<hv::Bitmap> copy = capture.Capture();
    hv::Form4->ShowOverview(&*copy, QSize(copy->width(), copy->height()));
    // The overview's copy stays set for the handlers until the next opening.
    hv::ImageControl *overview = hv::Form4->Image1;
    int i = 0;
    for (auto _ : state) {
        hv::Form4->Image1MouseDown(40 + (i & 63), 30 + ((i >> 6) & 31));
        ++i;
    }
    benchmark::DoNotOptimize(overview->bitmap().pixel(0, 0));
}
BENCHMARK(PickerSelection)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void PickerPreview(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        hv::Form4->Image2MouseMove(i % 160, (i / 160) % 120);
        ++i;
    }
}
BENCHMARK(PickerPreview)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Whole openings through the button, the dialog closed as soon as it shows.
void Cycle()
{
    QTimer::singleShot(0, hv::Form4, &QDialog::reject);
    Window->Panel11MouseDown();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    hv::LoadSystemColours(QApplication::palette());
    hv::THV window;
    hv::TForm4 form4(&window);
    Window = &window;
    window.show();

    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    QApplication::exec();
    std::printf("resident before any opening %.1f MiB\n", ResidentMiB());
    const QSize desktop = hv::DesktopDeviceGeometry().size();
    std::printf("desktop %d x %d (%d monitors) on %s\n", desktop.width(), desktop.height(),
                static_cast<int>(QGuiApplication::screens().size()), qPrintable(QGuiApplication::platformName()));
    {
        hv::SystemScreenCapture capture;
        const auto start = std::chrono::steady_clock::now();
        OpenOnce(capture);
        const auto end = std::chrono::steady_clock::now();
        std::printf("first opening (capture + overview): %.1f ms\n",
                    std::chrono::duration<double, std::milli>(end - start).count());
    }
    hv::ReleaseFreedMemory();

    Cycle();
    const double afterFirst = ResidentMiB();
    for (int k = 1; k < 100; ++k)
        Cycle();
    const double afterHundred = ResidentMiB();
    std::printf("resident after 1 opening %.1f MiB, after 100 openings %.1f MiB (%+.2f MiB); at most %.1f MiB while open\n",
                afterFirst, afterHundred, afterHundred - afterFirst, PeakResidentMiB());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
