/*
 * Follows the current colour through the views that show it: sliders, decimal and hexadecimal
 * fields, channel panels, the sample with its text, the complementary panel and the history strip.
 * SetCurrentColor is the central entry, while typed values, sliders, panels and menu items are
 * driven as a user would and must end in the same state. The radio buttons decide whether a change
 * goes to the sample's background or to its text. Colours pass through the channels one after
 * another, so one change can leave mixtures in the history, and many expected lists depend on that
 * order. Every test starts from maroon.
 */
#include "main_window_fixture.h"

#include "colour/contrast.h"
#include "controls/ui_support.h"
#include "graphics/system_colours.h"

#include <QAction>

namespace hv {
namespace {

constexpr TColor Maroon = rgb(128, 0, 0);
constexpr TColor Black = rgb(0, 0, 0);
constexpr TColor White = rgb(255, 255, 255);

using CurrentColourTest = MainWindowTest;

TEST_F(CurrentColourTest, StartsMaroonWithEveryViewShowingIt)
{
    EXPECT_EQ(current(), Maroon);
    EXPECT_EQ(hv->RdEdit->text(), "128");
    EXPECT_EQ(hv->GdEdit->text(), "0");
    EXPECT_EQ(hv->BdEdit->text(), "0");
    EXPECT_EQ(hv->RhEdit->text(), "80");
    EXPECT_EQ(hv->GhEdit->text(), "00");
    EXPECT_EQ(hv->BhEdit->text(), "00");
    EXPECT_EQ(hv->RPanel->color(), Maroon);
    EXPECT_EQ(hv->GPanel->color(), Black);
    EXPECT_EQ(hv->BPanel->color(), Black);
    EXPECT_EQ(hv->Panel4->color(), Maroon);
    EXPECT_EQ(hv->Panel4->fontColor(), White);
    EXPECT_EQ(hv->Panel4->caption(), QStringLiteral("Цвет текста"));
    EXPECT_TRUE(hv->RadioButton1->isChecked());
    EXPECT_TRUE(hv->RadioButton2->isEnabled());
    // The complement is 255 minus each channel: 255 - 128 = 127, and 255 for the two zeros.
    EXPECT_EQ(hv->Panel12->color(), rgb(127, 255, 255));
    EXPECT_EQ(HintOf(hv->Panel12), QStringLiteral("Дополнительный цвет ( r=127 g=255 b=255 )"));
    // Black was current before the first change, then maroon was reached.
    EXPECT_EQ(swatches(hv->Image2), (std::vector<TColor>{Maroon, Black}));
    EXPECT_TRUE(swatches(hv->Image1).empty());
}

struct TypedEntry {
    const char *name;
    bool hex;
    const char *text; // typed into the red field; green and blue keep 0
    // No value means the entry is refused and the colour stays maroon.
    std::optional<TColor> colour;
    const char *redDecimal; // what the red fields show afterwards
    const char *redHex;
};

class TypedEntryTest : public MainWindowTest, public ::testing::WithParamInterface<TypedEntry> { };

TEST_P(TypedEntryTest, EnterCommitsClampedValuesOrNothing)
{
    const TypedEntry &t = GetParam();
    const auto historyBefore = swatches(hv->Image2);
    commit(t.hex ? hv->RhEdit : hv->RdEdit, QString::fromUtf8(t.text));
    // A refused entry must leave the starting colour in place.
    EXPECT_EQ(current(), t.colour.value_or(Maroon));
    EXPECT_EQ(hv->RdEdit->text(), QString::fromUtf8(t.redDecimal));
    EXPECT_EQ(hv->RhEdit->text(), QString::fromUtf8(t.redHex));
    // Refused input leaves no trace in the history; accepted input puts the committed, clamped
    // colour at the front.
    if (!t.colour)
        EXPECT_EQ(swatches(hv->Image2), historyBefore);
    else
        EXPECT_EQ(swatches(hv->Image2).front(), *t.colour);
}

// Accepted rows rewrite both red fields: hexadecimal 1FF is 511, is cut to 255 and shows as "255"
// and "FF". Refused rows leave the typed text standing and the other field at 128 or 80. The
// function at the end turns each row's name into the test name, so names may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, TypedEntryTest,
                         ::testing::Values(TypedEntry{"decimal_300_clamps", false, "300", rgb(255, 0, 0), "255", "FF"},
                                           TypedEntry{"decimal_minus_5_clamps", false, "-5", rgb(0, 0, 0), "0", "00"},
                                           TypedEntry{"decimal_letters_ignored", false, "abc", std::nullopt, "abc", "80"},
                                           TypedEntry{"decimal_empty_ignored", false, "", std::nullopt, "", "80"},
                                           TypedEntry{"hex_7_padded", true, "7", rgb(7, 0, 0), "7", "07"},
                                           TypedEntry{"hex_lower_case", true, "ff", rgb(255, 0, 0), "255", "FF"},
                                           TypedEntry{"hex_1FF_clamps", true, "1FF", rgb(255, 0, 0), "255", "FF"},
                                           TypedEntry{"hex_empty_ignored", true, "", std::nullopt, "128", ""}),
                         [](const ::testing::TestParamInfo<TypedEntry> &i) { return std::string(i.param.name); });

TEST_F(CurrentColourTest, EachEntryReadsAllThreeChannelsFromItsOwnKindOfField)
{
    // Every field holds a different value, so a channel read from the wrong field shows.
    QLineEdit *hex[] = {hv->RhEdit, hv->GhEdit, hv->BhEdit};
    QLineEdit *dec[] = {hv->RdEdit, hv->GdEdit, hv->BdEdit};
    struct Case {
        bool enterInHex;
        const char *hexTexts[3];
        const char *decTexts[3];
        TColor expected;
    };
    const Case cases[] = {{true, {"12", "34", "56"}, {"1", "2", "3"}, rgb(0x12, 0x34, 0x56)},
                          {false, {"AA", "BB", "CC"}, {"7", "8", "9"}, rgb(7, 8, 9)}};
    for (const Case &c : cases) {
        // Committing from each field in turn shows that the result does not depend on which one
        // received Enter.
        for (int committed = 0; committed < 3; ++committed) {
            // Has to come before the fields are filled, since setting a colour rewrites them all.
            // It also makes a commit that did nothing visible as maroon.
            hv->SetCurrentColor(Maroon);
            for (int i = 0; i < 3; ++i) {
                hex[i]->setText(c.hexTexts[i]);
                dec[i]->setText(c.decTexts[i]);
            }
            QLineEdit *field = c.enterInHex ? hex[committed] : dec[committed];
            commit(field, field->text());
            EXPECT_EQ(current(), c.expected) << (c.enterInHex ? "hex" : "decimal") << " field " << committed;
        }
    }
}

TEST_F(CurrentColourTest, InvalidTextInOneFieldBlocksTheWholeEntry)
{
    // The green field keeps "x1" after this refused entry, and that blocks the valid 10 typed into
    // red next.
    commit(hv->GdEdit, "x1");
    commit(hv->RdEdit, "10");
    EXPECT_EQ(current(), Maroon);
    EXPECT_EQ(hv->RdEdit->text(), "10"); // kept until the next change rewrites it
    // Setting the same colour again is enough to replace the stale text in the fields.
    hv->SetCurrentColor(Maroon);
    EXPECT_EQ(hv->RdEdit->text(), "128");
    EXPECT_EQ(hv->GdEdit->text(), "0");
}

TEST_F(CurrentColourTest, OneChangeOfAllThreeChannelsRecordsTheMixturesInChannelOrder)
{
    hv->SetCurrentColor(Black);
    // setText alone commits nothing; the Enter in the blue field applies all three values at once.
    hv->RdEdit->setText("255");
    hv->GdEdit->setText("255");
    commit(hv->BdEdit, "255");
    EXPECT_EQ(current(), White);
    const auto h = swatches(hv->Image2);
    // Checked with ASSERT because the range begin() + 4 below would run past the end of a shorter
    // list.
    ASSERT_GE(h.size(), 4u);
    // Red, green and blue move in that order: black, (255,0,0), (255,255,0), white. The list reads
    // backwards, newest first.
    EXPECT_EQ(std::vector<TColor>(h.begin(), h.begin() + 4),
              (std::vector<TColor>{White, rgb(255, 255, 0), rgb(255, 0, 0), Black}));
    // The outer call's values win over what the nested calls wrote.
    EXPECT_EQ(hv->Panel4->color(), White);
    EXPECT_EQ(hv->Panel12->color(), Black);
    EXPECT_EQ(hv->BhEdit->text(), "FF");
}

TEST_F(CurrentColourTest, OnlyChangedChannelsPushMixtures)
{
    // From maroon this records (10,0,0), (10,20,0) and (10,20,30). The green change then adds one
    // entry, which leaves (10,20,0) at index 2.
    hv->SetCurrentColor(rgb(10, 20, 30));
    hv->SetCurrentColor(rgb(10, 99, 30)); // green only
    const auto h = swatches(hv->Image2);
    ASSERT_GE(h.size(), 3u);
    EXPECT_EQ(h[0], rgb(10, 99, 30));
    EXPECT_EQ(h[1], rgb(10, 20, 30));
    EXPECT_EQ(h[2], rgb(10, 20, 0)); // the mixtures of the change before
}

TEST_F(CurrentColourTest, SettingTheCurrentColourAgainPushesNothingButRefreshesViews)
{
    const auto before = swatches(hv->Image2);
    // Spoils two views on purpose, so that a call which skipped the refresh because the colour is
    // unchanged would be caught.
    hv->RdEdit->setText("typed");
    hv->Panel4->setColor(rgb(1, 1, 1));
    hv->SetCurrentColor(Maroon);
    EXPECT_EQ(swatches(hv->Image2), before);
    EXPECT_EQ(hv->RdEdit->text(), "128");
    EXPECT_EQ(hv->Panel4->color(), Maroon);
}

TEST_F(CurrentColourTest, ComplementaryColourAndItsHint)
{
    hv->SetCurrentColor(rgb(0, 128, 255));
    // 255 - 0, 255 - 128 and 255 - 255 give 255, 127 and 0.
    EXPECT_EQ(hv->Panel12->color(), rgb(255, 127, 0));
    EXPECT_EQ(HintOf(hv->Panel12), QStringLiteral("Дополнительный цвет ( r=255 g=127 b=0 )"));
    QTest::mouseClick(hv->Panel12, Qt::RightButton);
    EXPECT_EQ(current(), rgb(255, 127, 0));
}

TEST_F(CurrentColourTest, ChannelSwatchesPickTheirChannelWithTheLeftButtonOnly)
{
    hv->SetCurrentColor(rgb(10, 20, 30));
    // Neither of these buttons may pick; the colour is checked before the left click so a wrong
    // pick cannot hide behind it.
    QTest::mouseClick(hv->GPanel, Qt::RightButton);
    QTest::mouseClick(hv->GPanel, Qt::MiddleButton);
    EXPECT_EQ(current(), rgb(10, 20, 30));
    QTest::mouseClick(hv->GPanel, Qt::LeftButton);
    EXPECT_EQ(current(), rgb(0, 20, 0));
    // The previous pick set the other two channels to 0, so the full colour is needed again before
    // the next panel.
    hv->SetCurrentColor(rgb(10, 20, 30));
    QTest::mouseClick(hv->BPanel, Qt::LeftButton);
    EXPECT_EQ(current(), rgb(0, 0, 30));
    hv->SetCurrentColor(rgb(10, 20, 30));
    QTest::mouseClick(hv->RPanel, Qt::LeftButton);
    EXPECT_EQ(current(), rgb(10, 0, 0));
}

TEST_F(CurrentColourTest, GreyByChannelMenu)
{
    // Each item copies one channel into all three: red for N4, green for N5, blue for N6.
    const std::pair<QAction *, TColor> cases[] = {
        {hv->N4, rgb(10, 10, 10)}, {hv->N5, rgb(20, 20, 20)}, {hv->N6, rgb(30, 30, 30)}};
    for (const auto &[item, grey] : cases) {
        // Restores three different channels, since after a grey all items would give the same
        // result.
        hv->SetCurrentColor(rgb(10, 20, 30));
        item->trigger();
        EXPECT_EQ(current(), grey) << item->objectName().toStdString();
    }
}

TEST_F(CurrentColourTest, DraggingASliderRecordsEveryPosition)
{
    hv->SetCurrentColor(rgb(100, 0, 0));
    for (int i = 0; i < 3; ++i)
        hv->RTrackBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(current(), rgb(103, 0, 0));
    EXPECT_EQ(hv->RdEdit->text(), "103");
    const auto h = swatches(hv->Image2);
    // Each step is its own change, so the positions passed on the way are recorded too, not just
    // the last one.
    EXPECT_EQ(std::vector<TColor>(h.begin(), h.begin() + 4),
              (std::vector<TColor>{rgb(103, 0, 0), rgb(102, 0, 0), rgb(101, 0, 0), rgb(100, 0, 0)}));
}

TEST_F(CurrentColourTest, TextTargetTakesTheColourAndSwitchingTargetsMakesTheirColourCurrent)
{
    QTest::mouseClick(hv->RadioButton2, Qt::LeftButton);
    ASSERT_TRUE(hv->RadioButton2->isChecked());
    EXPECT_FALSE(hv->RadioButton1->isChecked());
    // Choosing a target loads its colour as the current one instead of painting the target with
    // the old colour.
    EXPECT_EQ(current(), White); // the sample's font colour
    hv->SetCurrentColor(rgb(0, 0, 200));
    EXPECT_EQ(hv->Panel4->fontColor(), rgb(0, 0, 200));
    // With the text as target, the background must keep its maroon.
    EXPECT_EQ(hv->Panel4->color(), Maroon);

    QTest::mouseClick(hv->RadioButton1, Qt::LeftButton);
    EXPECT_EQ(current(), Maroon);
    // Switching back reads the background again and must not carry it over into the text.
    EXPECT_EQ(hv->Panel4->fontColor(), rgb(0, 0, 200));
}

TEST_F(CurrentColourTest, HidingTheSampleTextLeavesOnlyTheBackgroundAsTarget)
{
    hv->RadioButton2->setChecked(true);
    hv->SetCurrentColor(rgb(0, 200, 0)); // text colour
    // The text target is active here on purpose: hiding the text has to move the target to the
    // background, since there is no text left to colour.
    QTest::mouseDClick(hv->Panel4, Qt::LeftButton);
    EXPECT_TRUE(hv->Panel4->caption().isEmpty());
    EXPECT_FALSE(hv->RadioButton2->isEnabled());
    EXPECT_TRUE(hv->RadioButton1->isChecked());
    // The current colour follows the forced switch, so the green chosen for the text is no longer
    // current.
    EXPECT_EQ(current(), Maroon);
    EXPECT_EQ(current(), hv->Panel4->color());

    hv->N10->trigger();
    EXPECT_EQ(hv->Panel4->caption(), QStringLiteral("Цвет текста"));
    EXPECT_TRUE(hv->RadioButton2->isEnabled());
    // Showing the text again enables its button but does not make it the target again.
    EXPECT_TRUE(hv->RadioButton1->isChecked());
}

TEST_F(CurrentColourTest, SystemColoursReachTheSampleUnconvertedAndTheOtherViewsAsBytes)
{
    hv->SetCurrentColor(clBtnFace);
    // The sample keeps the symbolic value, while the sliders and fields take its low bytes: 0x0F
    // as red, zero for green and blue.
    EXPECT_EQ(hv->Panel4->color(), clBtnFace);
    EXPECT_EQ(current(), rgb(0x0F, 0, 0));
    EXPECT_EQ(hv->RhEdit->text(), "0F");
}

// The sample's hint (and so the status line) tells how readable its text is on its
// background, following either colour at once; hidden text has no contrast to tell.
TEST_F(CurrentColourTest, TheSamplesHintGivesTheContrastOfItsTwoColours)
{
    // By the WCAG formula this is 1.05 / 0.0959, about 10.9498; the hint shows 10.94, so the ratio
    // is cut off rather than rounded up.
    EXPECT_EQ(HintOf(hv->Panel4), QStringLiteral("Пример цвета: контраст 10.94:1, текст AAA")); // white on maroon
    hv->SetCurrentColor(rgb(0x76, 0x76, 0x76));
    // 4.54 passes the limit of 4.5, which is AA for normal text and AAA for large text, but not
    // the 7 needed for AAA.
    EXPECT_EQ(HintOf(hv->Panel4), QStringLiteral("Пример цвета: контраст 4.54:1, текст AA, крупный AAA"));
    // From here the changes go to the text, while the grey 0x76 stays as the background.
    QTest::mouseClick(hv->RadioButton2, Qt::LeftButton);
    hv->SetCurrentColor(rgb(0xE0, 0xE0, 0xE0)); // the text now
    // 3.44 lies between 3 and 4.5, so only large text reaches AA.
    EXPECT_EQ(HintOf(hv->Panel4), QStringLiteral("Пример цвета: контраст 3.44:1, крупный текст AA"));
    hv->SetCurrentColor(rgb(0x80, 0x80, 0x80));
    EXPECT_EQ(HintOf(hv->Panel4), QStringLiteral("Пример цвета: контраст 1.15:1, ниже AA"));

    QTest::mouseDClick(hv->Panel4, Qt::LeftButton);
    EXPECT_EQ(HintOf(hv->Panel4), QStringLiteral("Пример использования цвета"));
    hv->N10->trigger();
    // The ratio comes back unchanged, because hiding the text left both colours of the sample as
    // they were.
    EXPECT_EQ(HintOf(hv->Panel4), QStringLiteral("Пример цвета: контраст 1.15:1, ниже AA"));
}

// A system colour counts as the colour the desktop draws, not as its index's bytes.
TEST_F(CurrentColourTest, TheSamplesContrastTakesASystemColourAsDrawn)
{
    hv->SetCurrentColor(clBtnFace); // a light face under white text, not the dark 0x00000F
    // The expected ratio is computed from the resolved colour, as the face colour can differ
    // between desktops.
    const double ratio = ContrastRatio(ColorToRGB(clBtnFace), White);
    // The wording expected below holds only under 3, so a desktop with a darker face stops the
    // test here.
    ASSERT_LT(ratio, 3);
    EXPECT_EQ(HintOf(hv->Panel4),
              QStringLiteral("Пример цвета: контраст %1, ниже AA").arg(QString::fromStdString(RatioText(ratio))));
}

} // namespace
} // namespace hv
