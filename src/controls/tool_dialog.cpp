#include "controls/tool_dialog.h"

#include "graphics/colour_value.h"
#include "controls/qt_colours.h"
#include "controls/ui_support.h"

namespace hv {

ToolDialog::ToolDialog(const QString &caption, QSize clientSize, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setModal(true);
    setFont(PlatformFont(QStringLiteral("MS Sans Serif"), -11));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(BackColor));
    setPalette(pal);
    setAutoFillBackground(true);
}

void ToolDialog::ensureContent()
{
    if (built_)
        return;
    built_ = true;
    buildContent();
}

void ToolDialog::setVisible(bool visible)
{
    if (visible)
        ensureContent();
    QDialog::setVisible(visible);
}

void ToolDialog::showEvent(QShowEvent *e)
{
    if (centreOnOwner_) {
        // It opens where the user looks: on the owner's monitor, where the user left it
        // unless the owner has since gone to another.
        const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
        if (!owner)
            CentreOnPrimaryScreen(this);
        else if (!placed_ || ScreenOf(this) != ScreenOf(owner))
            CentreOnScreenOf(this, owner);
        placed_ = true;
    }
    QDialog::showEvent(e);
}

} // namespace hv
