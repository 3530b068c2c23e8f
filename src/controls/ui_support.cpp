#include "controls/ui_support.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QMenu>
#include <QWidget>

namespace hv {

namespace {

constexpr const char *HintProperty = "hvHint";

// The top-left corner that puts a window of this size in the middle of a screen.
QPoint Centred(QSize size, QRect screen)
{
    return {screen.left() + (screen.width() - size.width()) / 2, screen.top() + (screen.height() - size.height()) / 2};
}

// Puts the window's own area (not a frame the window manager gave it) in the middle of a
// screen: once the frame is known a move places the frame, before it the window itself, and
// either way the window comes up in the same place on every monitor.
void MoveCentred(QWidget *window, QRect screen)
{
    const QPoint frame = window->geometry().topLeft() - window->frameGeometry().topLeft();
    window->move(Centred(window->size(), screen) - frame);
}

} // namespace

void SetHint(QWidget *control, const QString &hint) { control->setProperty(HintProperty, hint); }

QString HintOf(const QWidget *control) { return control->property(HintProperty).toString(); }

void AttachPopupMenu(QWidget *control, QMenu *menu)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menu,
                     [control, menu](const QPoint &pos) { menu->popup(control->mapToGlobal(pos)); });
}

QLabel *PlaceLabel(QWidget *parent, const char *name, QPoint at, const QString &caption, const QFont &font)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->move(at);
    label->adjustSize();
    return label;
}

void CentreOnPrimaryScreen(QWidget *window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        MoveCentred(window, screen->geometry());
}

const QScreen *ScreenOf(const QWidget *window)
{
    // The monitor under the window's middle; the one Qt last put it on when no monitor
    // is there (between two of different heights).
    if (const QScreen *under = QGuiApplication::screenAt(window->frameGeometry().center()))
        return under;
    return window->screen();
}

void CentreOnScreenOf(QWidget *window, const QWidget *anchor)
{
    if (const QScreen *screen = ScreenOf(anchor))
        MoveCentred(window, screen->geometry());
    else
        CentreOnPrimaryScreen(window);
}

QPoint ReachablePosition(QPoint wanted, QSize size, const QList<QRect> &screens, QRect primary)
{
    // In 64 bits: a stored position near the ends of int must not wrap into a screen.
    using Wide = long long;
    constexpr Wide StripHeight = 23, MinWidth = 32, MinHeight = 8;
    const Wide left = wanted.x(), top = wanted.y();
    const Wide right = left + size.width(), bottom = top + std::min<Wide>(size.height(), StripHeight);
    for (const QRect &screen : screens) {
        const Wide seenWidth = std::min<Wide>(right, Wide(screen.x()) + screen.width()) - std::max<Wide>(left, screen.x());
        const Wide seenHeight = std::min<Wide>(bottom, Wide(screen.y()) + screen.height()) - std::max<Wide>(top, screen.y());
        if (seenWidth >= MinWidth && seenHeight >= MinHeight)
            return wanted;
    }
    return Centred(size, primary);
}

void MoveWithinReach(QWidget *window, QPoint wanted)
{
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->geometry();
    const QScreen *primary = QGuiApplication::primaryScreen();
    window->move(primary ? ReachablePosition(wanted, window->size(), screens, primary->geometry()) : wanted);
}

QFont PlatformFont(const QString &family, int height, bool bold)
{
    // Both old bitmap sans faces map to a metric-compatible sans with Cyrillic glyphs.
    static const QString sans = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char *candidate : {"Liberation Sans", "DejaVu Sans"})
            if (installed.contains(QString::fromLatin1(candidate)))
                return QString::fromLatin1(candidate);
        return QString();
    }();
    QFont f;
    if (family == QLatin1String("MS Sans Serif") || family == QLatin1String("Tahoma"))
        f.setFamily(sans);
    else
        f.setFamily(family);
    f.setPixelSize(height < 0 ? -height : height);
    f.setBold(bold);
    return f;
}

} // namespace hv
