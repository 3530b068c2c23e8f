// The main window's settings: read once at creation, written a moment after the user
// last changed something and when the program ends.
#include "shell/main_window.h"

#include "colour/colour_strip.h"
#include "platform/controls/controls.h"
#include "platform/desktop/desktop_services.h"
#include "platform/controls/image_control.h"
#include "platform/controls/page_control.h"
#include "platform/controls/panel.h"
#include "platform/controls/ui_support.h"
#include "platform/desktop/window_styles.h"
#include "settings/settings_autosave.h"
#include "settings/settings_codec.h"
#include "settings/settings_file.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace hv {

namespace {

bool NewerThan(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    return fa.exists() && (!fb.exists() || fa.lastModified() > fb.lastModified());
}

} // namespace

void THV::TellOnceUp(const QString &text)
{
    // Once the window is up; start-up goes on meanwhile.
    QMetaObject::invokeMethod(this, [this, text] { Desktop().ShowError(this, text); }, Qt::QueuedConnection);
}

void THV::LoadSettings()
{
    const SettingsPlace place = ProgramSettingsPlace();
    QString path = place.readPath;
    bool followLinks = place.followLinks;
    if (!place.fallbackPath.isEmpty()) {
        // A place that cannot take the file would lose every run's changes: they go to
        // the configuration folder, and the user learns where the first time.
        const QString problem = SettingsWriteProblem(place.writePath);
        SettingsToFallback = !problem.isEmpty();
        if (SettingsToFallback && !QFileInfo::exists(place.fallbackPath))
            TellOnceUp(QStringLiteral("Файл настроек %1 не может быть записан: %2.\nНастройки будут сохраняться в %3.")
                           .arg(QDir::toNativeSeparators(place.writePath), problem,
                                QDir::toNativeSeparators(place.fallbackPath)));
        // The newer of the two holds the last run's settings.
        if (NewerThan(place.fallbackPath, place.readPath)) {
            path = place.fallbackPath;
            followLinks = true;
        }
    }
    RemoveLeftoverTemporaries(QFileInfo(SettingsToFallback ? place.fallbackPath : place.writePath).absolutePath());

    const SettingsRead file = ReadSettingsFile(path, followLinks);
    if (!file.exists)
        return;
    if (!file.error.isEmpty()) {
        // The file that cannot be written cannot be read either (a link to nothing, a
        // folder): the user has just been told about it.
        if (SettingsToFallback && path == place.writePath)
            return;
        TellOnceUp(QStringLiteral("Не удалось прочитать файл настроек %1:\n%2").arg(QDir::toNativeSeparators(path), file.error));
        return;
    }
    const SettingsChanges c = DecodeSettings(file.bytes, ComboBox1->count());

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
    if (!RadioButton2->isEnabled())
        Panel4->setCaption(QString());
}

bool THV::SettingsSavePending() const { return Autosave && Autosave->Pending(); }

void THV::SaveSettings()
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
    s.stayOnTop = IsStayOnTop(this); // compact forces it, whatever N11 shows

    const QByteArray bytes = EncodeSettings(s);
    // Several routes end a run (the close, the session's end, a signal): the file is
    // written once unless something changed in between.
    if (bytes == SettingsWritten)
        return;
    const SettingsPlace place = ProgramSettingsPlace();
    QString path = SettingsToFallback && !place.fallbackPath.isEmpty() ? place.fallbackPath : place.writePath;
    QString reason = WriteSettingsFile(path, bytes);
    if (!reason.isEmpty() && path != place.fallbackPath && !place.fallbackPath.isEmpty()) {
        std::fprintf(stderr, "huvelo: settings not saved to %s: %s; trying %s\n", qPrintable(path), qPrintable(reason),
                     qPrintable(place.fallbackPath));
        path = place.fallbackPath;
        reason = WriteSettingsFile(path, bytes);
    }
    if (!reason.isEmpty()) {
        std::fprintf(stderr, "huvelo: settings not saved to %s: %s\n", qPrintable(path), qPrintable(reason));
        return;
    }
    SettingsWritten = bytes;
}

} // namespace hv
