#pragma once
#include "platform/tool_dialog.h"

namespace hv {

// The template editor dialog.
class TForm2 : public ToolDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
};

} // namespace hv
