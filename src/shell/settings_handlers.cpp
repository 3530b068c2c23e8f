// The main window's settings: read once at creation, written a moment after the user
// last changed something and when the program ends.
#include "main_window.h"

#include "colour/colour_strip.h"
#include "controls/controls.h"
#include "desktop/desktop_services.h"
#include "controls/image_control.h"
#include "controls/page_control.h"
#include "controls/panel.h"
#include "controls/ui_support.h"
#include "desktop/window_styles.h"
#include "settings/settings_autosave.h"
#include "settings/settings_codec.h"
#include "settings/settings_store.h"

namespace hv {

void THV::TellOnceUp(const QString &text)
{
    // Once the window is up; start-up goes on meanwhile.
    QMetaObject::invokeMethod(
        this, [this, text] { Desktop().ShowError(this, text); }, Qt::QueuedConnection);
}

void THV::LoadSettings()
{
    Settings = SettingsStore::ForThisProgram();
    QStringList notices;
    QString notice;
    const std::optional<QByteArray> bytes = Settings->Load(&notice);
    if (!notice.isEmpty())
        notices << notice;
    if (bytes) {
        const SettingsChanges c = DecodeSettings(*bytes, ComboBox1->count());
        ApplySettings(c);
        // Nothing the user wrote is lost unannounced.
        if (c.cutTemplates > 0)
            notices << tr("Шаблоны длиннее %1 знаков (%2) укорочены до %1 знаков; при сохранении будут записаны укороченными.")
                           .arg(SettingsLineLimit)
                           .arg(c.cutTemplates);
        if (!c.notFlag.isNull())
            notices
                << tr("Последняя строка файла настроек (%1) — место признака «поверх всех окон», а это не «true» и не «false»: она не шаблон и не будет сохранена.")
                       .arg(ShownPath(c.notFlag.left(80)));
        if (const QString problem = SettingsSizeProblem(EncodeSettings(CurrentSettings())); !problem.isEmpty()) {
            notices
                << tr("Эти настройки не уместятся в файле настроек (%1): изменения этого сеанса не будут сохранены, файл останется прежним. Удалите лишние шаблоны.")
                       .arg(problem);
            Settings->AlreadyTold();
        }
    }
    if (!notices.isEmpty()) {
        const QString text = notices.join(QStringLiteral("\n\n"));
        Say(text);
        TellOnceUp(text);
    }
}

void THV::ApplySettings(const SettingsChanges &c)
{
    if (c.left)
        MoveWithinReach(this, QPoint(*c.left, c.top.value_or(y())));
    if (c.page)
        PageControl1->setActivePageIndex(*c.page);
    if (c.textTarget)
        RadioButton2->setChecked(true); // runs RadioButton2Click with the design font colour
    if (c.captionHidden)
        RadioButton2->setEnabled(false);
    if (c.background) {
        Panel4->setColor(*c.background);
        if (c.font)
            Panel4->setFontColor(*c.font);
    }
    ComboBox1->addItems(c.templates);
    if (c.templateIndex)
        ComboBox1->setCurrentIndex(*c.templateIndex >= 0 && *c.templateIndex < ComboBox1->count() ? *c.templateIndex : -1);
    if (c.stayOnTop)
        N11Click();
    if (c.hintsOff)
        CheckBox1->setChecked(false); // runs CheckBox1Click

    {
        Canvas::Batch batch(Image1->canvas());
        for (int i = 0; i < UserPaletteSlots; ++i)
            if (c.palette[i])
                DrawSwatch(Image1->canvas(), i, *c.palette[i]);
    }
    // Once for all twenty slots: further calls with the same colour change nothing.
    SetCurrentColor(RadioButton1->isChecked() ? Panel4->color() : Panel4->fontColor());
    if (!RadioButton2->isEnabled()) {
        Panel4->setCaption(QString());
        ShowSampleContrast();
    }
}

bool THV::SettingsSavePending() const { return Autosave && Autosave->Pending(); }

StoredSettings THV::CurrentSettings() const
{
    StoredSettings s;
    // The window's own corner: a frame's would move it by the frame at every start.
    s.left = geometry().x();
    s.top = geometry().y();
    s.page = PageControl1->activePageIndex();
    s.textTarget = !RadioButton1->isChecked();
    s.captionShown = RadioButton2->isEnabled();
    s.background = Panel4->color();
    s.font = Panel4->fontColor();
    s.templateIndex = ComboBox1->currentIndex();
    s.hints = CheckBox1->isChecked();
    for (int i = 0; i < UserPaletteSlots; ++i)
        s.palette[i] = Image1->canvas().pixel(SwatchSampleX(i), SwatchSampleY);
    s.templates = ComboBox1->items().mid(3); // the built-in three are never stored
    s.stayOnTop = IsStayOnTop(this);         // compact forces it, whatever N11 shows
    return s;
}

void THV::SaveSettings()
{
    const QByteArray bytes = EncodeSettings(CurrentSettings());
    // Several routes end a run (the close, the session's end, a signal): the file is
    // written once unless something changed in between.
    if (bytes == SettingsWritten)
        return;
    if (!Settings)
        return;
    QString notice;
    Settings->Save(bytes, &notice);
    if (!notice.isEmpty())
        TellOnceUp(notice); // never while the run ends: nothing is shown then

    SettingsWritten = bytes;
}

} // namespace hv
