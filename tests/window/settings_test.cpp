// The settings file as the window meets it: what closing writes, what a start reads back.
#include "main_window_fixture.h"
#include "recording_desktop.h"

#include "controls/page_control.h"
#include "controls/status_bar.h"
#include "desktop/window_styles.h"
#include "settings/settings_codec.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScreen>

#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace hv {
namespace {

// Takes the main window through starts and closes on a settings file in the test's own folder, and
// checks what a start reads from it and what a save puts into it. A test shapes the file as a list
// of lines, turns it into bytes with Bytes() and hands it to a new window through startWith(),
// while restart() feeds a window the output of the one before. The line order laid down in
// DesignFile() is what the bare indices in the tests refer to. Tests that swap the desktop or the
// settings folder put it back at their end, because both settings outlive the window.
class SettingsTest : public MainWindowTest {
protected:
    QString file() const { return QDir(settingsFolder.path()).filePath("HV.cnf"); }

    // Splitting after the final CR LF leaves one empty piece at the end, which is checked and
    // dropped, so the list's size is the number of lines. With no file to open it returns a single
    // marker line, which makes a comparison fail readably, but an index above 0 needs the file to
    // be there.
    QStringList writtenLines() const
    {
        QFile f(file());
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("(no file)")};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.takeLast(), QString()) << "every line, the last included, ends with CR LF";
        return lines;
    }

    // Replaces the whole content, as opening with WriteOnly truncates. The file is closed when `f`
    // goes out of scope, so the bytes are on disk before a window starts. A failed ASSERT leaves
    // this helper but not the calling test.
    void put(const QByteArray &bytes) const
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Closes the window as the user would and starts the next one on the same folder.
    void restart()
    {
        hv->close();
        start();
    }
    void start()
    {
        // The new window is built before the assignment destroys the old one, so after restart()
        // two exist for a moment. The old one must have saved by then, which is why restart()
        // closes it first.
        hv = std::make_unique<THV>();
        new TForm2(hv.get());
        hv->show();
    }
    void startWith(const QByteArray &bytes)
    {
        // The old window goes before the bytes are put, so nothing it does on its way out can land
        // on top of them.
        hv.reset();
        put(bytes);
        start();
    }

    // Where a window without a usable stored position belongs. Integer division drops a half: a
    // 1024 x 768 screen gives (321, 135), from 642 / 2 and 271 / 2.
    QPoint centred() const
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        return {(screen.width() - 382) / 2, (screen.height() - 497) / 2};
    }

    QStringList templates() const { return hv->ComboBox1->items(); }
};

// The design state's file, from the file's layout: background target, maroon on white,
// first page and template, hints on, empty user palette, normal window.
QStringList DesignFile(QPoint at)
{
    // Indices 0 and 1 hold the position, 2 the page, 3 the target (1 background, 2 text), 5 to 7
    // the background's red, green and blue, 8 to 10 the text's, 11 the template index and 12 the
    // hints box.
    QStringList lines = {
        QString::number(at.x()), QString::number(at.y()), "0", "1", "true", "128", "0", "0", "255", "255", "255", "0", "true"};
    // Twenty palette slots of three lines fill indices 13 to 72. With the 13 lines before them and
    // the flag after them the file has 74 lines.
    for (int slot = 0; slot < 17; ++slot)
        lines << "225"
              << "225"
              << "255";
    for (int slot = 17; slot < 20; ++slot)
        lines << "255"
              << "255"
              << "255";
    // The stay-on-top flag is the last line, wherever that falls: templates the user added stand
    // between the palette and it, from index 73 on.
    lines << "false";
    return lines;
}

// The inverse of writtenLines(): UTF-8, with CR LF after the last line too.
QByteArray Bytes(const QStringList &lines)
{
    QByteArray b;
    for (const QString &l : lines)
        b += l.toUtf8() + "\r\n";
    return b;
}

TEST_F(SettingsTest, WithoutAFileTheWindowStartsInItsDesignStateAndClosingWritesTheFile)
{
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_EQ(hv->pos(), centred());
    EXPECT_EQ(current(), rgb(128, 0, 0));
    // Starting alone must not create the file; closing does. The three built-in templates are not
    // written, so an untouched window yields the bare 74 lines.
    hv->close();
    const QStringList lines = writtenLines();
    EXPECT_EQ(lines.size(), 74);
    EXPECT_EQ(lines, DesignFile(centred()));
}

