/*
 * Lets the user edit a list of templates as lines of text in a modal dialog. The constructor sets
 * only name, place and the global pointer; Edit has the widgets built, fills the memo and waits in
 * exec. The apply button gathers the lines in applied_ before it accepts, and Edit returns that
 * list only after an acceptance.
 */
#include "template_editor.h"

#include "pictures.h"
#include "graphics/colour_value.h"
#include "controls/controls.h"
#include "controls/panel.h"
#include "controls/qt_colours.h"
#include "controls/ui_support.h"

#include <QLabel>

namespace hv {

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent) : ToolDialog(tr(" Редактор шаблонов"), QSize(305, 349), parent)
{
    setObjectName("Form2");
    Form2 = this;
    move(355, 145);
}

void TForm2::buildContent()
{
    const QFont big = PlatformFont(QStringLiteral("MS Sans Serif"), -13);

    auto *panel = new Panel(this);
    panel->setObjectName("Panel1");
    panel->setGeometry(8, 8, 289, 89);
    panel->setColor(BackColor);
    // QT_TR_NOOP only marks these texts for the translation tools; tr in the loop looks up the
    // translation when the labels are built.
    const std::pair<QPoint, const char *> labels[] = {
        {{40, 0}, QT_TR_NOOP("Удалите или добавьте строку")},
        {{8, 16}, QT_TR_NOOP("в нижнем поле, обозначая место вставки")},
        {{8, 32}, QT_TR_NOOP("значения цветовой компоненты знаками:")},
        {{24, 48}, QT_TR_NOOP("dR, dG, dB - компоненты в базисе 10;")},
        {{24, 64}, QT_TR_NOOP("hR, hG, hB - компоненты в базисе 16.")},
    };
    int n = 1;
    for (const auto &[at, text] : labels) {
        auto *label = new QLabel(tr(text), panel);
        label->setObjectName(QStringLiteral("Label%1").arg(n++));
        label->setFont(big);
        label->move(at);
        // Comes after text and font, since both decide the size and no layout sizes the label
        // later.
        label->adjustSize();
    }

    Memo1 = new LineMemo(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(8, 104, 289, 193);
    Memo1->setFont(big);
    // Long templates wrap at the box's width, since with both scroll bars off there is no bar to
    // reach the rest of a line.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    SpeedButton1 = new SpeedButton(this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setGeometry(40, 312, 97, 25);
    SpeedButton1->setText(tr("Применить"));
    SpeedButton1->setGlyph(Picture("glyph_apply"));
    SpeedButton2 = new SpeedButton(this);
    SpeedButton2->setObjectName("SpeedButton2");
    SpeedButton2->setGeometry(168, 312, 97, 25);
    SpeedButton2->setText(tr("  Отмена "));
    SpeedButton2->setGlyph(Picture("glyph_cancel"));
    connect(SpeedButton1, &SpeedButton::clicked, this, &TForm2::SpeedButton1Click);
    connect(SpeedButton2, &SpeedButton::clicked, this, &TForm2::SpeedButton2Click);
    setTabOrder(Memo1, SpeedButton1);
}

TForm2::~TForm2()
{
    // A form built later may have taken over the pointer, so it is cleared only while it still
    // names this one.
    if (Form2 == this)
        Form2 = nullptr;
}

std::optional<QStringList> TForm2::Edit(const QStringList &templates)
{
    // Has to come first: Memo1 is null until the content is built, and the next two steps use it.
    ensureContent();
    FormShow(templates);
    Memo1->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return applied_;
}

void TForm2::FormShow(const QStringList &templates)
{
    // Refilled at every showing, so text left by a cancelled edit is gone.
    Memo1->setLines(templates);
}

void TForm2::SpeedButton1Click()
{
    // The list outlives a showing, so the lines of an earlier edit are dropped first. If every
    // line is empty the result is an empty list, which differs from the nullopt of a cancelled
    // edit.
    applied_.clear();
    // Lines as typed, not as the box wraps them on screen; blank ones do not count.
    for (const QString &line : Memo1->lines())
        if (!line.isEmpty())
            applied_ << line;
    accept();
}

void TForm2::SpeedButton2Click() { reject(); }

} // namespace hv
