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
        QGuiApplication::clipboard()->setText("before");
        hv->SetCurrentColor(rgb(255, 128, 0));
    }
    static const QMimeData *clip() { return QGuiApplication::clipboard()->mimeData(); }
};

TEST_F(ClipboardTest, TextCopyTakesTheWholeFieldAndKeepsTheSelection)
{
    hv->ComboBox1->setCurrentIndex(1);
    emit hv->ComboBox1->activated(1);
    ASSERT_EQ(hv->Edit1->text(), "RGB(255,128,0)");
    hv->Edit1->setSelection(4, 3);
    QTest::mouseClick(hv->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "RGB(255,128,0)");
    EXPECT_EQ(hv->Edit1->selectionStart(), 4);
    EXPECT_EQ(hv->Edit1->selectedText(), "255");
}

TEST_F(ClipboardTest, TextTypedByHandIsCopiedAsTypedAndTheCursorStays)
{
    hv->Edit1->setText("мой цвет");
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
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

TEST_F(ClipboardTest, BitmapIs20By20OfTheSliderColour)
{
    hv->ColorBox1->setCurrentIndex(hv->ColorBox1->findText("Button Face"));
    emit hv->ColorBox1->activated(hv->ColorBox1->currentIndex()); // a system colour: sliders read 15, 0, 0
    QTest::mouseClick(hv->SpeedButton3, Qt::LeftButton);
    const QImage image = qvariant_cast<QImage>(clip()->imageData());
    ASSERT_EQ(image.size(), QSize(20, 20));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(image.pixelColor(x, y), QColor(15, 0, 0)) << x << "," << y;
}

TEST_F(ClipboardTest, VectorPictureOffersExactlyItsFourTypesAndReplacesTheBitmap)
{
    hv->N8->trigger();
    ASSERT_TRUE(clip()->hasImage());
    QTest::mouseClick(hv->SpeedButton4, Qt::LeftButton);
    EXPECT_FALSE(clip()->hasImage());
    EXPECT_FALSE(clip()->hasText());
    QStringList formats = clip()->formats();
    formats.sort();
    EXPECT_EQ(formats, (QStringList{"application/x-openoffice-emf;windows_formatname=\"Image EMF\"", "image/svg+xml",
                                    "image/svg+xml;windows_formatname=\"image/svg+xml\"", "image/x-emf"}));
    const QByteArray emfBytes = clip()->data("image/x-emf");
    EXPECT_EQ(clip()->data("application/x-openoffice-emf;windows_formatname=\"Image EMF\""), emfBytes);
    const auto emf = hvtest::ReadEmf(std::vector<std::uint8_t>(emfBytes.begin(), emfBytes.end()));
    ASSERT_TRUE(emf);
    EXPECT_EQ(emf->bounds[2], 19);
    EXPECT_GT(emf->frame[2], 0);
    bool rectangle = false;
    for (const auto &r : emf->list)
        rectangle |= r.type == 43;
    EXPECT_TRUE(rectangle);
    EXPECT_TRUE(clip()->data("image/svg+xml").contains("fill=\"#FF8000\""));
}

} // namespace
} // namespace hv
