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

    // Built at the first showing (ensureContent).
    PictureControl *Image1 = nullptr;    // the emblem
    QLabel *Label1 = nullptr;            // the program's name
    QLabel *Label2 = nullptr;            // the version
    QLabel *Label3 = nullptr;            // the copyright line
    QLabel *Label4 = nullptr;            // "бесплатный продукт"
    LinkLabel *Label6 = nullptr;         // link to the web site
    LinkLabel *Label5 = nullptr;         // link to the mail address
    SpeedButton *SpeedButton1 = nullptr; // "OK"

protected:
    void buildContent() override;
};

// The one about box.
extern TForm5 *Form5;

} // namespace hv
