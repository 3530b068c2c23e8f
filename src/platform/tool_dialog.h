#pragma once
#include <QDialog>

namespace hv {

// A modal dialog with a small caption bar whose only button closes it, a fixed client
// size, the program's background and font. Created once and shown again on demand.
class ToolDialog : public QDialog {
    Q_OBJECT
public:
    ToolDialog(const QString &caption, QSize clientSize, QWidget *parent = nullptr);
};

} // namespace hv
