/*
 * Checks what the copy buttons and menu items put on the clipboard: the text field, a bitmap of
 * the current colour, or a vector picture of it. Each test starts with known text on the clipboard
 * and a known colour, so a copy that did nothing or left old data behind shows. Format lists are
 * sorted before comparison because their order is not being tested. Picture data is decoded again
 * instead of being compared as raw bytes.
 */
#include "main_window_fixture.h"

#include "support/emf_reader.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace hv {
namespace {

class ClipboardTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The known text lets the empty-field test tell "left alone" from "cleared".
        QGuiApplication::clipboard()->setText("before");
        hv->SetCurrentColor(rgb(255, 128, 0));
    }
    static const QMimeData *clip() { return QGuiApplication::clipboard()->mimeData(); }
};

TEST_F(ClipboardTest, TextCopyTakesTheWholeFieldAndKeepsTheSelection)
{
    hv->ComboBox1->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so the
    // signal is sent by hand.
    emit hv->ComboBox1->activated(1);
    ASSERT_EQ(hv->Edit1->text(), "RGB(255,128,0)");
    // Position 4 follows "RGB(", so three characters select "255". A copy that took only the
    // selection would give that instead of the whole field.
    hv->Edit1->setSelection(4, 3);
    QTest::mouseClick(hv->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "RGB(255,128,0)");
    EXPECT_EQ(hv->Edit1->selectionStart(), 4);
    EXPECT_EQ(hv->Edit1->selectedText(), "255");
}

TEST_F(ClipboardTest, TextTypedByHandIsCopiedAsTypedAndTheCursorStays)
{
    hv->Edit1->setText("мой цвет");
    // A cursor in the middle shows whether the copy selected the text and failed to restore the
    // state.
    hv->Edit1->setCursorPosition(3);
    hv->N7->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "мой цвет");
    EXPECT_FALSE(hv->Edit1->hasSelectedText());
    EXPECT_EQ(hv->Edit1->cursorPosition(), 3);
}

TEST_F(ClipboardTest, EmptyTextLeavesTheClipboardAsItWas)
{
    hv->Edit1->clear();
    QTest::mouseClick(hv->SpeedButton2, Qt::LeftButton);
    // Copying an empty field must not replace what the user had copied earlier.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

TEST_F(ClipboardTest, BitmapIs20By20OfTheSliderColourInLosslessFormatsOnly)
{
    hv->ColorBox1->setCurrentIndex(hv->ColorBox1->findText("Button Face"));
    emit hv->ColorBox1->activated(hv->ColorBox1->currentIndex()); // a system colour: sliders read 15, 0, 0
    for (TColor colour : {rgb(15, 0, 0), rgb(255, 128, 0), rgb(1, 254, 127)}) {
        // The first round leaves the system colour current. Setting rgb(15, 0, 0) here would turn
        // it into an ordinary colour and lose the case being tested.
        if (colour != rgb(15, 0, 0))
            hv->SetCurrentColor(colour);
        QTest::mouseClick(hv->SpeedButton3, Qt::LeftButton);
        QStringList formats = clip()->formats();
        formats.sort();
        EXPECT_EQ(formats, (QStringList{"image/bmp", "image/png"}));
        for (const QString &format : formats) {
            const QImage image = QImage::fromData(clip()->data(format));
            ASSERT_EQ(image.size(), QSize(20, 20)) << format.toStdString();
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x)
                    ASSERT_EQ(image.pixelColor(x, y), QColor(redOf(colour), greenOf(colour), blueOf(colour)))
                        << format.toStdString() << " " << x << "," << y;
        }
    }
}

TEST_F(ClipboardTest, EachCopyMenuItemMakesItsOwnCopy)
{
    const std::pair<QAction *, QStringList> items[] = {
        {hv->N7, {"text/plain"}},
        {hv->N8, {"image/bmp", "image/png"}},
        {hv->N17, {"application/x-openoffice-emf;windows_formatname=\"Image EMF\"", "image/svg+xml", "image/x-emf"}},
    };
    for (const auto &[item, expected] : items) {
        // Starting from text each time means a picture item that copied nothing would still show
        // "text/plain" and fail.
        QGuiApplication::clipboard()->setText("before");
        item->trigger();
        QStringList formats = clip()->formats();
        formats.sort();
        EXPECT_EQ(formats, expected) << item->objectName().toStdString();
    }
}

TEST_F(ClipboardTest, VectorPictureOffersExactlyItsThreeTypesAndReplacesTheBitmap)
{
    // Puts the bitmap there first, so that its absence afterwards proves the replacement.
    hv->N8->trigger();
    ASSERT_TRUE(clip()->hasFormat("image/png"));
    QTest::mouseClick(hv->SpeedButton4, Qt::LeftButton);
    EXPECT_FALSE(clip()->hasFormat("image/png"));
    EXPECT_FALSE(clip()->hasText());
    QStringList formats = clip()->formats();
    formats.sort();
    EXPECT_EQ(formats,
              (QStringList{"application/x-openoffice-emf;windows_formatname=\"Image EMF\"", "image/svg+xml", "image/x-emf"}));
    const QByteArray emfBytes = clip()->data("image/x-emf");
    // The same EMF bytes are offered under two type names.
    EXPECT_EQ(clip()->data("application/x-openoffice-emf;windows_formatname=\"Image EMF\""), emfBytes);
    const auto emf = hvtest::ReadEmf(std::vector<std::uint8_t>(emfBytes.begin(), emfBytes.end()));
    ASSERT_TRUE(emf);
    // The right bound is inclusive: 20 pixels run from 0 to 19.
    EXPECT_EQ(emf->bounds[2], 19);
    EXPECT_GT(emf->frame[2], 0);
    bool rectangle = false;
    // Record type 43 is the rectangle; one anywhere in the list is enough here.
    for (const auto &r : emf->list)
        rectangle |= r.type == 43;
    EXPECT_TRUE(rectangle);
    EXPECT_TRUE(clip()->data("image/svg+xml").contains("fill=\"#FF8000\""));
}

} // namespace
} // namespace hv
