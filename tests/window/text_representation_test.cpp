/*
 * Drives the list of text templates in the main window, the modal editor that changes it, and the
 * field that shows the colour written out through the selected template. A test fills the list
 * through the editor or straight into the combo box, then checks the list, the selection and the
 * field. The field is rebuilt when the user picks a template or the colour changes; setting the
 * index from code or applying the editor leaves the old text standing until then.
 */
#include "main_window_fixture.h"

#include "output/template_editor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>

namespace hv {
namespace {

class TextRepresentationTest : public MainWindowTest {
protected:
    // Setting the index alone counts as a change from code and rebuilds nothing, so the signal of
    // a user's choice is emitted by hand.
    void pick(int index)
    {
        hv->ComboBox1->setCurrentIndex(index);
        emit hv->ComboBox1->activated(index);
    }

    QStringList templates() const { return hv->ComboBox1->items(); }

    // Opens the editor with the button and, once it shows, lets `edit` work on it.
    void runEditor(const std::function<void(TForm2 *)> &edit)
    {
        bool ran = false;
        // The click below returns only when the dialog has closed, so the work is queued first and
        // runs inside the dialog's event loop. `edit` must therefore close the dialog itself, or
        // the click never comes back. A failed ASSERT leaves only this lambda; `ran` then stays
        // false.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(Form2->isVisible());
            ran = true;
            edit(Form2);
        });
        QTest::mouseClick(hv->SpeedButton5, Qt::LeftButton);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(Form2->isVisible());
    }

    static void apply(TForm2 *f) { QTest::mouseClick(f->SpeedButton1, Qt::LeftButton); }
    static void cancel(TForm2 *f) { QTest::mouseClick(f->SpeedButton2, Qt::LeftButton); }
};

TEST_F(TextRepresentationTest, DesignTemplatesFollowTheColour)
{
    EXPECT_EQ(templates(), (QStringList{"#hRhGhB", "RGB(dR,dG,dB)", "0xhRhGhB"}));
    EXPECT_EQ(hv->Edit1->text(), "#800000");
    hv->SetCurrentColor(rgb(255, 128, 0));
    EXPECT_EQ(hv->Edit1->text(), "#FF8000");
    pick(1);
    EXPECT_EQ(hv->Edit1->text(), "RGB(255,128,0)");
    pick(2);
    EXPECT_EQ(hv->Edit1->text(), "0xFF8000");
    hv->ComboBox1->setCurrentIndex(0); // from code: no rebuild
    EXPECT_EQ(hv->Edit1->text(), "0xFF8000");
}

// A template with colour-space tokens, added with the editor, follows every colour change.
TEST_F(TextRepresentationTest, ColourSpaceTokensFollowTheColour)
{
    runEditor([](TForm2 *f) {
        f->Memo1->setPlainText("#hRhGhB\nRGB(dR,dG,dB)\n0xhRhGhB\n{name} {hsl-h} {hsl-s} {hsl-l} hR");
        apply(f);
    });
    pick(3);
    // Maroon is 128, 0, 0: lightness is (128 + 0) / 2 / 255 = 25.1 %, saturation is full, and the
    // plain hR writes 128 as 80.
    EXPECT_EQ(hv->Edit1->text(), "maroon 0 100 25.1 80");
    hv->SetCurrentColor(rgb(102, 51, 153));
    // The largest part is 153 and the smallest 51: lightness 204 / 2 / 255 = 40 %, saturation 102
    // / 204 = 50 %, hue 240 + 60 * 51 / 102 = 270. Red 102 is 66 in hex.
    EXPECT_EQ(hv->Edit1->text(), "rebeccapurple 270 50 40 66");
}

TEST_F(TextRepresentationTest, UncommittedFieldTextGoesInAsTyped)
{
    // The 7 is never committed, so the current colour stays maroon, yet the rebuild reads the red
    // part from the field.
    hv->RdEdit->setText("7");
    pick(1);
    EXPECT_EQ(hv->Edit1->text(), "RGB(7,0,0)");
    EXPECT_EQ(current(), rgb(128, 0, 0));
}

TEST_F(TextRepresentationTest, ApplyingUnchangedKeepsListAndSelection)
{
    pick(1);
    runEditor([](TForm2 *f) {
        EXPECT_EQ(f->Memo1->toPlainText(), "#hRhGhB\nRGB(dR,dG,dB)\n0xhRhGhB");
        apply(f);
    });
    EXPECT_EQ(templates(), (QStringList{"#hRhGhB", "RGB(dR,dG,dB)", "0xhRhGhB"}));
    EXPECT_EQ(hv->ComboBox1->currentIndex(), 1);
}

TEST_F(TextRepresentationTest, BlankLinesDropButLinesOfBlanksStay)
{
    runEditor([](TForm2 *f) {
        // Split at LF this gives five pieces, two of them empty: one between the doubled LF and
        // one after the last. Those two drop.
        f->Memo1->setPlainText("#hRhGhB\n\n  \ndR-dG-dB\n");
        apply(f);
    });
    EXPECT_EQ(templates(), (QStringList{"#hRhGhB", "  ", "dR-dG-dB"}));
}

