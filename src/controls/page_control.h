#pragma once
#include <QWidget>

class QTabBar;
class QStackedWidget;

namespace hv {

// Tabs along the top and one page at a time below them. The change event runs only when
// the user switches pages (a tab, or Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn, Ctrl+PgUp
// anywhere in the window); setting the active page from code raises none.
class PageControl : public QWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);

    // Adds a page and returns it; children of the page are placed relative to its client
    // area, which starts at (4, 24) inside the control.
    QWidget *addPage(const QString &caption, const QIcon &icon, const QString &objectName);
    int pageCount() const;
    QWidget *page(int index) const;
    // -1 while no page is shown.
    int activePageIndex() const;
    // An index outside the pages shows none of them, until the user picks one.
    void setActivePageIndex(int index);
    QTabBar *tabBar() const { return tabs_; }

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void turnPage(int step);
    void setNoPage(bool on);

    QTabBar *tabs_;
    QStackedWidget *pages_;
    bool settingFromCode_ = false;
    bool noPage_ = false;
};

} // namespace hv
