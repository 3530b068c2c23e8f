#pragma once
// The language the program speaks: the Russian texts it is written in, for a desktop that
// asks for Russian, and English for every other one.
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace hv {

enum class Language { Russian, English };

// The desktop's usual rule: the first of the user's languages (QLocale's uiLanguages, which
// follow LANGUAGE, LC_ALL, LC_MESSAGES and LANG) that the program speaks; English where it
// speaks none of them, for C and POSIX as well.
Language LanguageFor(const QStringList &uiLanguages);

// The program's catalogue for a language, and Qt's own for its standard dialogs.
class Translations {
public:
    explicit Translations(Language language);
    Language Spoken() const { return language_; }
    // A text in this language, also before the application exists (the command line's
    // messages); `source` as QT_TRANSLATE_NOOP marks it.
    QString Text(const char *context, const char *source) const;
    // Once the application exists: every text of the windows in this language.
    void Install();

private:
    Language language_;
    std::unique_ptr<QTranslator> own_;
    std::unique_ptr<QTranslator> qt_;
};

} // namespace hv
