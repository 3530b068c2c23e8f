#pragma once
#include "output/template_editor.h"
#include "controls/controls.h"
#include "recording_colour_dialog.h"
#include "controls/image_control.h"
#include "controls/panel.h"
#include "settings/settings_store.h"
#include "shell/main_window.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace hv {

// A freshly created main window, shown offscreen, with an empty settings folder of its own.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsFolder.isValid());
        SetSettingsFolder(settingsFolder.path());
        hv = std::make_unique<THV>();
        new TForm2(hv.get()); // owned by the window, as in the program
        hv->show();
    }
    void TearDown() override { hv.reset(); }

    TColor current() const { return hv->CurrentColor(); }

    QTemporaryDir settingsFolder;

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

    // Runs `open`, which shows `dialog` modally; once it shows, `inside` works in it, and
    // a dialog that `inside` left open is then closed as cancelled.
    static void runModal(QDialog *dialog, const std::function<void()> &open, const std::function<void()> &inside)
    {
        bool ran = false;
        QTimer::singleShot(0, dialog, [&] {
            ran = true;
            EXPECT_TRUE(dialog->isVisible());
            inside();
            if (dialog->isVisible())
                dialog->reject();
        });
        open();
        EXPECT_TRUE(ran) << dialog->objectName().toStdString() << " did not open";
        EXPECT_FALSE(dialog->isVisible());
    }

    // The colour chooser, replaced by one that records and answers as told.
    RecordingColourDialog *recordColourDialog()
    {
        auto dialog = std::make_unique<RecordingColourDialog>();
        RecordingColourDialog *recording = dialog.get();
        hv->ColorDialog1 = std::move(dialog);
        return recording;
    }

    std::unique_ptr<THV> hv;
};

} // namespace hv