TEST_F(TextRepresentationTest, DeletingTheSelectedLineSelectsWhatNowStandsThere)
{
    pick(1);
    runEditor([](TForm2 *f) {
        f->Memo1->setPlainText("#hRhGhB\n0xhRhGhB");
        apply(f);
    });
    // The selection keeps its number, not its template: 1 was the RGB line and is now the line
    // that followed it.
    EXPECT_EQ(hv->ComboBox1->currentIndex(), 1);
    EXPECT_EQ(hv->ComboBox1->currentText(), "0xhRhGhB");
    EXPECT_EQ(hv->Edit1->text(), "RGB(128,0,0)"); // kept until the next rebuild
    hv->SetCurrentColor(rgb(1, 2, 3));
    EXPECT_EQ(hv->Edit1->text(), "0x010203");

    pick(1);
    runEditor([](TForm2 *f) {
        f->Memo1->setPlainText("#hRhGhB");
        apply(f);
    });
    // A list of one has no index 1, so nothing is selected and the next rebuild empties the field.
    EXPECT_EQ(hv->ComboBox1->currentIndex(), -1);
    hv->SetCurrentColor(rgb(4, 5, 6));
    EXPECT_EQ(hv->Edit1->text(), "");
}

TEST_F(TextRepresentationTest, DeletingEverythingEmptiesTheList)
{
    runEditor([](TForm2 *f) {
        f->Memo1->clear();
        apply(f);
    });
    EXPECT_EQ(hv->ComboBox1->count(), 0);
    hv->SetCurrentColor(rgb(4, 5, 6));
    EXPECT_EQ(hv->Edit1->text(), "");
}

TEST_F(TextRepresentationTest, CancelLeavesTheListAndReopeningShowsTheList)
{
    runEditor([](TForm2 *f) {
        f->Memo1->setPlainText("something else");
        cancel(f);
    });
    EXPECT_EQ(templates(), (QStringList{"#hRhGhB", "RGB(dR,dG,dB)", "0xhRhGhB"}));
    runEditor([](TForm2 *f) {
        EXPECT_EQ(f->Memo1->toPlainText(), "#hRhGhB\nRGB(dR,dG,dB)\n0xhRhGhB");
        f->reject(); // the close box
    });
    EXPECT_EQ(hv->ComboBox1->currentIndex(), 0);
}

TEST_F(TextRepresentationTest, LongTemplatesComeBackWholeNotAsWrapped)
{
    // 180 characters ending in a blank, which must survive too.
    const QString longLine = QString("dR ").repeated(60);
    runEditor([&](TForm2 *f) {
        f->Memo1->setPlainText(longLine);
        apply(f);
    });
    EXPECT_EQ(templates(), QStringList{longLine});
}

TEST_F(TextRepresentationTest, TheFieldAndItsCopyHoldTheWholeExpansionOfAVeryLongTemplate)
{
    // The expansion is 40002 characters, more than the 32767 a QLineEdit takes by default.
    const QString tail = QStringLiteral("x").repeated(40000);
    hv->ComboBox1->addItem(QStringLiteral("hR") + tail);
    // The new template follows the three from the start, hence 3. The colour change after it does
    // the rebuild.
    hv->ComboBox1->setCurrentIndex(3);
    hv->SetCurrentColor(rgb(0xAB, 0, 0));
    const QString expected = QStringLiteral("AB") + tail;
    EXPECT_EQ(hv->Edit1->text().size(), expected.size());
    EXPECT_EQ(hv->Edit1->text(), expected);
    QTest::mouseClick(hv->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
}

TEST_F(TextRepresentationTest, TheEditorGivesTemplatesBackCharacterForCharacter)
{
    // Pasted: a no-break space, the line and paragraph separators, a tab and the text
    // document's own frame marks stay in their templates; LF, CR LF and a lone CR end lines.
    const QString kept = QStringLiteral("a\u00A0b\u2028c\u2029d\te\uFDD0f\uFDD1g\u000Bh\u0085i");
    runEditor([&](TForm2 *f) {
        // The clipboard takes ownership of the mime data, so it is not deleted here.
        auto *paste = new QMimeData;
        paste->setText(kept + "\nsecond\r\nthird\rfourth");
        QGuiApplication::clipboard()->setMimeData(paste);
        f->Memo1->selectAll();
        f->Memo1->paste();
        // After the paste the cursor stands at the end, so the typed text joins "fourth".
        QTest::keyClicks(f->Memo1, QStringLiteral("\u00A0typed\u00A0"));
        apply(f);
    });
    const QStringList expected = {kept, "second", "third", QStringLiteral("fourth\u00A0typed\u00A0")};
    EXPECT_EQ(templates(), expected);
    // Shown again and applied unchanged, nothing moves.
    runEditor([](TForm2 *f) { apply(f); });
    EXPECT_EQ(templates(), expected);
}

TEST_F(TextRepresentationTest, SelectionBeyond255ComesBackUnchanged)
{
    QStringList many;
    for (int i = 0; i < 300; ++i)
        many << QStringLiteral("t%1 hR").arg(i);
    hv->ComboBox1->clear();
    hv->ComboBox1->addItems(many);
    // 280 does not fit in a byte: cut to eight bits it would come back as 280 - 256 = 24.
    pick(280);
    runEditor(apply);
    EXPECT_EQ(hv->ComboBox1->currentIndex(), 280);
}

} // namespace
} // namespace hv
