#include "platform/Translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The language a translation is shown in while it is installed; English otherwise.
QString& ShownLanguage() {
    static QString language;
    return language;
}

// "ru_RU.UTF-8@modifier" -> "ru_RU".
QString WithoutCodeset(const QString& Name) {
    qsizetype end = Name.size();
    for (QChar c : {QLatin1Char('.'), QLatin1Char('@')})
        if (const qsizetype at = Name.indexOf(c); at >= 0) end = std::min(end, at);
    return Name.left(end);
}

bool IsCLocale(const QString& Name) { return Name == QLatin1String("C") || Name == QLatin1String("POSIX"); }

// The language part of a locale's name: "pt" of "pt_BR".
QString LanguageOf(const QString& Name) {
    const qsizetype at = Name.indexOf(QLatin1Char('_'));
    return at < 0 ? Name : Name.left(at);
}

} // namespace

QStringList RequestedLanguages(const std::function<QString(const char*)>& Variable) {
    QString locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Variable(name);
        if (!locale.isEmpty()) break;
    }
    locale = WithoutCodeset(locale);
    // The "C" locale asks for the program's own texts whatever LANGUAGE says, as gettext has it:
    // a script that sets LC_ALL=C reads the messages it was written against.
    if (locale.isEmpty() || IsCLocale(locale)) return {};
    QStringList requested;
    const QString list = Variable("LANGUAGE");
    for (const QString& entry : list.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (const QString name = WithoutCodeset(entry); !name.isEmpty()) requested << name;
    if (requested.isEmpty()) requested << locale;
    return requested;
}

QStringList RequestedLanguages() {
    return RequestedLanguages([](const char* Name) { return qEnvironmentVariable(Name); });
}

QString FindTranslation(const QStringList& Requested, const QStringList& Folders, const QString& Base) {
    for (const QString& name : Requested) {
        const QString language = LanguageOf(name);
        if (IsCLocale(name) || language == QLatin1String("en")) return {};
        QStringList candidates{name};
        if (language != name) candidates << language;
        for (const QString& candidate : candidates)
            for (const QString& folder : Folders) {
                const QString file =
                    folder + QLatin1Char('/') + Base + QLatin1Char('_') + candidate + QLatin1String(".qm");
                if (QFileInfo(file).isFile()) return file;
            }
    }
    return {};
}

TTranslations::TTranslations(const QString& Base, const QStringList& Folders)
    : TTranslations(Base, Folders, RequestedLanguages()) {}

TTranslations::TTranslations(const QString& Base, const QStringList& Folders, const QStringList& Requested) {
    const QString file = FindTranslation(Requested, Folders, Base);
    if (file.isEmpty()) return;
    // A file that cannot be read leaves the interface in English.
    if (!Install(file)) return;
    // "scribora_ru.qm" is in "ru".
    FLanguage = QFileInfo(file).completeBaseName().mid(Base.size() + 1);
    // The standard dialogs and buttons Qt draws itself (the file dialog, Yes and No), in the same
    // language; without Qt's translations they stay in English.
    const QString qt = FindTranslation({FLanguage}, {QLibraryInfo::path(QLibraryInfo::TranslationsPath)},
                                       QStringLiteral("qtbase"));
    if (!qt.isEmpty()) Install(qt);
    ShownLanguage() = FLanguage;
}

TTranslations::~TTranslations() {
    for (const auto& translator : FTranslators)
        QCoreApplication::removeTranslator(translator.get());
    if (!FLanguage.isEmpty()) ShownLanguage().clear();
}

bool TTranslations::Install(const QString& File) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(File) || !QCoreApplication::installTranslator(translator.get())) return false;
    FTranslators.push_back(std::move(translator));
    return true;
}

QLocale InterfaceLocale() {
    const QString& language = ShownLanguage();
    return language.isEmpty() ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale(language);
}
