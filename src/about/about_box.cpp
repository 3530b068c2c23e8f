#include "about_box.h"

namespace hv {

TForm5::TForm5(QWidget *parent)
    : ToolDialog(QStringLiteral("О программе Huvelo"), QSize(305, 185), parent)
{
    setObjectName("Form5");
}

} // namespace hv
