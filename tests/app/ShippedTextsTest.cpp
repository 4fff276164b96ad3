// What the project ships says what the program does: the manual page's keys are the window's
// shortcuts, its limit is the memo's, its encodings are all the program's, its folders are those
// the program uses; the README names
// exactly the packages the dependency script installs; the About box's design caption is the
// program's version.

#include "app/Recovery.h"
#include "platform/ActnList.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/TextFormat.h"
#include "tests/support/MainFormFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestData.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <set>
#include <string>

namespace {

using ShippedTextsTest = MainFormFixture;

QString ManualPage() { return SourceText(QStringLiteral("resources/desktop/scribora.1.in")); }

std::set<std::string> Sorted(const QStringList& List) {
    std::set<std::string> set;
    for (const QString& s : List)
        set.insert(s.toStdString());
    return set;
}

TEST_F(ShippedTextsTest, TheManualPagesKeysAreExactlyTheWindowsShortcuts) {
    CreateMainForm();
    QStringList shortcuts;
    for (int i = 0; i < Form->ComponentCount(); ++i) {
        // A command's first key and the others beside it.
        TShortCutList keys;
        if (auto* action = dynamic_cast<TCustomAction*>(Form->Components(i))) {
            keys = action->SecondaryShortCuts();
            keys.insert(keys.begin(), action->ShortCut());
        }
        if (auto* item = dynamic_cast<TMenuItem*>(Form->Components(i))) {
            keys = item->SecondaryShortCuts();
            keys.insert(keys.begin(), item->ShortCut());
        }
        for (TShortCut key : keys)
            if (key != scNone && !shortcuts.contains(ShortCutToText(key))) shortcuts << ShortCutToText(key);
    }
    // The table between .TS and .TE: keys, a tab, what they do; a row may name several keys.
    const QString page = ManualPage();
    const qsizetype begin = page.indexOf(QStringLiteral("\nl l.\n"));
    const qsizetype end = page.indexOf(QStringLiteral("\n.TE"), begin);
    ASSERT_GT(begin, 0);
    QStringList listed;
    for (const QString& row : page.mid(begin + 6, end - begin - 6).split(u'\n'))
        for (const QString& key : row.section(u'\t', 0, 0).split(QStringLiteral(", "))) {
            EXPECT_NE(TextToShortCut(key), scNone) << key.toStdString();
            listed << ShortCutToText(TextToShortCut(key));
        }
    EXPECT_EQ(Sorted(listed), Sorted(shortcuts));
}

TEST_F(ShippedTextsTest, TheManualPageGivesTheMemosLimit) {
    const QRegularExpression limit(QStringLiteral("holds at most (\\d+)\\\\~Mi characters"));
    const QRegularExpressionMatch m = limit.match(ManualPage());
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(1).toLongLong() << 20, TMemo::Capacity());
}

TEST_F(ShippedTextsTest, TheManualPageNamesEveryEncodingTheProgramReadsAndSaves) {
    const QString page = ManualPage();
    for (TTextEncoding encoding : TextFormat::AllEncodings)
        EXPECT_TRUE(page.contains(QLatin1String(TextFormat::EncodingName(encoding))))
            << TextFormat::EncodingName(encoding);
}

TEST_F(ShippedTextsTest, TheManualPageNamesTheFoldersTheProgramUses) {
    const QString page = ManualPage();
    // The copies of unsaved text.
    const ScopedEnv state("XDG_STATE_HOME", QStringLiteral("/state/home"));
    ASSERT_TRUE(page.contains(QStringLiteral(".I $XDG_STATE_HOME/Scribora/recovery/\n")));
    EXPECT_EQ(TRecovery::RootFolder(), QStringLiteral("/state/home/Scribora/recovery"));
    // The settings, where the window writes them.
    ASSERT_TRUE(page.contains(QStringLiteral(".I $XDG_CONFIG_HOME/Scribora/Scribora.ini\n")));
    CreateMainForm();
    Form->WriteSettings();
    EXPECT_TRUE(QFile::exists(ConfigFolder.path() + QStringLiteral("/Scribora/Scribora.ini")));
}

TEST_F(ShippedTextsTest, TheReadmeNamesExactlyThePackagesTheDependencyScriptInstalls) {
    QProcess deps;
    deps.start(QStringLiteral("bash"),
               {SourcePath(QStringLiteral("scripts/deps")), QStringLiteral("--list")});
    ASSERT_TRUE(deps.waitForFinished(10000));
    ASSERT_EQ(deps.exitCode(), 0);
    const QStringList installed =
        QString::fromUtf8(deps.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    const QString readme = SourceText(QStringLiteral("README.md"));
    const qsizetype begin = readme.indexOf(QStringLiteral("\n## Dependencies\n"));
    const qsizetype end = readme.indexOf(QStringLiteral("\n#"), begin + 1);
    ASSERT_GT(begin, 0);
    // Every name in backticks there that is a package's (not a command, a folder or a task).
    QStringList named;
    static const QRegularExpression quoted(QStringLiteral("`([a-z0-9][a-z0-9.+-]*)`"));
    for (auto it = quoted.globalMatch(readme.mid(begin, end - begin)); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!QStringList{"run", "package", "test"}.contains(name)) named << name;
    }
    EXPECT_EQ(Sorted(named), Sorted(installed));
}

TEST_F(ShippedTextsTest, TheAboutBoxsDesignCaptionIsTheProgramsVersion) {
    const QRegularExpression fileVersion(QStringLiteral("\\nFileVersion=([0-9.]+)"));
    const QString version =
        fileVersion.match(SourceText(QStringLiteral("resources/version.txt"))).captured(1);
    ASSERT_FALSE(version.isEmpty());
    QFile form(QStringLiteral(":/AboutF.dfm"));
    ASSERT_TRUE(form.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        QString::fromUtf8(form.readAll()).contains(QStringLiteral("Caption = 'Version %1'").arg(version)));
}

} // namespace
