// The desktop's programs for a type of file, read from desktop entries and mimeapps.list files of
// the test's own XDG folders, how an entry's Exec line becomes a command, and the viewer for a
// file too large to edit, which is never this program.

#include "platform/DesktopApps.h"
#include "platform/ShellExec.h"
#include "tests/support/ScopedEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

class DesktopAppsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        for (const char* folder : {"home/applications", "system/applications", "config", "bin"})
            QDir(Dir.path()).mkpath(QLatin1String(folder));
        DataHome.emplace("XDG_DATA_HOME", Path("home"));
        DataDirs.emplace("XDG_DATA_DIRS", Path("system"));
        ConfigHome.emplace("XDG_CONFIG_HOME", Path("config"));
        ConfigDirs.emplace("XDG_CONFIG_DIRS", Path("no-system-config"));
        Desktop.emplace("XDG_CURRENT_DESKTOP", std::nullopt);
        Bin.emplace("PATH", Path("bin"));
        // A test program started by mistake runs no test at all.
        Filter.emplace("GTEST_FILTER", QStringLiteral("NoTestAtAll"));
        OldDesktopFile = QGuiApplication::desktopFileName();
    }
    void TearDown() override { QGuiApplication::setDesktopFileName(OldDesktopFile); }

    QString Path(const char* Relative) const { return Dir.filePath(QLatin1String(Relative)); }

    void Write(const QString& File, const QString& Text) {
        QDir().mkpath(QFileInfo(File).path());
        QFile f(File);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Text.toUtf8());
    }

    // A program in bin that writes its name and each argument in brackets to the log.
    QString Program(const QString& Name) {
        const QString path = Dir.filePath(QStringLiteral("bin/") + Name);
        Write(path, QStringLiteral("#!/bin/sh\nline='%1'\nfor a in \"$@\"; do line=\"$line [$a]\"; done\n"
                                   "echo \"$line\" >> '%2'\n")
                        .arg(Name, Path("log")));
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }

    // An entry in the home's applications folder (or the system's), its other keys as given.
    void Entry(const QString& Id, const QString& Keys, const char* Folder = "home") {
        Write(Path(Folder) + QStringLiteral("/applications/") + Id,
              QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\n%2\n").arg(Id, Keys));
    }

    QStringList Ids(const QString& Type) {
        QStringList ids;
        for (const TDesktopApp& app : DesktopAppsFor(Type))
            ids << app.Id;
        return ids;
    }

    QStringList Log(qsizetype Lines) {
        QStringList lines;
        (void)QTest::qWaitFor(
            [&] {
                QFile f(Path("log"));
                if (f.open(QIODevice::ReadOnly))
                    lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                return lines.size() >= Lines;
            },
            5000);
        return lines;
    }

    QTemporaryDir Dir;
    std::optional<ScopedEnv> DataHome, DataDirs, ConfigHome, ConfigDirs, Desktop, Bin, Filter;
    QString OldDesktopFile;
};

TEST_F(DesktopAppsTest, TheDesktopsDefaultComesFirstThenAddedThenListedAndTheUninstalledNever) {
    const QString exec = QStringLiteral("Exec=%1 %f").arg(Program(QStringLiteral("tool")));
    Entry(QStringLiteral("listed.desktop"), exec + QStringLiteral("\nMimeType=text/plain;text/x-log;"));
    Entry(QStringLiteral("default.desktop"), exec + QStringLiteral("\nMimeType=image/png;"));
    Entry(QStringLiteral("kde/added.desktop"), exec);
    Entry(QStringLiteral("removed.desktop"), exec + QStringLiteral("\nMimeType=text/plain;"));
    Entry(QStringLiteral("hidden.desktop"), exec + QStringLiteral("\nMimeType=text/plain;\nHidden=true"));
    Entry(QStringLiteral("gone.desktop"), QStringLiteral("Exec=/no/such/program %f\nMimeType=text/plain;"));
    Entry(QStringLiteral("untried.desktop"),
          exec + QStringLiteral("\nTryExec=no-such-program\nMimeType=text/plain;"));
    Write(Path("home/applications/link.desktop"),
          QStringLiteral("[Desktop Entry]\nType=Link\nURL=https://example.org\nMimeType=text/plain;\n"));
    // The system's entry of the same ID as the home's is hidden by it; its own one counts.
    Entry(QStringLiteral("listed.desktop"), QStringLiteral("Exec=/no/such/program\nMimeType=text/plain;"),
          "system");
    Entry(QStringLiteral("system.desktop"), exec + QStringLiteral("\nMimeType=text/plain;"), "system");
    Write(Path("config/mimeapps.list"), QStringLiteral("[Default Applications]\n"
                                                       "text/plain=gone.desktop;default.desktop;\n"
                                                       "[Added Associations]\n"
                                                       "text/plain=kde-added.desktop;\n"
                                                       "[Removed Associations]\n"
                                                       "text/plain=removed.desktop;\n"));
    EXPECT_EQ(Ids(QStringLiteral("text/plain")),
              QStringList({"default.desktop", "kde-added.desktop", "listed.desktop", "system.desktop"}));
    EXPECT_EQ(Ids(QStringLiteral("text/x-log")), QStringList({"listed.desktop"}));
    EXPECT_TRUE(Ids(QStringLiteral("text/markdown")).isEmpty());
    // A desktop's own list decides over the common one.
    Desktop.reset();
    Desktop.emplace("XDG_CURRENT_DESKTOP", QStringLiteral("X-Test:GNOME"));
    Write(Path("config/gnome-mimeapps.list"),
          QStringLiteral("[Default Applications]\ntext/plain=system.desktop\n"));
    EXPECT_EQ(Ids(QStringLiteral("text/plain")).value(0), QStringLiteral("system.desktop"));
}

