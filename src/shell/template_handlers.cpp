// The text form of the current colour and the template list on the main window.
#include "main_window.h"

#include "output/template_editor.h"
#include "output/text_template.h"
#include "controls/controls.h"

#include <QLineEdit>

namespace hv {

void THV::UpdateTextRepresentation()
{
    // The field texts as they stand, typed but uncommitted text included.
    const ChannelFieldTexts fields = {RdEdit->text(), GdEdit->text(), BdEdit->text(),
                                      RhEdit->text(), GhEdit->text(), BhEdit->text()};
    Edit1->setText(ExpandTemplate(ComboBox1->currentText(), fields, CurrentColor()));
}

void THV::ComboBox1Change() { UpdateTextRepresentation(); }

void THV::SpeedButton5Click()
{
    // The selection is remembered whole, so any index comes back unchanged.
    const int remembered = ComboBox1->currentIndex();
    if (const auto edited = Form2->Edit(ComboBox1->items())) {
        ComboBox1->clear();
        ComboBox1->addItems(*edited);
    }
    ComboBox1->setCurrentIndex(remembered < ComboBox1->count() ? remembered : -1);
}

} // namespace hv
