// The shipped translations: every text of each .ts has a finished translation that keeps the
// source's placeholders, and in every language the real menus, as the real form builds them,
// give each entry of one menu its own access letter (judged by the letter and by the key it sits
// on, since a Cyrillic letter's key also answers for the Latin letter printed on it).

#include "platform/Translations.h"
#include "platform/Menus.h"
#include "tests/support/MainFormFixture.h"
#include "tests/support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <map>
#include <ostream>
#include <set>

namespace {

QStringList ShippedTranslations() {
    return QDir(SourcePath(QStringLiteral("translations"))).entryList({QStringLiteral("*.ts")}, QDir::Files);
}

struct TMessage {
    QString Context, Source, Comment;
    QStringList Translations; // one, or the plural forms
    QString Type;             // "unfinished", "vanished", "obsolete", or empty when finished
};

std::vector<TMessage> ReadMessages(const QString& Path) {
    QFile file(Path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<TMessage> messages;
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            messages.push_back({context, {}, {}, {}, {}});
        } else if (xml.name() == u"source") {
            messages.back().Source = xml.readElementText();
        } else if (xml.name() == u"comment") {
            messages.back().Comment = xml.readElementText();
        } else if (xml.name() == u"translation") {
            messages.back().Type = xml.attributes().value(QStringLiteral("type")).toString();
            // Plural forms are elements of their own; a plain translation is the element's text.
            QString text;
            while (!(xml.isEndElement() && xml.name() == u"translation") && !xml.atEnd()) {
                xml.readNext();
                if (xml.isCharacters()) text += xml.text();
                if (xml.isStartElement() && xml.name() == u"numerusform")
                    messages.back().Translations << xml.readElementText();
            }
            if (messages.back().Translations.isEmpty()) messages.back().Translations << text;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

std::multiset<QString> Placeholders(const QString& Text) {
    static const QRegularExpression marker(QStringLiteral("%(\\d|n)"));
    std::multiset<QString> found;
    for (const auto& m : marker.globalMatch(Text))
        found.insert(m.captured());
    return found;
}

TEST(TranslationFilesTest, EveryTextHasAFinishedTranslationKeepingItsPlaceholders) {
    ASSERT_FALSE(ShippedTranslations().isEmpty());
    for (const QString& name : ShippedTranslations()) {
        const std::vector<TMessage> messages =
            ReadMessages(SourcePath(QStringLiteral("translations/") + name));
        EXPECT_GT(messages.size(), 100u) << name.toStdString();
        for (const TMessage& m : messages) {
            const std::string what =
                (name + u' ' + m.Context + u' ' + m.Comment + u' ' + m.Source).toStdString();
            EXPECT_TRUE(m.Type.isEmpty()) << what << ": " << m.Type.toStdString();
            // The placeholders' set, except that a plural form may say "one" for %n.
            std::multiset<QString> wanted = Placeholders(m.Source);
            for (const QString& t : m.Translations) {
                EXPECT_FALSE(t.trimmed().isEmpty()) << what;
                std::multiset<QString> got = Placeholders(t);
                EXPECT_EQ(got, wanted) << what << " -> " << t.toStdString();
            }
        }
    }
}

// The key a letter sits on, as the Latin letter printed there: a Cyrillic letter by the Russian
// layout (ЙЦУКЕН), anything else as itself.
QChar KeyOf(QChar Letter) {
    static const QString cyrillic = QStringLiteral("ЙЦУКЕНГШЩЗФЫВАПРОЛДЯЧСМИТЬ");
    static const QString latin = QStringLiteral("QWERTYUIOPASDFGHJKLZXCVBNM");
    const QChar upper = Letter.toUpper();
    const qsizetype at = cyrillic.indexOf(upper);
    return at >= 0 ? latin[at] : upper;
}

QChar AccessLetter(const QString& Caption) {
    for (qsizetype i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != u'&') continue;
        if (Caption[i + 1] != u'&') return Caption[i + 1].toUpper();
        ++i;
    }
    return {};
}

// Each menu's entries that share an access letter or its key, as "File1: &Open / &Close".
QString Clashes(TComponent& Form) {
    std::vector<std::pair<QString, TMenuItem*>> menus;
    for (int i = 0; i < Form.ComponentCount(); ++i) {
        if (auto* menu = dynamic_cast<TMenu*>(Form.Components(i)))
            menus.emplace_back(menu->Name(), menu->Items());
        if (auto* item = dynamic_cast<TMenuItem*>(Form.Components(i)); item && item->Count() > 0)
            menus.emplace_back(item->Name(), item);
    }
    QStringList clashes;
    for (const auto& [name, menu] : menus) {
        std::map<QChar, QString> byKey;
        for (int i = 0; i < menu->Count(); ++i) {
            const QString caption = menu->Items(i)->Caption();
            const QChar letter = AccessLetter(caption);
            if (letter.isNull()) continue;
            auto [at, added] = byKey.emplace(KeyOf(letter), caption);
            if (!added) clashes << QStringLiteral("%1: %2 / %3").arg(name, at->second, caption);
        }
    }
    return clashes.join(QStringLiteral("; "));
}

// English, the source language, and each shipped translation's.
std::vector<QString> ShownLanguages() {
    std::vector<QString> languages{QStringLiteral("en")};
    for (const QString& name : ShippedTranslations())
        languages.push_back(QFileInfo(name).completeBaseName().section(u'_', 1));
    return languages;
}

class TranslatedMenusTest : public MainFormFixture, public ::testing::WithParamInterface<QString> {};

} // namespace

// The language's name in the test's name and messages.
void PrintTo(const QString& Value, std::ostream* Out) { *Out << Value.toStdString(); }

namespace {

TEST_P(TranslatedMenusTest, NoMenuHasTwoEntriesOnOneAccessKey) {
    const QString language = GetParam();
    const TTranslations translations(QStringLiteral("scribora"),
                                     {QStringLiteral(SCRIBORA_BUILT_TRANSLATIONS)}, {language});
    ASSERT_EQ(translations.Language(), language == u"en" ? QString() : language);
    CreateMainForm();
    // The form is built in that language: its File menu says so.
    const QString file = language == u"ru" ? QStringLiteral("&Файл") : QStringLiteral("&File");
    if (language == u"ru" || language == u"en") {
        EXPECT_EQ(Item("File1")->Caption(), file);
    }
    // English is the source language and stays as it is, with the one pair its design shares a
    // letter on; every translation chooses its letters without any.
    EXPECT_EQ(Clashes(*Form).toStdString(), language == u"en" ? "PopupMenu1: &Copy / &Close" : "");
}

using UntitledNameTest = MainFormFixture;

TEST_F(UntitledNameTest, ANewOrRestoredDocumentIsShownInTheLanguageAndKeepsItsEnglishName) {
    const TTranslations translations(
        QStringLiteral("scribora"), {QStringLiteral(SCRIBORA_BUILT_TRANSLATIONS)}, {QStringLiteral("ru_RU")});
    CreateMainForm();
    EXPECT_EQ(TabCaption(0), QStringLiteral("Безымянный1"));
    EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora - Безымянный1"));
    // The name recovery copies keep, and read back on restoring.
    EXPECT_EQ(Form->ActiveDoc()->FileName, QStringLiteral("Untitled1"));
    Form->ActiveDoc()->SetFileName(QStringLiteral("Untitled7"));
    EXPECT_EQ(TabCaption(0), QStringLiteral("Безымянный7"));
    // A file of that name is a file's name.
    Form->ActiveDoc()->SetFileName(ConfigFolder.filePath(QStringLiteral("Untitled7")));
    EXPECT_EQ(TabCaption(0), QStringLiteral("Untitled7"));
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedMenusTest, ::testing::ValuesIn(ShownLanguages()),
                         [](const auto& Info) { return Info.param.toStdString(); });

} // namespace