TEST_F(SettingsTest, EverySettingComesBackAfterARestart)
{
    hv->move(123, 45);
    hv->PageControl1->setActivePageIndex(3);
    // The button puts the current colour into the user palette. The newest comes first, so the
    // palette is expected back in the reverse of this order.
    for (TColor c : {rgb(1, 2, 3), rgb(4, 5, 6), rgb(7, 8, 9)}) {
        hv->SetCurrentColor(c);
        QTest::mouseClick(hv->SpeedButton1, Qt::LeftButton);
    }
    // The background is the target at the start, so this colour goes to the sample's background.
    // The radio button then has to be pressed before the next colour, or that one would overwrite
    // it.
    hv->SetCurrentColor(rgb(10, 20, 30)); // the sample's background
    QTest::mouseClick(hv->RadioButton2, Qt::LeftButton);
    hv->SetCurrentColor(rgb(200, 100, 50)); // the sample's text
    // The new templates follow the three built-in ones, at indices 3 and 4. The second has
    // Cyrillic, a no-break space and a euro sign to test the encoding; with 200, 100, 50 it must
    // come back as #C86432.
    hv->ComboBox1->addItems({QStringLiteral("rgb(dR,dG,dB)"), QStringLiteral("Цвет #hRhGhB\u00A0€")});
    hv->ComboBox1->setCurrentIndex(4);
    QTest::mouseClick(hv->CheckBox1, Qt::LeftButton);
    hv->N11Click();
    // Both switches must now differ from the design state, or the checks after the restart would
    // pass even if nothing had been stored.
    ASSERT_FALSE(hv->CheckBox1->isChecked());
    ASSERT_TRUE(IsStayOnTop(hv.get()));
    const QStringList before = templates();

    restart();

    // 74 lines plus the two added templates. This reads what the closed window wrote.
    EXPECT_EQ(writtenLines().size(), 76);
    EXPECT_EQ(hv->pos(), QPoint(123, 45));
    EXPECT_EQ(hv->PageControl1->activePageIndex(), 3);
    EXPECT_TRUE(hv->RadioButton2->isChecked());
    EXPECT_FALSE(hv->RadioButton1->isChecked());
    EXPECT_EQ(hv->Panel4->color(), rgb(10, 20, 30));
    EXPECT_EQ(hv->Panel4->fontColor(), rgb(200, 100, 50));
    EXPECT_EQ(current(), rgb(200, 100, 50)) << "the text is the target";
    EXPECT_EQ(swatches(hv->Image1), (std::vector<TColor>{rgb(7, 8, 9), rgb(4, 5, 6), rgb(1, 2, 3)}));
    EXPECT_EQ(templates(), before);
    EXPECT_EQ(hv->ComboBox1->currentIndex(), 4);
    EXPECT_EQ(hv->Edit1->text(), QStringLiteral("Цвет #C86432\u00A0€"));
    EXPECT_FALSE(hv->CheckBox1->isChecked());
    EXPECT_EQ(hv->StatusBar1->text(), QStringLiteral("Для активизации подсказки включите галочку справа"));
    EXPECT_TRUE(IsStayOnTop(hv.get()));
    EXPECT_TRUE(hv->N11->isChecked());
}

TEST_F(SettingsTest, TheStoredTextTargetMakesWhiteCurrentOnTheWay)
{
    QStringList lines = DesignFile({100, 100});
    // With the text as target, the start first makes the design's white current and then applies
    // the stored green. Both steps leave their mark in the history strip.
    lines[3] = "2";
    lines[5] = "0", lines[6] = "0", lines[7] = "255";  // blue background
    lines[8] = "0", lines[9] = "128", lines[10] = "0"; // green text
    startWith(Bytes(lines));
    EXPECT_EQ(current(), rgb(0, 128, 0));
    // Newest first: the stored text colour, the mixtures on the way from white, white
    // itself, the mixtures on the way from maroon.
    const std::vector<TColor> history = swatches(hv->Image2);
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history[0], rgb(0, 128, 0));
    // The second search begins at white, so it finds maroon only if maroon is the older of the
    // two. If white is absent it searches an empty range and fails as well, without reading past
    // the end.
    const auto white = std::find(history.begin(), history.end(), rgb(255, 255, 255));
    EXPECT_NE(white, history.end()) << "the design text colour was current on the way";
    EXPECT_NE(std::find(white, history.end(), rgb(128, 0, 0)), history.end()) << "maroon before it";
}

