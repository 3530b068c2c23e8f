// One colour change through SetCurrentColor with all three channels changing, nested
// calls included, on the real main window offscreen.
#include "palettes/generated_palettes.h"
#include "controls/controls.h"
#include "controls/qt_colours.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QPalette>

#include <benchmark/benchmark.h>

static void SetCurrentColorAllChannels(benchmark::State &state)
{
    hv::THV window;
    window.show();
    const hv::TColor colours[2] = {hv::rgb(10, 20, 30), hv::rgb(200, 100, 50)};
    int i = 0;
    for (auto _ : state) {
        window.SetCurrentColor(colours[i]);
        i ^= 1;
    }
    benchmark::DoNotOptimize(window.CurrentColor());
}
BENCHMARK(SetCurrentColorAllChannels)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The two palettes that follow the current colour, as one SetCurrentColor call redraws
// them (a change of all three channels makes four such calls).
static void RedrawFollowingPalettes(benchmark::State &state)
{
    hv::Bitmap strip(12, 128), refine(64, 128);
    hv::Canvas stripCanvas(strip), refineCanvas(refine);
    int changes = 0;
    stripCanvas.onChanged = refineCanvas.onChanged = [&] { ++changes; };
    const hv::TColor colours[2] = {hv::rgb(10, 20, 30), hv::rgb(200, 100, 50)};
    int i = 0;
    for (auto _ : state) {
        hv::DrawSaturationStrip(stripCanvas, colours[i]);
        hv::DrawRefinePalette(refineCanvas, colours[i]);
        i ^= 1;
    }
    benchmark::DoNotOptimize(changes);
}
BENCHMARK(RedrawFollowingPalettes)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a session's runtime folder Qt would make /tmp/runtime-<user> and leave it.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    hv::LoadSystemColours(QApplication::palette());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
