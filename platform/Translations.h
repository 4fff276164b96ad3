#pragma once
// The language of the interface: chosen from the locale's variables as GNU gettext chooses it,
// and shown through Qt's translators, the program's own (scribora_<language>.qm) and Qt's for
// its standard dialogs (qtbase_<language>.qm). English is the source language: it needs no
// translation, and a request for it ends the search.

#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QTranslator;

// The languages asked for, best first, each as the locale names them ("ru_RU", "pt_BR"), read
// from LC_ALL, else LC_MESSAGES, else LANG (the first that is set and not empty); LANGUAGE, a
// list separated by colons, comes before that one unless the locale is "C" or "POSIX" (with
// any codeset), which asks for the program's own texts. No variable set is the "C" locale.
// The codeset and modifier are left out ("ru_RU.UTF-8@x" asks for "ru_RU").
QStringList RequestedLanguages(const std::function<QString(const char*)>& Variable);
// The same from the process's environment.
QStringList RequestedLanguages();

// The translation to show for Requested (as above): the file of the first language that is
// English (none, the source language) or has a translation "<Base>_<language>.qm" in one of
// Folders, tried whole and then as its language alone ("ru_RU", then "ru"). Empty for English.
QString FindTranslation(const QStringList& Requested, const QStringList& Folders, const QString& Base);

// Installs the program's translation "<Base>_<language>.qm" from the first of Folders that has
// it, for the languages the environment asks for, and Qt's own in the same language, into Qt's
// application object for the object's lifetime. Made once Qt's application object exists, and
// gone before it goes.
class TTranslations {
public:
    TTranslations(const QString& Base, const QStringList& Folders);
    // For these languages rather than the environment's (the tests).
    TTranslations(const QString& Base, const QStringList& Folders, const QStringList& Requested);
    ~TTranslations();
    TTranslations(const TTranslations&) = delete;
    TTranslations& operator=(const TTranslations&) = delete;

    // The language shown ("ru"), empty for English.
    const QString& Language() const { return FLanguage; }

private:
    bool Install(const QString& File);
    QString FLanguage;
    std::vector<std::unique_ptr<QTranslator>> FTranslators;
};

// The locale of the language the interface is shown in: English until a translation is
// installed, then the translation's language (for what the interface writes out in its words,
// not for the user's formats of numbers and dates, which follow the locale).
QLocale InterfaceLocale();
