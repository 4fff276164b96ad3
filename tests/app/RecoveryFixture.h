#pragma once
// A main window whose recovery copies are taken after a short pause, in a state folder that
// starts empty, with the means to let the event loop run until a copy is on disk and to leave
// a run's copies behind as a killed run does.

#include "app/Recovery.h"
#include "tests/app/SaveFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <map>

class RecoveryFixture : public SaveFixture {
protected:
    void SetUp() override {
        TRecovery::PauseMs = 20;
        QDir(TRecovery::RootFolder()).removeRecursively();
        SaveFixture::SetUp();
    }
    void TearDown() override {
        SaveFixture::TearDown();
        QDir(TRecovery::RootFolder()).removeRecursively();
        TRecovery::PauseMs = 1000;
    }

    // Lets the event loop run, falling idle between rounds as it does when it waits, until Done
    // holds or a few seconds have passed.
    template <class F> static bool WaitFor(F Done) {
        QDeadlineTimer deadline(5000);
        while (!Done()) {
            if (deadline.hasExpired()) return false;
            Application->DoActionIdle();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(2);
        }
        return true;
    }

    // Every copy file under the recovery folder, by path, with its bytes.
    static std::map<QString, QByteArray> Copies() {
        std::map<QString, QByteArray> found;
        QDir root(TRecovery::RootFolder());
        for (const QString& run : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString& file :
                 QDir(root.filePath(run)).entryList({QStringLiteral("*.copy")}, QDir::Files))
                found[root.filePath(run) + QLatin1Char('/') + file] =
                    Contents(root.filePath(run) + QLatin1Char('/') + file);
        return found;
    }
    // Waits until there are Count copies, each current with a document's text.
    bool WaitForCopies(std::size_t Count) {
        return WaitFor([&] {
            const auto copies = Copies();
            if (copies.size() != Count) return false;
            for (TDoc* doc : Form->DocList)
                if (doc->Memo->Modified()) {
                    const QByteArray text = doc->Memo->GetTextBuf();
                    bool found = false;
                    for (const auto& [path, bytes] : copies)
                        found = found || bytes.endsWith(text);
                    if (!found) return false;
                }
            return true;
        });
    }

    // What a killed run leaves: its folder as it is now, under a name of its own, with a lock
    // that nobody holds. Then the window goes, as the next start comes.
    void KillRun() {
        ASSERT_FALSE(Form->Recovery->Folder().isEmpty());
        const QString dead = TRecovery::RootFolder() + QStringLiteral("/killed-%1").arg(++Killed);
        ASSERT_TRUE(QDir().mkpath(dead));
        QDir from(Form->Recovery->Folder());
        for (const QString& file : from.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(from.filePath(file), dead + QLatin1Char('/') + file));
        delete Form;
        Form = nullptr;
        MainF = nullptr;
    }

    // The next start; the restore question, if asked, gets Answer.
    void StartAgain(int Answer) {
        Interaction.Answers.push_back(Answer);
        CreateMainForm();
    }

    static QString RestoreQuestion(const QStringList& Names) {
        const bool one = Names.size() == 1;
        return QStringLiteral(
                   "Scribora ended before the changes to %1 were saved:\n%2\n\nDo you want to restore %3?\n"
                   "Yes opens %3 again, No discards %3, Cancel keeps %3 for the next start.")
            .arg(one ? QStringLiteral("one document") : QStringLiteral("%1 documents").arg(Names.size()),
                 Names.join(QLatin1Char('\n')), one ? QStringLiteral("it") : QStringLiteral("them"));
    }

    int Killed = 0;
};
