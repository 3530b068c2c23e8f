/*
 * Checks the main window as the shared fixture builds it: its size and frame, the place and parent
 * of its controls, the captions, the page switching and the fixed hints. LayoutTest is an alias of
 * MainWindowTest, so googletest sets up the fixture afresh for each test and page changes made in
 * one never reach the next. The table tests look controls up by object name, which makes those
 * names part of what is tested. The expected captions and hints are the Russian source texts, so
 * these tests need a run with no English catalogue installed.
 */
#include "main_window_fixture.h"

#include "controls/page_control.h"
#include "controls/ui_support.h"

#include <QComboBox>
#include <QApplication>
#include <QTabBar>

namespace hv {
namespace {

using LayoutTest = MainWindowTest;

// One row of the placement table. A row is checked against the live widget of that object name, so
// renaming a control means changing its row and the parent field of each row that stands inside
// it.
struct Placement {
    const char *name;
    const char *parent;
    // Relative to the parent, not to the window. Panel9 at (272, 32) inside Panel2, itself at (0,
    // 24), therefore stands at (272, 56) in the window. Negative corners are meant: Image8 starts
    // at -5 and is 392 wide in a 382 wide window, so it reaches past both sides and Qt clips it
    // there.
    QRect geometry;
};

// The size is that of the client area, which with no frame is the whole window; the title strip is
// made of ordinary child controls.
TEST_F(LayoutTest, WindowIsBorderless382By497)
{
    EXPECT_EQ(hv->size(), QSize(382, 497));
    // Tests one bit only, so other window flags may be set beside it.
    EXPECT_TRUE(hv->windowFlags() & Qt::FramelessWindowHint);
    // The leading space belongs to the title; a trimmed one fails.
    EXPECT_EQ(hv->windowTitle(), QStringLiteral(" Huvelo"));
    EXPECT_EQ(hv->palette().color(QPalette::Window), QColor(225, 225, 255));
}

// Compares exact pixels, so it holds only where the layout is not scaled. The parent is checked
// along with the rectangle because the same numbers under another parent would be another place on
// screen.
TEST_F(LayoutTest, ControlsStandAtTheirPlaces)
{
    // Every control of the layout, as the window's description places it.
    const Placement table[] = {
        // Title strip.
        {"Bevel1", "HV", {0, 0, 382, 23}},
        {"Image8", "HV", {-5, -5, 392, 33}},
        {"Image9", "HV", {-5, -5, 44, 33}},
        {"Panel29", "HV", {9, 3, 16, 16}},
        {"Image7", "Panel29", {0, 0, 16, 16}},
        {"Panel33", "HV", {303, 4, 14, 14}},
        {"Image13", "Panel33", {-5, -5, 24, 24}},
        {"Panel31", "HV", {322, 4, 14, 14}},
        {"Image11", "Panel31", {-5, -5, 24, 24}},
        {"Panel32", "HV", {341, 4, 14, 14}},
        {"Image12", "Panel32", {-5, -5, 24, 24}},
        {"Panel30", "HV", {360, 4, 14, 14}},
        {"Image10", "Panel30", {-5, -5, 24, 24}},
        // Pages.
        {"Panel2", "HV", {0, 24, 382, 473}},
        {"PageControl1", "Panel2", {4, 8, 373, 166}},
        {"aPalImage1", "TabSheet1", {2, 6, 256, 128}},
        {"aPalImage2", "TabSheet2", {2, 6, 128, 128}},
        {"cPalImage2", "TabSheet2", {137, 6, 120, 128}},
        {"ColorBox1", "TabSheet3", {8, 8, 249, 22}},
        {"Panel13", "TabSheet3", {9, 33, 59, 22}},
        {"Panel14", "TabSheet3", {72, 34, 59, 22}},
        {"Panel15", "TabSheet3", {135, 34, 59, 22}},
        {"Panel16", "TabSheet3", {198, 34, 59, 22}},
        {"Panel17", "TabSheet3", {9, 59, 59, 22}},
        {"Panel18", "TabSheet3", {72, 60, 59, 22}},
        {"Panel19", "TabSheet3", {135, 60, 59, 22}},
        {"Panel20", "TabSheet3", {198, 60, 59, 22}},
        {"Panel21", "TabSheet3", {9, 85, 59, 22}},
        {"Panel22", "TabSheet3", {72, 86, 59, 22}},
        {"Panel23", "TabSheet3", {135, 86, 59, 22}},
        {"Panel24", "TabSheet3", {198, 86, 59, 22}},
        {"Panel25", "TabSheet3", {9, 112, 59, 22}},
        {"Panel26", "TabSheet3", {72, 112, 59, 22}},
        {"Panel27", "TabSheet3", {135, 112, 59, 22}},
        {"Panel28", "TabSheet3", {198, 112, 59, 22}},
        {"Memo4", "TabSheet4", {56, 8, 185, 129}},
        {"Panel10", "TabSheet4", {2, 6, 260, 128}},
        {"aPalImage4", "Panel10", {3, 4, 252, 120}},
        {"Label7", "TabSheet5", {64, 48, 129, 16}},
        {"Label8", "TabSheet5", {64, 64, 55, 16}},
        {"Panel9", "Panel2", {272, 32, 98, 138}},
        {"bPalImage2", "Panel9", {1, 6, 64, 128}},
        {"Image6", "Panel9", {69, 6, 12, 128}},
        {"cPalImage1", "Panel9", {85, 6, 12, 128}},
        // Channels.
        {"Panel5", "Panel2", {4, 173, 373, 81}},
        {"RPanel", "Panel5", {10, 11, 20, 20}},
        {"GPanel", "Panel5", {10, 32, 20, 20}},
        {"BPanel", "Panel5", {10, 53, 20, 20}},
        {"RTrackBar", "Panel5", {40, 16, 257, 20}},
        {"GTrackBar", "Panel5", {40, 36, 257, 20}},
        {"BTrackBar", "Panel5", {40, 56, 258, 20}},
        {"RdEdit", "Panel5", {296, 6, 33, 21}},
        {"GdEdit", "Panel5", {296, 30, 33, 21}},
        {"BdEdit", "Panel5", {296, 54, 33, 21}},
        {"RhEdit", "Panel5", {328, 6, 33, 21}},
        {"GhEdit", "Panel5", {328, 30, 33, 21}},
        {"BhEdit", "Panel5", {328, 54, 33, 21}},
        // Strips.
        {"Panel6", "Panel2", {4, 253, 373, 52}},
        {"Image1", "Panel6", {40, 7, 254, 17}},
        {"Image2", "Panel6", {40, 29, 254, 17}},
        {"SpeedButton1", "Panel6", {301, 7, 20, 17}},
        {"Panel12", "Panel6", {301, 29, 20, 17}},
        {"Panel11", "Panel6", {326, 7, 39, 40}},
        {"Image5", "Panel11", {7, 7, 25, 25}},
        // Templates and copies.
        {"Panel7", "Panel2", {4, 304, 373, 57}},
        {"ComboBox1", "Panel7", {16, 24, 169, 21}},
        {"SpeedButton5", "Panel7", {165, 4, 20, 17}},
        {"Edit1", "Panel7", {192, 24, 169, 21}},
        {"SpeedButton2", "Panel7", {293, 4, 20, 17}},
        {"SpeedButton3", "Panel7", {317, 4, 20, 17}},
        {"SpeedButton4", "Panel7", {341, 4, 20, 17}},
        // Sample, line buffer, status row.
        {"Panel3", "Panel2", {4, 360, 373, 81}},
        {"Panel4", "Panel3", {10, 8, 353, 65}},
        {"Memo1", "Panel2", {56, 64, 137, 57}},
        {"Panel1", "Panel2", {4, 443, 373, 24}},
        {"StatusBar1", "Panel1", {2, 2, 316, 19}},
        {"CheckBox1", "Panel1", {320, 4, 30, 17}},
        {"Panel8", "Panel1", {352, 4, 17, 17}},
        {"Image3", "Panel8", {1, 1, 16, 16}},
    };
    for (const Placement &p : table) {
        // findChild searches the whole tree below the window, so nested controls are found without
        // naming the path to them.
        const auto *w = hv->findChild<QWidget *>(QLatin1String(p.name));
        // An assertion, not an expectation: the lines below dereference the pointer. A missing
        // control ends the test here, while a wrong parent or rectangle is reported and the loop
        // goes on to the next row.
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(w->parentWidget()->objectName(), QLatin1String(p.parent)) << p.name;
        EXPECT_EQ(w->geometry(), p.geometry) << p.name;
    }
}

// Width and height are left out because they follow the font and the caption, which differ between
// systems.
TEST_F(LayoutTest, CaptionedControlsStandAtTheirCorners)
{
    // Sized by their captions; only the corners are given.
    const std::tuple<const char *, const char *, QPoint, const char *> table[] = {
        {"RadioButton1", "Panel5", {136, 2}, "Фон"},   {"RadioButton2", "Panel5", {192, 2}, "Текст"},
        {"LabelR", "Panel5", {32, 16}, "R"},           {"LabelG", "Panel5", {32, 36}, "G"},
        {"LabelB", "Panel5", {32, 56}, "B"},           {"LabelPalette", "Panel6", {6, 8}, "Пал.:"},
        {"LabelHistory", "Panel6", {6, 33}, "Пред.:"}, {"LabelTemplate", "Panel7", {16, 8}, "Шаблон:"},
    };
    for (const auto &[name, parent, corner, caption] : table) {
        const auto *w = hv->findChild<QWidget *>(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->parentWidget()->objectName(), QLatin1String(parent)) << name;
        // pos() is the corner relative to the parent, as in the placement table.
        EXPECT_EQ(w->pos(), corner) << name;
        // Read through Qt's property system so that one line serves both radio buttons and labels,
        // which share no class with a text() method. A widget without such a property yields an
        // empty string and fails the comparison.
        const QString text = w->property("text").toString();
        EXPECT_EQ(text, QString::fromUtf8(caption)) << name;
    }
}

// Qt paints siblings in the order of the parent's child list, later ones on top, so a higher index
// for Panel9 means it covers the page control. The shared top row is 24 + 32 + 6 = 62 for
// bPalImage2; aPalImage1 gets there from 24 + 8 + 6 only if its page starts 24 pixels down inside
// PageControl1. Moving either panel or changing the tab height breaks that match.
TEST_F(LayoutTest, PagesAndTheirContent)
{
    // Stops the test on a wrong count, since the loop below uses the indices 0 to 4 without
    // checking them again.
    ASSERT_EQ(hv->PageControl1->pageCount(), 5);
    const char *captions[] = {"Оттенки", "Перетекание", "Базис", "HTML", "Win"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(hv->PageControl1->tabBar()->tabText(i), QString::fromUtf8(captions[i]));
        EXPECT_FALSE(hv->PageControl1->tabBar()->tabIcon(i).isNull()) << i;
    }
    EXPECT_EQ(hv->PageControl1->activePageIndex(), 0);
    // The right-hand palettes lie over the page control, on every page.
    EXPECT_GT(hv->Panel2->children().indexOf(hv->Panel9), hv->Panel2->children().indexOf(hv->PageControl1));
    // The first page's palette and the refinement palette share their top row on screen.
    EXPECT_EQ(hv->aPalImage1->mapTo(hv.get(), QPoint(0, 0)).y(), hv->bPalImage2->mapTo(hv.get(), QPoint(0, 0)).y());
}

// Handlers of changed may rely on it meaning a choice by the user. Page 3 is set silently, then a
// click on tab 1 must raise the signal exactly once.
TEST_F(LayoutTest, SettingThePageFromCodeRaisesNoChangeButTheUserDoes)
{
    int changes = 0;
    QObject::connect(hv->PageControl1, &PageControl::changed, [&] { ++changes; });
    hv->PageControl1->setActivePageIndex(3);
    EXPECT_EQ(hv->PageControl1->activePageIndex(), 3);
    EXPECT_EQ(changes, 0);
    QTabBar *tabs = hv->PageControl1->tabBar();
    // Goes through real mouse events at the tab's centre, the same path a user's click takes.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(hv->PageControl1->activePageIndex(), 1);
    EXPECT_EQ(changes, 1);
}

// Both a too large and a negative index clear the page. Each round sets page 2, clears it and
// clicks tab 2, which must count as a change although the tab bar's own current tab never moved.
TEST_F(LayoutTest, AnIndexOutsideThePagesShowsNoneUntilTheUserPicksOne)
{
    int changes = 0;
    QObject::connect(hv->PageControl1, &PageControl::changed, [&] { ++changes; });
    QTabBar *tabs = hv->PageControl1->tabBar();
    for (int index : {7, -1}) {
        // Silent, as it comes from code. It leaves tab 2 as the tab bar's current one, the case
        // the click below depends on.
        hv->PageControl1->setActivePageIndex(2);
        hv->PageControl1->setActivePageIndex(index);
        // The getter reports -1 for 7 as well, not the number that was passed in.
        EXPECT_EQ(hv->PageControl1->activePageIndex(), -1) << index;
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(hv->PageControl1->page(i)->isVisible()) << index << ", page " << i;
        // The tab Qt still counts as current brings its page back, as a change.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        EXPECT_EQ(hv->PageControl1->activePageIndex(), 2) << index;
        // Also gives the hidden checks above their meaning: isVisible() is false for every page of
        // a window that is not shown, so one page has to be seen as visible.
        EXPECT_TRUE(hv->PageControl1->page(2)->isVisible()) << index;
    }
    // One change for each of the two clicks; the four calls from code added none.
    EXPECT_EQ(changes, 2);
    // Ctrl+Tab from no page goes to the first.
    hv->PageControl1->setActivePageIndex(7);
    QApplication::setActiveWindow(hv.get()); // shortcuts go to the active window
    // The key goes to an edit in Panel5, outside the page control, so the shortcut has to work
    // from elsewhere in the window. Stepping on from -1 gives page 0, and it counts as the user's
    // change, the third.
    QTest::keyClick(hv->RdEdit, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(hv->PageControl1->activePageIndex(), 0);
    EXPECT_EQ(changes, 3);
}

// An empty string in the table asserts that the control has no hint of its own. Panel4's hint is
// computed from the starting colours: white on (128, 0, 0) has a contrast of about 10.9498,
// expected as 10.94, so the decimals are cut and not rounded. The complementary colour at the end
// is 255 minus each channel, (127, 255, 255). Both values need the colour to be still the one the
// window starts with.
TEST_F(LayoutTest, EveryControlCarriesItsFixedHint)
{
    // Every hinted control, and enclosing panels that carry none.
    const std::pair<const char *, const char *> hints[] = {
        {"aPalImage1", "Палитра градации оттенков"},
        {"aPalImage2", "Круговая палитра "},
        {"cPalImage2", "Палитра перетекания"},
        {"aPalImage4", "Цвета для экранного дизайна"},
        {"bPalImage2", "Палитра уточнения значения"},
        {"cPalImage1", "Палитра градаций серого"},
        {"Image6", "Насыщенность цвета"},
        {"Image1", "Пользовательская палитра"},
        {"Image2", "Палитра предыдущих и смежных цветов"},
        {"ColorBox1", "Базисные и системные цвета"},
        {"RPanel", "Красная компонента в базисе RGB"},
        {"RTrackBar", "Красная компонента в базисе RGB"},
        {"GPanel", "Зелёная компонента в базисе RGB"},
        {"GTrackBar", "Зелёная компонента в базисе RGB"},
        {"BPanel", "Синяя компонента в базисе RGB"},
        {"BTrackBar", "Синяя компонента в базисе RGB"},
        {"RadioButton1", "Цвет применять к фону примера"},
        {"RadioButton2", "Цвет применять к тексту примера"},
        {"Panel4", "Пример цвета: контраст 10.94:1, текст AAA"}, // white text on maroon
        {"SpeedButton1", "Занести текущий цвет в палитру"},
        {"Panel11", "Выбор экранного цвета (лупа: Ctrl+P)"},
        {"Image5", "Выбор экранного цвета (лупа: Ctrl+P)"},
        {"SpeedButton5", "Редактор шаблоны"},
        {"ComboBox1", "Шаблон текстового представления"},
        {"Edit1", "Текстовое представление"},
        {"SpeedButton2", "Скопировать текстовое представление"},
        {"SpeedButton3", "Скопировать растровый экземпляр"},
        {"SpeedButton4", "Скопировать векторный экземпляр"},
        {"Image3", "О программе"},
        {"CheckBox1", "Включение/отключение подсказки"},
        {"StatusBar1", "Строка подсказки"},
        {"Image10", "Закрыть"},
        {"Image11", "Свернуть"},
        {"Image12", "Уменьшить"},
        {"Image13", "Включение/отключение режима \"поверх всех\""},
        {"Panel2", ""},
        {"PageControl1", ""},
        {"Panel5", ""},
        {"Panel6", ""},
        {"Panel7", ""},
        {"Panel1", ""},
        {"RdEdit", ""},
        {"GhEdit", ""},
        {"Panel13", ""},
    };
    for (const auto &[name, hint] : hints) {
        const auto *w = hv->findChild<QWidget *>(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(HintOf(w), QString::fromUtf8(hint)) << name;
        // A text in Qt's own toolTip property would make Qt pop up a tip by itself, beside the
        // program's way of showing hints.
        EXPECT_TRUE(w->toolTip().isEmpty()) << name;
    }
    // The complementary swatch's hint carries the colour from the start.
    EXPECT_EQ(HintOf(hv->Panel12), QStringLiteral("Дополнительный цвет ( r=127 g=255 b=255 )"));
}

} // namespace
} // namespace hv
