/*
 * Chooses between Russian and English and supplies the matching translators, with the Russian
 * source texts as the fallback.
 */
#include "shell/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace hv {

Language LanguageFor(const QStringList &uiLanguages)
{
    // Only the part before "-" or "_" counts, so "ru_RU" is "ru". Other languages are passed over:
    // "de-DE" followed by "ru-RU" gives Russian.
    for (const QString &name : uiLanguages) {
        const QString language = name.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (language == QLatin1String("ru"))
            return Language::Russian;
        if (language == QLatin1String("en"))
            return Language::English;
    }
    return Language::English;
}

Translations::Translations(Language language) : language_(language)
{
    if (language_ == Language::English) {
        // Built into the program: a portable copy needs nothing beside it.
        own_ = std::make_unique<QTranslator>();
        if (!own_->load(QStringLiteral(":/i18n/huvelo_en.qm")))
            own_.reset();
        return;
    }
    // The standard dialogs (the colour dialog, the message box's buttons) in Russian too.
    qt_ = std::make_unique<QTranslator>();
    if (!qt_->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qt_.reset();
}

// Asks the catalogue directly, so Install need not have run. Without a catalogue or an entry, the
// source text comes back.
QString Translations::Text(const char *context, const char *source) const
{
    if (own_) {
        const QString text = own_->translate(context, source);
        if (!text.isEmpty())
            return text;
    }
    return QString::fromUtf8(source);
}

// Qt does not take ownership, so this object must live as long as its translations are needed.
void Translations::Install()
{
    for (QTranslator *t : {own_.get(), qt_.get()})
        if (t)
            QCoreApplication::installTranslator(t);
}

} // namespace hv
