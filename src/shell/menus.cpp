/*
 * Creates the four popup menus with their actions, keeps them in the window's fields and attaches
 * each menu to the controls that show it. The constructor has to run this after the panels are
 * built, because the attaching needs their controls, and before WireHandlers, which connects the
 * actions to their slots. Captions are translated once, here, so the translator must be installed
 * before the window is constructed.
 */
#include "main_window.h"

#include "controls/controls.h"
#include "controls/panel.h"
#include "pictures.h"
#include "controls/picture_control.h"
#include "controls/ui_support.h"

#include <QLineEdit>
#include <QMenu>

namespace hv {

namespace {

// The menu owns the returned action. The object name stays the same in every language, unlike the
// caption; a null picture leaves the item without an icon.
QAction *AddItem(QMenu *menu, const char *name, const QString &caption, const char *picture = nullptr)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    if (picture)
        item->setIcon(PictureIcon(Picture(picture)));
    return item;
}

QAction *AddSeparator(QMenu *menu, const char *name)
{
    QAction *item = menu->addSeparator();
    item->setObjectName(QLatin1String(name));
    return item;
}

// The owner widget deletes the menu, so the caller keeps a plain pointer.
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
    N1 = AddItem(PopupMenu1, "N1", tr("Добавить цвет"), "menu_add");
    N2 = AddSeparator(PopupMenu1, "N2");
    N3 = AddItem(PopupMenu1, "N3", tr("Очистить палитру"), "menu_clear");

    PopupMenu2 = NewMenu(this, "PopupMenu2");
    N4 = AddItem(PopupMenu2, "N4", tr("Выставить по Красной компоненте"));
    N5 = AddItem(PopupMenu2, "N5", tr("Выставить по Зелёной компоненте"));
    N6 = AddItem(PopupMenu2, "N6", tr("Выставить по Синей компоненте"));

    PopupMenu3 = NewMenu(this, "PopupMenu3");
    N7 = AddItem(PopupMenu3, "N7", tr("Скопировать текстовое представление"), "copy_text");
    N8 = AddItem(PopupMenu3, "N8", tr("Скопировать растровый экземпляр"), "copy_bitmap");
    N17 = AddItem(PopupMenu3, "N17", tr("Скопировать векторный экземпляр"), "copy_vector");
    N9 = AddSeparator(PopupMenu3, "N9");
    N10 = AddItem(PopupMenu3, "N10", tr("Показать/скрыть текст"), "menu_text");

    PopupMenu4 = NewMenu(this, "PopupMenu4");
    // The loupe first: the menu a panel shows for the icon is the quickest way to it.
    N18 = AddItem(PopupMenu4, "N18", tr("Взять цвет лупой"), "screen_pick");
    N18->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Holding Ctrl+P down triggers the action once, not again with each key repeat.
    N18->setAutoRepeat(false);
    addAction(N18); // the shortcut works wherever the window has the keys
    N15 = AddItem(PopupMenu4, "N15", tr("Уменьшить/увеличить"), "menu_compact");
    N16 = AddItem(PopupMenu4, "N16", tr("Скрыть/показать"), "menu_hide");
    N11 = AddItem(PopupMenu4, "N11", tr("Поверх всех"), "menu_ontop");
    // Qt flips the check mark before it emits triggered, so a handler already sees the new state.
    N11->setCheckable(true);
    N12 = AddItem(PopupMenu4, "N12", tr("О программе"), "about");
    N13 = AddSeparator(PopupMenu4, "N13");
    N14 = AddItem(PopupMenu4, "N14", tr("Закрыть"), "menu_close");

    AttachPopupMenu(SpeedButton1, PopupMenu1);
    // The twelve controls share one menu, and N4 to N6 name their channel themselves: a right
    // choice does not depend on which control opened it. The list's type is spelled out because
    // the pointers differ in type and could not be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{RPanel, GPanel, BPanel, RTrackBar, GTrackBar, BTrackBar, RdEdit, GdEdit,
                                                       BdEdit, RhEdit, GhEdit, BhEdit})
        AttachPopupMenu(w, PopupMenu2);
    AttachPopupMenu(Panel4, PopupMenu3);
    AttachPopupMenu(Image7, PopupMenu4);
}

} // namespace hv
