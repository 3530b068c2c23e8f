#pragma once
#include "controls/tool_dialog.h"

class QLabel;

namespace hv {

class LinkLabel;
class PictureControl;
class SpeedButton;

// The about box: the emblem, name and version, the links to the web site and the mail
// address, and an OK button.
class TForm5 : public ToolDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);
    ~TForm5() override;

    void Label6Click();
    void Label5Click();
    void SpeedButton1Click();

    // Built at the first showing (EnsureContent).
    PictureControl *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    LinkLabel *Label6 = nullptr;
    LinkLabel *Label5 = nullptr;
    SpeedButton *SpeedButton1 = nullptr;

protected:
    void BuildContent() override;
};

// The one about box.
extern TForm5 *Form5;

} // namespace hv
