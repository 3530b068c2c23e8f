#include "main_window.h"

#include "platform/controls.h"
#include "platform/panel.h"
#include "platform/picture_control.h"
#include "platform/ui_support.h"

#include <QLineEdit>
#include <QMenu>

namespace hv {

namespace {

QAction *AddItem(QMenu *menu, const char *name, const QString &caption, const char *picture = nullptr, int size = 0)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    if (picture)
        item->setIcon(QIcon(RenderSvg(QString::fromLatin1(picture), QSize(size, size))));
    return item;
}

QAction *AddSeparator(QMenu *menu, const char *name)
{
    QAction *item = menu->addSeparator();
    item->setObjectName(QLatin1String(name));
    return item;
}

QMenu *NewMenu(QWidget *owner, const char *name)
{
    auto *menu = new QMenu(owner);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

void THV::BuildMenus()
{
    PopupMenu1 = NewMenu(this, "PopupMenu1");
    N1 = AddItem(PopupMenu1, "N1", QStringLiteral("Добавить цвет"), ":/pictures/menu_add.svg", 10);
    N2 = AddSeparator(PopupMenu1, "N2");
    N3 = AddItem(PopupMenu1, "N3", QStringLiteral("Очистить палитру"), ":/pictures/menu_clear.svg", 10);

    PopupMenu2 = NewMenu(this, "PopupMenu2");
    N4 = AddItem(PopupMenu2, "N4", QStringLiteral("Выставить по Красной компоненте"));
    N5 = AddItem(PopupMenu2, "N5", QStringLiteral("Выставить по Зелёной компоненте"));
    N6 = AddItem(PopupMenu2, "N6", QStringLiteral("Выставить по Синей компоненте"));

    PopupMenu3 = NewMenu(this, "PopupMenu3");
    N7 = AddItem(PopupMenu3, "N7", QStringLiteral("Скопировать текстовое представление"), ":/pictures/copy_text.svg", 16);
    N8 = AddItem(PopupMenu3, "N8", QStringLiteral("Скопировать растровый экземпляр"), ":/pictures/copy_bitmap.svg", 16);
    N17 = AddItem(PopupMenu3, "N17", QStringLiteral("Скопировать векторный экземпляр"), ":/pictures/copy_vector.svg", 16);
    N9 = AddSeparator(PopupMenu3, "N9");
    N10 = AddItem(PopupMenu3, "N10", QStringLiteral("Показать/скрыть текст"), ":/pictures/tab_html.svg", 16);

    PopupMenu4 = NewMenu(this, "PopupMenu4");
    N15 = AddItem(PopupMenu4, "N15", QStringLiteral("Уменьшить/увеличить"), ":/pictures/menu_compact.svg", 14);
    N16 = AddItem(PopupMenu4, "N16", QStringLiteral("Скрыть/показать"), ":/pictures/menu_hide.svg", 14);
    N11 = AddItem(PopupMenu4, "N11", QStringLiteral("Поверх всех"), ":/pictures/menu_ontop.svg", 14);
    N11->setCheckable(true);
    N12 = AddItem(PopupMenu4, "N12", QStringLiteral("О программе"), ":/pictures/about.svg", 16);
    N13 = AddSeparator(PopupMenu4, "N13");
    N14 = AddItem(PopupMenu4, "N14", QStringLiteral("Закрыть"), ":/pictures/menu_close.svg", 14);

    AttachPopupMenu(SpeedButton1, PopupMenu1);
    for (QWidget *w : std::initializer_list<QWidget *>{RPanel, GPanel, BPanel, RTrackBar, GTrackBar, BTrackBar, RdEdit,
                                                        GdEdit, BdEdit, RhEdit, GhEdit, BhEdit})
        AttachPopupMenu(w, PopupMenu2);
    AttachPopupMenu(Panel4, PopupMenu3);
    AttachPopupMenu(Image7, PopupMenu4);
}

} // namespace hv