TEST_F(SettingsTest, ShortAndOddFilesLeaveTheRestInItsDesignState)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        std::function<void()> check;
    };
    // Stops right after the hints box at index 12, so the palette and the stay-on-top flag are
    // absent.
    QStringList thirteen = DesignFile({150, 60});
    thirteen[12] = "false";
    thirteen = thirteen.mid(0, 13);
    QStringList page4 = DesignFile({150, 60});
    page4[2] = "4";
    QStringList page7 = DesignFile({150, 60});
    page7[2] = "7";
    // The built-in templates have indices 0 to 2, so 3 is the first one beyond the list.
    QStringList farIndex = DesignFile({150, 60});
    farIndex[11] = "3";
    QStringList offScreen = DesignFile({-5000, 90000});
    // The flag is read from the last line, which is now the blank one. The "true" before it
    // therefore counts as a fourth template and must not keep the window on top.
    QStringList blankAfterLast = DesignFile({150, 60});
    blankAfterLast.last() = "true";
    blankAfterLast << "";
    // Red 15 with no green or blue has to stay that very dark red and not turn into the system's
    // button-face colour.
    QStringList buttonFace = DesignFile({150, 60});
    buttonFace[5] = "15", buttonFace[6] = "0", buttonFace[7] = "0";
    // Taken from the fixture's window, which started without a file, before the loop below
    // replaces it.
    const std::vector<TColor> designHistory = swatches(hv->Image2);

    const Case cases[] = {
        {"empty", "",
         [&] {
             EXPECT_EQ(hv->pos(), centred());
             EXPECT_EQ(templates().size(), 3);
             EXPECT_FALSE(IsStayOnTop(hv.get()));
             EXPECT_EQ(current(), rgb(128, 0, 0));
             EXPECT_EQ(swatches(hv->Image2), designHistory) << "the history strip is unchanged";
         }},
        {"13 lines", Bytes(thirteen),
         [&] {
             EXPECT_EQ(hv->pos(), QPoint(150, 60));
             EXPECT_FALSE(hv->CheckBox1->isChecked());
             EXPECT_TRUE(swatches(hv->Image1).empty()) << "the user palette stays empty";
             EXPECT_FALSE(IsStayOnTop(hv.get()));
         }},
        {"page 4 shows without the colour dialog", Bytes(page4), [&] { EXPECT_EQ(hv->PageControl1->activePageIndex(), 4); }},
        {"page 7 shows no page", Bytes(page7),
         [&] {
             // An index with no page leaves none active, and the next save stores that as -1
             // instead of repeating the 7.
             EXPECT_EQ(hv->PageControl1->activePageIndex(), -1);
             EXPECT_FALSE(hv->PageControl1->page(0)->isVisible());
             restart();
             EXPECT_EQ(writtenLines()[2], "-1");
         }},
        {"a template index beyond the list", Bytes(farIndex),
         [&] {
             EXPECT_EQ(hv->ComboBox1->currentIndex(), -1);
             EXPECT_EQ(hv->Edit1->text(), QString());
             restart();
             EXPECT_EQ(writtenLines()[11], "-1");
         }},
        {"a position off every screen", Bytes(offScreen), [&] { EXPECT_EQ(hv->pos(), centred()); }},
        {"a blank line after the last", Bytes(blankAfterLast),
         [&] {
             EXPECT_EQ(templates().size(), 4);
             EXPECT_EQ(templates().last(), "true");
             EXPECT_FALSE(IsStayOnTop(hv.get()));
         }},
        {"the button-face colour's low bytes", Bytes(buttonFace),
         [&] {
             EXPECT_EQ(hv->Panel4->color(), rgb(15, 0, 0));
             EXPECT_EQ(current(), rgb(15, 0, 0));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A modal dialog opened during the start would show here.
        bool dialogOpened = false;
        // A modal dialog runs its own event loop, which would hold up the start for good. This
        // timer fires inside that loop, notes the dialog and closes it, so the test fails instead
        // of hanging.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                dialogOpened = true;
                modal->close();
            }
        });
        watch.start(0);
        startWith(c.bytes);
        watch.stop();
        EXPECT_FALSE(dialogOpened);
        c.check();
    }
}

