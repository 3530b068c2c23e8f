/*
 * Builds a fixed-size dialog with an emblem, a few lines of text, two links and an OK button. The
 * constructor sets just the title, the size, the object name and the global Form5; buildContent
 * makes the controls later and connects their clicks to the handlers below. The links pass a URL
 * to Desktop(), and OK accepts the dialog.
 */
#include "about_box.h"

#include "contacts.h"
#include "pictures.h"
#include "controls/controls.h"
#include "desktop/desktop_services.h"
#include "controls/picture_control.h"
#include "controls/qt_colours.h"
#include "controls/ui_support.h"

#include <QLabel>
#include <QUrl>

namespace hv {

TForm5 *Form5 = nullptr;

namespace {

LinkLabel *PlaceLink(QWidget *parent, const char *name, QPoint at, const char *caption)
{
    QFont font = PlatformFont(QStringLiteral("MS Sans Serif"), -11);
    font.setUnderline(true);
    auto *link = new LinkLabel(QString::fromLatin1(caption), toQColor(0x00FF5555), parent);
    link->setObjectName(QLatin1String(name));
    link->setFont(font);
    link->move(at);
    // Sized after the font is set, because the fitting size depends on both text and font; the
    // position stays as moved.
    link->adjustSize();
    return link;
}

} // namespace

TForm5::TForm5(QWidget *parent) : ToolDialog(tr("О программе Huvelo"), QSize(305, 185), parent)
{
    setObjectName("Form5");
    // The latest box built takes over the global pointer, even if an earlier one still exists.
    Form5 = this;
    CentreOnOwner();
}

void TForm5::buildContent()
{
    const ScaledPicture emblem = Picture("emblem");
    // The control takes its size from the picture, so a redrawn emblem of another size needs no
    // change here.
    Image1 = Place<PictureControl>(this, "Image1", {QPoint(8, 8), emblem.size()}, emblem);
    Label1 = PlaceLabel(this, "Label1", {184, 8}, QStringLiteral("Huvelo"), PlatformFont(QStringLiteral("Tahoma"), -19, true));
    Label2 = PlaceLabel(this, "Label2", {184, 32}, tr("версия 3.1"), font());
    Label3 = PlaceLabel(this, "Label3", {184, 56}, QStringLiteral("© 2026 Huvelo"),
                        PlatformFont(QStringLiteral("MS Sans Serif"), -13));
    Label4 = PlaceLabel(this, "Label4", {184, 80}, tr("бесплатный продукт"), font());
    Label6 = PlaceLink(this, "Label6", {184, 104}, WebHost);
    Label5 = PlaceLink(this, "Label5", {184, 120}, MailAddress);

    SpeedButton1 = Place<SpeedButton>(this, "SpeedButton1", {208, 152, 73, 25});
    SpeedButton1->setText(QStringLiteral("  OK  "));
    SpeedButton1->setFont(PlatformFont(QStringLiteral("MS Sans Serif"), -11, true));
    SpeedButton1->setGlyph(Picture("glyph_apply"));

    connect(Label6, &LinkLabel::clicked, this, &TForm5::Label6Click);
    connect(Label5, &LinkLabel::clicked, this, &TForm5::Label5Click);
    connect(SpeedButton1, &SpeedButton::clicked, this, &TForm5::SpeedButton1Click);
}

TForm5::~TForm5()
{
    // A newer box may have replaced this one in Form5, and its pointer must then survive.
    if (Form5 == this)
        Form5 = nullptr;
}

// The label shows the bare host; the scheme and the www prefix are added here.
void TForm5::Label6Click() { Desktop().OpenUrl(QUrl(QStringLiteral("http://www.") + QLatin1String(WebHost))); }

void TForm5::Label5Click() { Desktop().OpenUrl(QUrl(QStringLiteral("mailto:") + QLatin1String(MailAddress))); }

void TForm5::SpeedButton1Click() { accept(); }

} // namespace hv
