#pragma once
// The screen picker on a main window whose desktop is a recording stand-in: a screen of
// known pixels, and the picker's controls to read back.
#include "main_window_fixture.h"
#include "recording_screen_capture.h"
#include "unit/named_screen.h"

#include "picker/picker_dialog.h"
#include "controls/panel.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <functional>

namespace hv {

class PickerTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        form = new TForm4(hv.get());
        Bitmap screen(1024, 768);
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                screen.setPixel(x, y, Named(x, y));
        capture = new RecordingScreenCapture;
        capture->screen = std::move(screen);
        hv->ScreenCapturer.reset(capture);
    }

    // Presses the screen-pick button and, once the picker shows, lets `inside` work in
    // it; closes it as cancelled if `inside` left it open.
    void pick(const std::function<void()> &inside, QWidget *button = nullptr, Qt::MouseButton mouse = Qt::LeftButton)
    {
        runModal(
            form, [&] { QTest::mouseClick(button ? button : hv->Panel11, mouse); }, inside);
    }

    static void hover(QWidget *w, QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }

    static QString labels(QLabel *r, QLabel *g, QLabel *b) { return r->text() + " " + g->text() + " " + b->text(); }
    static QString labelsFor(TColor c)
    {
        return QStringLiteral("R= %1 G= %2 B= %3").arg(redOf(c)).arg(greenOf(c)).arg(blueOf(c));
    }

    TForm4 *form = nullptr;
    RecordingScreenCapture *capture = nullptr;
};

} // namespace hv