TEST_F(SettingsTest, ClosingWhileCompactStoresStayOnTopAndTheNextStartIsFullSize)
{
    hv->Image7DblClick();
    ASSERT_TRUE(hv->Compact());
    // The menu item is still off, so the "true" stored below comes from the compact state and not
    // from a choice in the menu. The compact state itself is not restored.
    ASSERT_FALSE(hv->N11->isChecked());
    restart();
    EXPECT_EQ(writtenLines().last(), "true");
    EXPECT_FALSE(hv->Compact());
    EXPECT_TRUE(IsStayOnTop(hv.get()));
    EXPECT_TRUE(hv->N11->isChecked());
}

TEST_F(SettingsTest, AnEmptiedTemplateListComesBackAsTheThreeBuiltInOnes)
{
    const QStringList builtIn = templates();
    hv->ComboBox1->clear();
    restart();
    const QStringList lines = writtenLines();
    EXPECT_EQ(lines.size(), 74);
    // An empty list has no selected template. The -1 is honoured at the next start even though the
    // three built-in templates are back by then.
    EXPECT_EQ(lines[11], "-1");
    EXPECT_EQ(templates(), builtIn);
    EXPECT_EQ(hv->ComboBox1->currentIndex(), -1);
}

TEST_F(SettingsTest, AFileThatCannotBeReadIsReportedOnceTheWindowIsUp)
{
    std::vector<QString> calls;
    // The recorder keeps a pointer to `calls`, so the desktop has to be set back before this local
    // goes away.
    SetDesktop(std::make_unique<RecordingDesktop>(&calls));
    hv.reset();
    QDir(settingsFolder.path()).mkdir("HV.cnf"); // a folder where the file should be
    start();
    // The report waits as a posted event, and start() only shows the window. The call below
    // delivers it.
    EXPECT_TRUE(calls.empty()) << "not before the window is up";
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].startsWith(QStringLiteral("error: Не удалось прочитать файл настроек"))) << calls[0].toStdString();
    EXPECT_TRUE(calls[0].contains(file())) << calls[0].toStdString();
    EXPECT_EQ(hv->pos(), centred());
    EXPECT_EQ(current(), rgb(128, 0, 0));
    SetDesktop(nullptr);
}

