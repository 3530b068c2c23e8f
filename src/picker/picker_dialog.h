#pragma once
#include "platform/tool_dialog.h"

namespace hv {

// The screen colour picker dialog.
class TForm4 : public ToolDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
};

} // namespace hv
