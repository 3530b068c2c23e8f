#pragma once
#include "platform/tool_dialog.h"

namespace hv {

// The about box.
class TForm5 : public ToolDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);
};

} // namespace hv
