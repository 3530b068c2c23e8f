#pragma once
#include "controls/line_memo.h"
#include "controls/tool_dialog.h"

#include <optional>

namespace hv {

class SpeedButton;

// The template editor: one template per line; "Применить" hands back the lines that
// are not empty, as typed.
class TForm2 : public ToolDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    // Shows the editor modally on these templates; the new list, or nothing when the
    // user cancels or closes the editor.
    std::optional<QStringList> Edit(const QStringList &templates);

    // Built at the first showing (ensureContent).
    LineMemo *Memo1 = nullptr;           // the templates, one per line
    SpeedButton *SpeedButton1 = nullptr; // "Применить"
    SpeedButton *SpeedButton2 = nullptr; // "Отмена"

protected:
    void buildContent() override;

private:
    void FormShow(const QStringList &templates);
    void SpeedButton1Click();
    void SpeedButton2Click();

    QStringList applied_;
};

// The one template editor.
extern TForm2 *Form2;

} // namespace hv
