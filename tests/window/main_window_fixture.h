#pragma once
#include "output/template_editor.h"
#include "platform/controls.h"
#include "platform/image_control.h"
#include "platform/panel.h"
#include "shell/main_window.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace hv {

// A freshly created main window, shown offscreen.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hv = std::make_unique<THV>();
        new TForm2(hv.get()); // owned by the window, as in the program
        hv->show();
    }
    void TearDown() override { hv.reset(); }

    TColor current() const { return hv->CurrentColour(); }

    // Colours of the history strip's (or palette's) swatches, newest first, up to the
    // first empty one.
    static std::vector<TColor> swatches(ImageControl *strip)
    {
        std::vector<TColor> out;
        for (int k = 0; k < 17; ++k) {
            const TColor c = strip->bitmap().pixel(15 * k + 2, 2);
            if (c == BackColor)
                break;
            out.push_back(c);
        }
        return out;
    }

    // Types text into a field as the user would, replacing what it held, then Enter.
    static void commit(QLineEdit *field, const QString &text)
    {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    std::unique_ptr<THV> hv;
};

} // namespace hv