TEST_F(SettingsTest, APipeADeviceOrAHugeFileNeitherHoldsUpTheStartNorIsRead)
{
    std::vector<QString> calls;
    SetDesktop(std::make_unique<RecordingDesktop>(&calls));
    const QByteArray path = QFile::encodeName(file());
    // A device of the test's own stands for /dev/zero, where the test may make one.
    const QByteArray zero = QFile::encodeName(QDir(settingsFolder.path()).filePath("zero"));
    // Makes a node with the numbers of /dev/zero, which takes privileges a test run may lack. If
    // that fails, the link below points nowhere, and this too must be reported as unreadable.
    const bool device = mknod(zero.constData(), S_IFCHR | 0600, makedev(1, 5)) == 0;
    // Opening a pipe for reading waits for a writer, reading the zero device never ends, and the
    // last file is ten bytes over the limit.
    const std::function<void()> plant[] = {
        [&] { ASSERT_EQ(mkfifo(path.constData(), 0600), 0); },
        [&] { ASSERT_EQ(symlink(device ? zero.constData() : "nowhere", path.constData()), 0); },
        [&] { put(QByteArray(SettingsFileLimit + 10, '7')); },
    };
    for (const auto &what : plant) {
        hv.reset();
        // Removes the previous plant. For a link this takes away the link and leaves the device it
        // points to.
        QFile::remove(file());
        calls.clear();
        what();
        struct stat planted { };
        // lstat looks at the link itself, where stat would follow it and fail on one that points
        // nowhere.
        ASSERT_EQ(lstat(path.constData(), &planted), 0);
        start(); // hangs, or eats memory, where the file is read as it comes
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_TRUE(calls[0].startsWith(QStringLiteral("error: Не удалось прочитать файл настроек"))) << calls[0].toStdString();
        EXPECT_EQ(current(), rgb(128, 0, 0));
        // Refused, it is never written over, at the end of the run either.
        hv->SetCurrentColor(rgb(1, 2, 3));
        hv->close();
        struct stat after { };
        ASSERT_EQ(lstat(path.constData(), &after), 0);
        // A file replaced by renaming gets another inode and one written in place another size, so
        // the three values together show that the plant was left alone.
        EXPECT_EQ(after.st_mode, planted.st_mode);
        EXPECT_EQ(after.st_ino, planted.st_ino);
        EXPECT_EQ(after.st_size, planted.st_size);
    }
    // The checks in the loop see only the link. A save that followed it and put a plain file in
    // the device's place would show here.
    if (device) {
        struct stat st { };
        ASSERT_EQ(lstat(zero.constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device was replaced";
    }
    SetDesktop(nullptr);
}

TEST_F(SettingsTest, AStoredPositionNearTheEndsOfIntCentresTheWindowAndIsWrittenBackWhereItIs)
{
    // The window's far edge must not be worked out in plain int: 2147483305 + 382 is 2147483687,
    // 40 past the largest int. The other two values are the ends of the range.
    for (const char *left : {"2147483305", "2147483647", "-2147483648"}) {
        hv.reset();
        QStringList lines = DesignFile({0, 0});
        lines[0] = left;
        lines[1] = "100";
        put(Bytes(lines));
        start();
        EXPECT_EQ(hv->pos(), centred()) << left;
        hv->close();
        EXPECT_EQ(writtenLines()[0], QString::number(centred().x())) << left;
    }
}

TEST_F(SettingsTest, AChangeIsSavedAMomentAfterTheLastInputWithoutClosing)
{
    EXPECT_FALSE(hv->SettingsSavePending()) << "nothing waits while nobody touches the program";
    commit(hv->RdEdit, "11");
    commit(hv->RdEdit, "12");
    commit(hv->RdEdit, "13");
    EXPECT_TRUE(hv->SettingsSavePending());
    EXPECT_FALSE(QFile::exists(file())) << "not at once: a burst of changes saves once";
    // Waits with events running, so that the delayed save can take place, and returns as soon as
    // the file exists. The ten seconds are an upper bound.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file()); }, 10000)) << "never saved";
    // Index 5 is the background's red. It holds the last of the three values, so the one save came
    // after the whole burst.
    EXPECT_EQ(writtenLines()[5], "13");
    EXPECT_FALSE(hv->SettingsSavePending()) << "and nothing waits afterwards";
}

TEST_F(SettingsTest, EveryRouteThatEndsTheRunWritesOnceUnlessSomethingChanged)
{
    hv->close();
    put("changed by someone else");
    // The file now differs from the window's settings and still must not be written. What counts
    // is whether the settings changed since the last save, not what the file holds.
    hv->SaveSettings(); // the end of the application after the window closed
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("changed by someone else")) << "the same settings are not written twice";
    f.close();
    hv->SetCurrentColor(rgb(1, 1, 1)); // e.g. after the session saved, the user went on
    hv->SaveSettings();
    EXPECT_EQ(writtenLines()[5], "1");
}

TEST_F(SettingsTest, AFailedWriteNamesThePathAndTheReasonAndKeepsNothingHalfWritten)
{
    QFile blocker(QDir(settingsFolder.path()).filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // No file can be created below a plain file, so this fails whatever rights the test runs with,
    // where a read-only folder would not stop root.
    const QString folder = blocker.fileName(); // a file where the settings' folder should be
    hv.reset();
    SetSettingsFolder(folder);
    // Capturing spans the start, the change and the close, so a message repeated at a later step
    // is counted too.
    testing::internal::CaptureStderr();
    start();
    hv->SetCurrentColor(rgb(1, 2, 3));
    hv->close();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(QDir(folder).filePath("HV.cnf").toStdString()), std::string::npos) << said;
    EXPECT_NE(said.find("не будут сохранены"), std::string::npos) << said;
    std::size_t lines = 0;
    // Counts the messages by their prefix. Searching on from `at + 1` steps past the last hit, so
    // the loop ends.
    for (std::size_t at = said.find("huvelo:"); at != std::string::npos; at = said.find("huvelo:", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << "said once: " << said;
    SetSettingsFolder(settingsFolder.path());
}

// What the file holds that the window cannot keep is told once, when the window is up,
// and nothing of it goes unannounced: a template cut at the line limit, text on the flag's
// line that is not a flag, settings that would no longer fit in the file.
TEST_F(SettingsTest, WhatTheFileHoldsThatCannotBeKeptIsToldOnce)
{
    std::vector<QString> calls;
    SetDesktop(std::make_unique<RecordingDesktop>(&calls));
    QStringList longTemplate = DesignFile({0, 0});
    // Index 73 is the flag's place; inserting there puts the template between the palette and the
    // flag.
    longTemplate.insert(73, QString(5000, u'x') + QStringLiteral("🎨"));
    QStringList handAdded = DesignFile({0, 0});
    // Appended after the flag, this text is now the last line and is read in the flag's place. The
    // message has to quote it, since it is not kept.
    handAdded << QStringLiteral("my own #hRhGhB");
    // Windows-1251 letters, one byte each, become two in UTF-8: read within the limit,
    // the same settings could not be written back.
    QByteArray growing;
    for (const QString &line : DesignFile({0, 0}).mid(0, 73))
        growing += line.toLatin1() + "\r\n";
    // These lines take 1100 x 4002 = 4,402,200 bytes as read, but 1100 x 8002 = 8,802,200 in
    // UTF-8.
    for (int i = 0; i < 1100; ++i)
        growing += QByteArray(4000, '\xE6') + "\r\n";
    growing += "false\r\n";
    ASSERT_LT(growing.size(), SettingsFileLimit);
    const struct {
        const char *what;
        QByteArray bytes;
        const char *told;
        bool written; // what the run writes at its end
    } cases[] = {
        {"a template over the line limit", Bytes(longTemplate), "укорочены", true},
        {"a template after the flag", Bytes(handAdded), "my own #hRhGhB", true},
        {"settings that grow past the file's limit", growing, "не уместятся", false},
    };
    for (const auto &c : cases) {
        calls.clear();
        startWith(c.bytes);
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(calls.size(), 1u) << c.what;
        EXPECT_TRUE(calls[0].contains(QString::fromUtf8(c.told))) << c.what << ": " << calls[0].toStdString();
        // Gives the run something to save. The explicit save and the close are then two chances to
        // tell the same thing again, and neither may.
        hv->SetCurrentColor(rgb(1, 2, 3));
        hv->SaveSettings();
        hv->close();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(calls.size(), 1u) << c.what << ": told again";
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // A run that writes must leave other bytes than it was given, if only for the changed
        // colour. One that may not write must leave the file as it was, byte for byte.
        EXPECT_EQ(f.readAll() == c.bytes, !c.written) << c.what;
    }
    SetDesktop(nullptr);
}

// A folder's name is shown as text, never as markup, and never reaches the terminal as
// control characters.
TEST_F(SettingsTest, FolderNamesInMessagesAreShownAsPlainEscapedText)
{
    // The name mixes markup, a terminal colour sequence and a line break. On Linux a file name may
    // hold any byte but a slash and zero.
    const QString strange = QDir(settingsFolder.path()).filePath(QStringLiteral("<h1>Call us\x1b[31m\nred"));
    QFile blocker(strange);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the settings' folder should be
    blocker.close();
    hv.reset();
    SetSettingsFolder(strange);
    std::vector<QString> calls;
    SetDesktop(std::make_unique<RecordingDesktop>(&calls));
    testing::internal::CaptureStderr();
    start();
    QCoreApplication::sendPostedEvents();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << "an escape sequence reached the terminal";
    // The doubled backslashes stand for a literal backslash: the escape character has to appear as
    // the text \x1b and the line break as \x0a.
    EXPECT_NE(said.find("\\x1b[31m\\x0ared"), std::string::npos) << said;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].contains(u'\x1b'));

    // The desktop's own message box takes it as plain text.
    SetDesktop(nullptr);
    bool plain = false;
    // Queued beforehand because ShowError blocks until its box is closed. The check runs inside
    // the box's own event loop, and accept() lets the call below return.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        plain = box->textFormat() == Qt::PlainText && box->text().contains(QStringLiteral("<h1>"));
        box->accept();
    });
    // mid(7) cuts off the seven characters of "error: " that the recorder put in front, leaving
    // the message as the window passed it.
    Desktop().ShowError(hv.get(), calls[0].mid(7));
    EXPECT_TRUE(plain);
    SetSettingsFolder(settingsFolder.path());
}

} // namespace
} // namespace hv
