#include "template_editor.h"

namespace hv {

TForm2::TForm2(QWidget *parent)
    : ToolDialog(QStringLiteral(" Редактор шаблонов"), QSize(305, 349), parent)
{
    setObjectName("Form2");
}

} // namespace hv
