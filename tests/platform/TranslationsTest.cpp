// The language the locale asks for, as gettext reads its variables, and the translation found
// for it.

#include "platform/Translations.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct TLocaleCase {
    std::map<std::string, QString> Variables;
    QStringList Requested;
};

TEST(RequestedLanguagesTest, FollowTheLocaleVariablesInGettextsOrder) {
    const std::vector<TLocaleCase> cases = {
        {{}, {}},
        {{{"LANG", "ru_RU.UTF-8"}}, {"ru_RU"}},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, {"de_DE"}},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "fr_FR.UTF-8"}}, {"fr_FR"}},
        // An empty variable counts as unset.
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", ""}}, {"ru_RU"}},
        // LANGUAGE, a list best first, comes before the locale's own language...
        {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "uk:de_DE.UTF-8::en"}}, {"uk", "de_DE", "en"}},
        // ...but not when the locale is C: a script that sets LC_ALL=C reads English.
        {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "ru"}, {"LC_ALL", "C"}}, {}},
        {{{"LANGUAGE", "ru"}}, {}},
        {{{"LANGUAGE", "ru"}, {"LANG", "POSIX"}}, {}},
        {{{"LANG", "C.UTF-8"}}, {}},
        {{{"LANG", "sr_RS.UTF-8@latin"}}, {"sr_RS"}},
    };
    for (const TLocaleCase& c : cases) {
        const auto variable = [&](const char* Name) {
            const auto it = c.Variables.find(Name);
            return it == c.Variables.end() ? QString() : it->second;
        };
        std::string what;
        for (const auto& [name, value] : c.Variables)
            what += name + "=" + value.toStdString() + " ";
        EXPECT_EQ(RequestedLanguages(variable), c.Requested) << what;
    }
}

TEST(FindTranslationTest, TakesTheFirstLanguageWithAFileWholeOrByItsLanguageAndStopsAtEnglish) {
    QTemporaryDir first, second;
    for (const QString& file :
         {first.filePath("app_ru.qm"), second.filePath("app_de_AT.qm"), second.filePath("app_ru.qm")}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList folders{first.path(), second.path()};
    EXPECT_EQ(FindTranslation({"ru_RU"}, folders, "app"), first.filePath("app_ru.qm"));
    EXPECT_EQ(FindTranslation({"de_AT"}, folders, "app"), second.filePath("app_de_AT.qm"));
    EXPECT_EQ(FindTranslation({"fr_FR", "ru"}, folders, "app"), first.filePath("app_ru.qm"));
    // English is the source language: asked for before Russian, it needs no file and wins.
    EXPECT_EQ(FindTranslation({"en_GB", "ru"}, folders, "app"), QString());
    EXPECT_EQ(FindTranslation({"fr_FR"}, folders, "app"), QString());
    EXPECT_EQ(FindTranslation({}, folders, "app"), QString());
}

} // namespace
