/*
 * Couples a tab bar to a stack of pages and keeps a separate "no page" state, because the tab bar
 * still has a current tab while the pages are hidden. Clicks, shortcuts and calls from code mostly
 * meet in the currentChanged handler, which switches the stack, leaves the no-page state and emits
 * changed() unless settingFromCode_ is set. The tab bar is silent when its current tab is chosen
 * again, so each path that can do that ends the no-page state itself.
 */
#include "controls/page_control.h"

#include "controls/device_box.h"
#include "controls/qt_colours.h"
#include "graphics/system_colours.h"

#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>

namespace hv {

namespace {
constexpr int TabHeight = 21;
constexpr int PageLeft = 4;
constexpr int PageTop = 24;

// Compact tabs, so that all five fit across the control: the chosen one a little taller
// and lighter; with no page shown, none stands out.
class PageTabs : public QTabBar {
public:
    explicit PageTabs(QWidget *parent) : QTabBar(parent) { }
    bool noPage = false;

protected:
    // The text starts 22 pixels into the tab (4 of margin, 18 for the icon and its gap) and its
    // box ends 2 before the right edge, so 35 leaves 11 pixels to spare.
    QSize tabSizeHint(int index) const override { return {fontMetrics().horizontalAdvance(tabText(index)) + 35, TabHeight}; }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int chosen = noPage ? -1 : currentIndex();
        for (int i = 0; i < count(); ++i)
            if (i != chosen)
                paintTab(p, i, false);
        // Painted last, so that its outline, which reaches a pixel further right than the others,
        // lies over the next tab.
        if (chosen >= 0)
            paintTab(p, chosen, true);
    }

private:
    void paintTab(QPainter &p, int index, bool chosen)
    {
        QRectF r = tabRect(index);
        // The half pixels centre the one-pixel pen on whole pixels.
        r.adjust(0.5, chosen ? 0.5 : 2.5, chosen ? 0.5 : -0.5, 1); // open at the bottom
        QPainterPath outline;
        outline.moveTo(r.bottomLeft());
        outline.lineTo(r.left(), r.top() + 3);
        outline.quadTo(r.topLeft(), {r.left() + 3, r.top()});
        outline.lineTo(r.right() - 3, r.top());
        outline.quadTo(r.topRight(), {r.right(), r.top() + 3});
        outline.lineTo(r.bottomRight());
        p.fillPath(outline, chosen ? QColor(0xe1, 0xe1, 0xff) : QColor(0xd4, 0xd4, 0xf0));
        p.setPen(QColor(0x94, 0x94, 0xc4));
        p.drawPath(outline);
        const QRect box = tabRect(index).adjusted(4, chosen ? 1 : 3, -2, 0);
        const QRect icon(box.left(), box.top() + (box.height() - 14) / 2, 14, 14);
        tabIcon(index).paint(&p, icon);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(box.adjusted(18, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, tabText(index));
    }
};
} // namespace

PageControl::PageControl(QWidget *parent) : QWidget(parent), tabs_(new PageTabs(this)), pages_(new QStackedWidget(this))
{
    tabs_->setObjectName("tabs");
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(false);
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->setIconSize(QSize(14, 14));
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        pages_->setCurrentIndex(index);
        setNoPage(false);
        if (!settingFromCode_)
            emit changed();
    });
    // The tab that Qt still counts as current brings its page back.
    connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
        // A click on the current tab raises no currentChanged. A click on another tab arrives here
        // before the index moves, fails this test and is reported by the handler above, so
        // changed() is emitted once either way.
        if (noPage_ && index == tabs_->currentIndex()) {
            setNoPage(false);
            emit changed();
        }
    });
    // The desktop's keys for the next and the previous page, from anywhere in the window.
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto &[key, step] : keys) {
        auto *shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { turnPage(step); });
    }
}

void PageControl::turnPage(int step)
{
    // Adding n before the remainder keeps it from going negative: with five pages, a step of -1
    // from page 0 gives (0 - 1 + 5) % 5 = 4, and +1 from page 4 gives 10 % 5 = 0.
    const int n = tabs_->count();
    if (n == 0)
        return;
    // From no page, forward goes to the first page and back to the last.
    const int target = noPage_ ? (step > 0 ? 0 : n - 1) : (tabs_->currentIndex() + step + n) % n;
    // Setting the index the tab bar already has would do nothing, so the page is brought back and
    // announced here.
    if (noPage_ && target == tabs_->currentIndex()) {
        setNoPage(false);
        emit changed();
        return;
    }
    tabs_->setCurrentIndex(target); // as the user: a change
}

void PageControl::setNoPage(bool on)
{
    if (noPage_ == on)
        return;
    noPage_ = on;
    pages_->setVisible(!on);
    // The cast relies on the constructor having created tabs_ as a PageTabs; its copy of the flag
    // must follow noPage_ for the painting to agree.
    static_cast<PageTabs *>(tabs_)->noPage = on;
    tabs_->update();
}

QWidget *PageControl::addPage(const QString &caption, const QIcon &icon, const QString &objectName)
{
    auto *page = new QWidget;
    page->setObjectName(objectName);
    // The page goes into the stack, which takes ownership, before its tab is added: the first tab
    // becomes current at once, and the handler then needs page 0 to exist. The flag keeps that
    // from being announced as a user's change.
    pages_->addWidget(page);
    settingFromCode_ = true;
    tabs_->addTab(icon, caption);
    settingFromCode_ = false;
    return page;
}

int PageControl::pageCount() const { return pages_->count(); }

QWidget *PageControl::page(int index) const { return pages_->widget(index); }

int PageControl::activePageIndex() const { return noPage_ ? -1 : tabs_->currentIndex(); }

void PageControl::setActivePageIndex(int index)
{
    if (index < 0 || index >= tabs_->count()) {
        // The tab bar keeps its current index, which turnPage and the click handler compare
        // against later.
        setNoPage(true);
        return;
    }
    settingFromCode_ = true;
    tabs_->setCurrentIndex(index);
    settingFromCode_ = false;
    // Needed when index was already current, since the handler that would do this has not run.
    setNoPage(false);
}

void PageControl::resizeEvent(QResizeEvent *)
{
    tabs_->setGeometry(2, 0, width() - 4, TabHeight + 1);
    // A control of 400 by 300 gives pages of 392 by 272 at (4, 24), which leaves room for the
    // frame on every side.
    pages_->setGeometry(PageLeft, PageTop, width() - 2 * PageLeft, height() - PageTop - 4);
}

void PageControl::paintEvent(QPaintEvent *)
{
    // The page frame under the tabs: raised, two pixels wide.
    QPainter p(this);
    DeviceBox box(p, this);
    const int top = box.y(TabHeight);
    const QRect frame(0, top, box.box().width(), box.box().height() - top);
    const QColor light = toQColor(ColorToRGB(0xFF000014));
    const QColor mid = toQColor(ColorToRGB(0xFF000016));
    const QColor shadow = toQColor(ColorToRGB(0xFF000010));
    const QColor dark = toQColor(ColorToRGB(0xFF000015)); // dark shadow
    // The inner call runs first and draws the outer line; the rectangle it returns is where the
    // second line goes.
    box.frame(box.frame(frame, light, dark), mid, shadow);
}

} // namespace hv
