#pragma once
// A main window with a folder of files to open, a fixed clock for the ".LOG" stamp, and a viewer
// of the test's own (a desktop entry for plain text, its program a script) when a test asks for
// one. The memo's capacity, the clock, PATH and the desktop's data folder are put back after
// each test.

#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/StdCtrls.h"
#include "platform/SysUtils.h"
#include "tests/support/MainFormFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

class OpenFixture : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        ASSERT_TRUE(Dir.isValid());
        SavedCapacity = TMemo::Capacity();
        SavedPath = qgetenv("PATH");
        SavedDataHome = qgetenv("XDG_DATA_HOME");
        // The desktop's programs of this test alone.
        qputenv("XDG_DATA_HOME", QFile::encodeName(Dir.filePath(QStringLiteral("data"))));
        SavedCurrent = QDir::currentPath();
        SetNowForTesting([] { return Stamped(); });
    }

    void TearDown() override {
        TMemo::SetCapacity(SavedCapacity);
        qputenv("PATH", SavedPath);
        qputenv("XDG_DATA_HOME", SavedDataHome);
        QDir::setCurrent(SavedCurrent);
        SetNowForTesting({});
        MainFormFixture::TearDown();
    }

    static TDateTime Stamped() { return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0); }
    // The line the ".LOG" stamp adds: a CR, then the moment as DateTimeToStr writes it.
    static QByteArray StampLine() { return "\r" + CodePage::QStringToAnsi(DateTimeToStr(Stamped())); }

    QString Put(const QString& Name, QByteArrayView Bytes) {
        const QString path = Dir.filePath(Name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << Name.toStdString();
        file.write(Bytes.data(), Bytes.size());
        return path;
    }

    QByteArray Contents(const QString& Path) const {
        QFile file(Path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    // Every road to a file ends this way.
    void Open(const QString& Path) {
        Form->OpenDialog->SetFileName(Path);
        Form->OpenFile();
    }

    TDoc* LastDoc() const { return Form->DocList.back(); }

    // Delivers everything posted so far: what is posted after it arrives after it.
    void DeliverPosted() {
        bool delivered = false;
        QTimer::singleShot(0, qApp, [&] { delivered = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return delivered; }));
    }

    // True once a posted close has taken the window away; the fixture then has none to free.
    bool WindowGoes() {
        const QPointer<QWidget> window = Form->Handle();
        if (!QTest::qWaitFor([&] { return window.isNull(); })) return false;
        Form = nullptr;
        return true;
    }

    // Installs a viewer of plain text: a desktop entry whose program is a script with this body,
    // in a folder that is all there is on PATH. The record file it may write is returned.
    QString InstallViewer(const QByteArray& Body, bool Executable = true) {
        const QString bin = Dir.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        const QString viewer = bin + QStringLiteral("/viewer");
        QFile file(viewer);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Body);
        file.close();
        QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (Executable) mode |= QFileDevice::ExeOwner;
        file.setPermissions(mode);
        Put(QStringLiteral("data/applications/test-viewer.desktop"),
            QStringLiteral(
                "[Desktop Entry]\nType=Application\nName=Viewer\nExec=%1 %f\nMimeType=text/plain;\n")
                .arg(viewer)
                .toUtf8());
        // Nothing else on PATH: a viewer of the system's must never be found instead.
        qputenv("PATH", QFile::encodeName(bin));
        return Dir.filePath(QStringLiteral("viewer-arguments"));
    }

    // A viewer that writes down how many arguments it was given and each of them, one a line.
    QString InstallRecordingViewer() {
        const QByteArray record = QFile::encodeName(Dir.filePath(QStringLiteral("viewer-arguments")));
        return InstallViewer("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record + ".part' && /bin/mv '" +
                             record + ".part' '" + record + "'\n");
    }

    // No viewer entry, and only the folder of the test's own programs on PATH, so no viewer is
    // found at all.
    void RemoveViewer() {
        QFile::remove(Dir.filePath(QStringLiteral("data/applications/test-viewer.desktop")));
        const QString empty = Dir.filePath(QStringLiteral("empty-bin"));
        QDir().mkpath(empty);
        qputenv("PATH", QFile::encodeName(empty));
    }

    QStringList RecordedArguments(const QString& Record) {
        if (!QTest::qWaitFor([&] { return QFile::exists(Record); }))
            return {QStringLiteral("<viewer never ran>")};
        QStringList lines = QString::fromLocal8Bit(Contents(Record)).split(u'\n');
        if (lines.value(lines.size() - 1).isEmpty()) lines.removeLast();
        return lines;
    }

    QTemporaryDir Dir;
    qsizetype SavedCapacity = 0;
    QByteArray SavedPath;
    QByteArray SavedDataHome;
    QString SavedCurrent;
};
