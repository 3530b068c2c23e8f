#include "picker_dialog.h"

namespace hv {

TForm4::TForm4(QWidget *parent)
    : ToolDialog(QStringLiteral(" Выбор экранного цвета"), QSize(382, 476), parent)
{
    setObjectName("Form4");
}

} // namespace hv