TEST_F(DesktopAppsTest, AnExecLineIsSplitAndItsFieldCodesFilledIn) {
    const QString file = QStringLiteral("/tmp/a file.txt");
    TDesktopApp app;
    app.Name = QStringLiteral("Viewer");
    app.Icon = QStringLiteral("viewer-icon");
    app.File = QStringLiteral("/usr/share/applications/viewer.desktop");
    struct TCase {
        QString Exec;
        QStringList Command;
    };
    const TCase cases[] = {
        {"viewer %f", {"viewer", file}},
        {"viewer", {"viewer", file}},
        {"  viewer\t--read-only   %U  ", {"viewer", "--read-only", file}},
        {"\"/opt/my viewer/view\" --open=%u", {"/opt/my viewer/view", "--open=" + file}},
        {"viewer --title %c %i %k %F",
         {"viewer", "--title", "Viewer", "--icon", "viewer-icon", app.File, file}},
        {"viewer \"say \\\"hi\\\" \\$HOME \\`x\\` \\\\\" 100%% \"\"",
         {"viewer", "say \"hi\" $HOME `x` \\", "100%", "", file}},
        {"viewer %d %D %n %N %v %m %f", {"viewer", "", "", "", "", "", "", file}},
        {"viewer \"unclosed", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Exec.toStdString());
        app.Exec = c.Exec;
        EXPECT_EQ(ExecCommand(app, file), c.Command);
    }
    // Without an icon %i gives nothing at all.
    app.Icon.clear();
    app.Exec = QStringLiteral("viewer %i %f");
    EXPECT_EQ(ExecCommand(app, file), QStringList({"viewer", file}));
}

TEST_F(DesktopAppsTest, TheViewerIsNeverThisProgramAndNoneToStartIsSaidSo) {
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.scribora"));
    const QString self = QCoreApplication::applicationFilePath();
    const QString alias = Path("bin/alias");
    ASSERT_TRUE(QFile::link(self, alias));
    const QString copy = Program(QFileInfo(self).fileName());
    Program(QStringLiteral("own"));
    // This program under its own ID, by its path, through a link, and another copy of the same
    // name: each the desktop's choice before the viewer, none of them started.
    Entry(QStringLiteral("org.example.scribora.desktop"),
          QStringLiteral("Exec=own %F\nMimeType=text/plain;"));
    Entry(QStringLiteral("by-path.desktop"), QStringLiteral("Exec=%1 %F\nMimeType=text/plain;").arg(self));
    Entry(QStringLiteral("by-link.desktop"), QStringLiteral("Exec=alias %F\nMimeType=text/plain;"));
    Entry(QStringLiteral("copy.desktop"), QStringLiteral("Exec=%1 %F\nMimeType=text/plain;").arg(copy));
    Write(Path("config/mimeapps.list"),
          QStringLiteral("[Default Applications]\ntext/plain=org.example.scribora."
                         "desktop;by-path.desktop;by-link.desktop;copy.desktop\n"));
    const QString file = Path("big.txt");
    Write(file, QStringLiteral("large"));
    EXPECT_EQ(StartExternalViewer(file), vsNoViewer);

    // A program of the desktop's that needs a terminal gets one when there is one.
    Entry(QStringLiteral("pager.desktop"), QStringLiteral("Exec=%1 %f\nTerminal=true\nMimeType=text/plain;")
                                               .arg(Program(QStringLiteral("pager"))));
    EXPECT_EQ(StartExternalViewer(file), vsNoViewer);
    Program(QStringLiteral("x-terminal-emulator"));
    EXPECT_EQ(StartExternalViewer(file), vsStarted);
    EXPECT_EQ(Log(1), QStringList({"x-terminal-emulator [-e] [" + Path("bin/pager") + "] [" + file + "]"}));

    // With no program of the desktop's, a viewer of any text found on PATH; the file given by its
    // absolute path.
    QFile::remove(Path("home/applications/pager.desktop"));
    Program(QStringLiteral("xmore"));
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Dir.path()));
    EXPECT_EQ(StartExternalViewer(QStringLiteral("big.txt")), vsStarted);
    QDir::setCurrent(old);
    EXPECT_EQ(Log(2).value(1), "xmore [" + file + "]");
    EXPECT_EQ(Log(2).size(), 2);
}

} // namespace
