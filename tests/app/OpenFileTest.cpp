// Opening a file into a new tab: what the tab is after each outcome of the load, the questions
// asked on the way, the outside viewer for a text too large, and the ".LOG" stamp.
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/qt/MemoHandle.h"
#include "tests/app/OpenFixture.h"
#include "tests/support/OrdinaryUser.h"

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString CannotFindText(const QString& Path) {
    return QStringLiteral("Cannot find the ") + Path +
           QStringLiteral(" file.\nDo you want to create a new file?");
}
const QString TooLargeText = QStringLiteral(
    "This file too large for Scribora to open.\nWould you like to use WordPad to read this file?");
const QString LaunchFailureText = QStringLiteral("There was a failure in launching WordPad");
const QString NoViewerText =
    QStringLiteral("There is no other program to read this file with.\nInstall a text "
                   "viewer, or make one the desktop's default program for text files.");

using OpenFileTest = OpenFixture;

// The state every outcome that keeps the tab shares: the last tab, active, named after the file;
// tied to it only when the tab holds the file's text (or is to create it).
enum class TTied { Tied, Untied };
void ExpectTabNamedAfter(TMainF* Form, const QString& Path, const QString& FileNamePart,
                         TTied Tied = TTied::Tied) {
    ASSERT_FALSE(Form->DocList.empty());
    TDoc* doc = Form->DocList.back();
    EXPECT_EQ(Form->PageControl1->ActivePageIndex(), int(Form->DocList.size()) - 1);
    EXPECT_EQ(Form->ActiveMemo(), doc->Memo);
    EXPECT_EQ(doc->FileName, Path);
    EXPECT_EQ(doc->Sheet->Caption(), FileNamePart);
    EXPECT_EQ(doc->FileBacked, Tied == TTied::Tied);
    EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora - ") + Path);
}

TEST_F(OpenFileTest, ALoadedFileIsTheActiveTabWithItsTextTheCaretAtTheStartAndNotModified) {
    CreateMainForm();
    Form->OpenDialog->SetInitialDir(Dir.path());
    const QString path = Put(QStringLiteral("notes.txt"), "one\ntwo\r\nthree\rfour\n\rfive");
    Open(path);

    ASSERT_EQ(Form->DocList.size(), 2u);
    ExpectTabNamedAfter(Form, path, QStringLiteral("notes.txt"));
    TMemo* memo = Form->ActiveMemo();
    // Each lone CR or LF became CR LF, and LF CR two breaks.
    EXPECT_EQ(memo->GetTextBuf(), QByteArray("one\r\ntwo\r\nthree\r\nfour\r\n\r\nfive"));
    EXPECT_EQ(memo->SelStart(), 0);
    EXPECT_EQ(memo->SelLength(), 0);
    EXPECT_FALSE(memo->Modified());
    EXPECT_FALSE(memo->CanUndo());
    EXPECT_TRUE(Form->OpenDialog->InitialDir().isEmpty());
    EXPECT_TRUE(Interaction.Messages.empty());
    Idle();
    EXPECT_FALSE(Form->FileSave1->Enabled());
}

TEST_F(OpenFileTest, AnOpenUsesUpAnUntitledNumberAndTheSameFileOpensTwiceInTwoTabs) {
    CreateMainForm();
    const QString path = Put(QStringLiteral("twice.txt"), "same");
    Open(path);
    Open(path);
    // Untitled1 came with the form and the two opens took 2 and 3, so the next new tab is
    // Untitled4 although no Untitled2 or Untitled3 was ever shown.
    Form->FileNew1->Execute();
    ASSERT_EQ(Form->DocList.size(), 4u);
    EXPECT_EQ(TabCaption(1), QStringLiteral("twice.txt"));
    EXPECT_EQ(TabCaption(2), QStringLiteral("twice.txt"));
    EXPECT_EQ(Form->DocList[1]->Memo->GetTextBuf(), QByteArray("same"));
    EXPECT_EQ(Form->DocList[2]->Memo->GetTextBuf(), QByteArray("same"));
    EXPECT_EQ(TabCaption(3), QStringLiteral("Untitled4"));
}

TEST_F(OpenFileTest, TheOpenCommandOpensTheChosenFileAndCancellingChangesNothing) {
    CreateMainForm();
    const QString path = Put(QStringLiteral("chosen.txt"), "chosen");
    Interaction.Dialogs.push_back([](TCommonDialog&) { return false; });
    Form->FileOpen1->Execute();
    EXPECT_EQ(Form->DocList.size(), 1u);
    EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora - Untitled1"));

    Interaction.Dialogs.push_back([&](TCommonDialog& dialog) {
        static_cast<TOpenDialog&>(dialog).SetFileName(path);
        return true;
    });
    Form->FileOpen1->Execute();
    ASSERT_EQ(Interaction.DialogsShown.size(), 2u);
    EXPECT_EQ(Interaction.DialogsShown[1], QStringLiteral("TOpenDialog"));
    ASSERT_EQ(Form->DocList.size(), 2u);
    ExpectTabNamedAfter(Form, path, QStringLiteral("chosen.txt"));
    EXPECT_EQ(Form->ActiveMemo()->GetTextBuf(), QByteArray("chosen"));
}

// ---------------------------------------------------------------------------------------------
TEST_F(OpenFileTest, AFirstLineBeginningWithDotLogInAnyCaseGetsTheStampAndMarksTheTabModified) {
    struct TCase {
        QByteArray File;
        QByteArray Expected;
        bool Stamped;
    };
    const QByteArray stamp = StampLine();
    const TCase cases[] = {
        {".LOG", ".LOG\r\n" + stamp, true},              // no final break: a break, then the stamp
        {".log\r\n", ".log\r\n" + stamp + "\r\n", true}, // a final break: the stamp, then a break
        {".LoG diary\nday one\n", ".LoG diary\r\nday one\r\n" + stamp + "\r\n", true},
        {".LOGGED", ".LOGGED\r\n" + stamp, true}, // whatever follows the four characters
        {" .LOG", " .LOG", false},                // a blank first
        {".LO", ".LO", false},
        {".LO\nG", ".LO\r\nG", false},
        {"first\r\n.LOG", "first\r\n.LOG", false}, // only the first line counts
        {"", "", false},
    };
    CreateMainForm();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        Open(Put(QStringLiteral("diary.txt"), c.File));
        TMemo* memo = Form->ActiveMemo();
        EXPECT_EQ(memo->GetTextBuf(), c.Expected);
        EXPECT_EQ(memo->Modified(), c.Stamped);
        if (c.Stamped) {
            EXPECT_EQ(memo->SelStart(), c.Expected.size()); // the caret after the stamp
        }
        Idle();
        EXPECT_EQ(Form->FileSave1->Enabled(), c.Stamped);
    }
}

// ---------------------------------------------------------------------------------------------
// A path that names nothing gets the question to create it; No takes the new tab away again.
TEST_F(OpenFileTest, AMissingFileAsksToCreateItAndNoClosesTheNewTab) {
    Put(QStringLiteral("plain.txt"), "text");
    const QString paths[] = {
        Dir.filePath(QStringLiteral("missing.txt")),
        Dir.filePath(QStringLiteral("no-such-folder/file.txt")),
        Dir.filePath(QStringLiteral("plain.txt/file.txt")),
        QStringLiteral("relative-and-missing.txt"),
        // The system would read the name only up to the NUL, and open plain.txt.
        Dir.filePath(QStringLiteral("plain.txt")) + QChar(0) + QStringLiteral("other.txt"),
    };
    CreateMainForm();
    Form->OpenDialog->SetInitialDir(Dir.path());
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        Interaction.Messages.clear();
        Interaction.Answers = {IDNO};
        Open(path);
        ASSERT_EQ(Interaction.Messages.size(), 1u);
        EXPECT_EQ(Interaction.Messages[0].Text, CannotFindText(path));
        EXPECT_EQ(Interaction.Messages[0].Caption, QStringLiteral("Scribora"));
        EXPECT_EQ(Interaction.Messages[0].Flags, MB_YESNO | MB_ICONINFORMATION);
        EXPECT_EQ(Interaction.Messages[0].Owner, Form);
        ASSERT_EQ(Form->DocList.size(), 1u);
        EXPECT_EQ(Form->ActiveMemo(), Form->DocList[0]->Memo);
        EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora - Untitled1"));
        EXPECT_EQ(Form->OpenDialog->InitialDir(), Dir.path());
    }
}

// What is there but cannot be read is said so with the reason, and no tab is opened: a question
// to create it would let the first save write over it. A FIFO with a writer and an endless device
// must not hang the program: the alarm ends the test binary if opening one ever blocks.
TEST_F(OpenFileTest, WhatIsThereButCannotBeReadIsSaidSoWithTheReasonAndOpensNoTab) {
    const QString secret = Put(QStringLiteral("secret.txt"), "secret");
    ASSERT_EQ(::chmod(QFile::encodeName(Dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0200), 0);
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("folder")));
    const QString fifo = Dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const struct {
        QString Path;
        const char* Reason;
    } cases[] = {
        {secret, "Permission denied."},
        {Dir.filePath(QStringLiteral("folder")), "Is a directory."},
        {fifo, "Not a regular file."},
        {QStringLiteral("/dev/zero"), "Not a regular file."},
    };
    CreateMainForm();
    Form->OpenDialog->SetInitialDir(Dir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        Interaction.Messages.clear();
        Interaction.Answers = {IDOK};
        ::alarm(30);
        {
            const TAsOrdinaryUser user;
            EXPECT_TRUE(user.Ok());
            Open(c.Path);
        }
        ::alarm(0);
        ASSERT_EQ(Interaction.Messages.size(), 1u);
        EXPECT_EQ(Interaction.Messages[0].Text.toStdString(),
                  ("Cannot read the " + c.Path + " file.\n").toStdString() + c.Reason);
        EXPECT_EQ(Interaction.Messages[0].Caption, QStringLiteral("Scribora"));
        EXPECT_EQ(Interaction.Messages[0].Flags, MB_OK | MB_ICONERROR);
        ASSERT_EQ(Form->DocList.size(), 1u);
        EXPECT_EQ(Form->ActiveMemo(), Form->DocList[0]->Memo);
        EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora - Untitled1"));
        EXPECT_EQ(Form->OpenDialog->InitialDir(), Dir.path());
    }
    ::close(writer);
    QFile f(secret);
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(Contents(secret), QByteArray("secret"));
}

TEST_F(OpenFileTest, StartingWithAMissingFileAndAnsweringNoLeavesTheWindowWithoutTabs) {
    Interaction.Answers = {IDNO};
    CreateMainForm({Dir.filePath(QStringLiteral("missing.txt"))});
    EXPECT_EQ(Form->PageControl1->PageCount(), 0);
    EXPECT_TRUE(Form->DocList.empty());
    EXPECT_EQ(Form->ActiveMemo(), nullptr);
    EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora"));
}

TEST_F(OpenFileTest, AnsweringYesKeepsAnEmptyTabTiedToThePathThatTheFirstSaveCreatesWithoutADialog) {
    CreateMainForm();
    Form->OpenDialog->SetInitialDir(Dir.path());
    const QString path = Dir.filePath(QStringLiteral("new.txt"));
    Interaction.Answers = {IDYES};
    Open(path);
    ASSERT_EQ(Interaction.Messages.size(), 1u);
    ASSERT_EQ(Form->DocList.size(), 2u);
    ExpectTabNamedAfter(Form, path, QStringLiteral("new.txt"));
    EXPECT_TRUE(Form->ActiveMemo()->GetTextBuf().isEmpty());
    EXPECT_FALSE(Form->ActiveMemo()->Modified());
    EXPECT_TRUE(Form->OpenDialog->InitialDir().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    Idle();
    EXPECT_FALSE(Form->FileSave1->Enabled());

    Form->ActiveMemo()->SetFocus();
    QTest::keyClicks(Form->ActiveMemo()->Editor(), QStringLiteral("x"));
    Idle();
    ASSERT_TRUE(Form->FileSave1->Enabled());
    Form->FileSave1->Execute();
    EXPECT_EQ(Contents(path), QByteArray("x"));
    EXPECT_TRUE(Interaction.DialogsShown.empty());
}

// ---------------------------------------------------------------------------------------------
TEST_F(OpenFileTest, ATooLargeTextBesideOtherTabsLeavesAnEmptyTabAndTheWindowOpen) {
    // Four bytes, five characters once its break is CR LF: the limit is the text's, not the file's.
    TMemo::SetCapacity(4);
    const QString path = Put(QStringLiteral("big.log"), ".L\nG");
    CreateMainForm();
    Form->OpenDialog->SetInitialDir(Dir.path());
    Interaction.Answers = {IDNO};
    Open(path);

    ASSERT_EQ(Interaction.Messages.size(), 1u);
    EXPECT_EQ(Interaction.Messages[0].Text, TooLargeText);
    EXPECT_EQ(Interaction.Messages[0].Flags, MB_YESNO | MB_ICONINFORMATION);
    ASSERT_EQ(Form->DocList.size(), 2u);
    ExpectTabNamedAfter(Form, path, QStringLiteral("big.log"), TTied::Untied);
    EXPECT_TRUE(Form->ActiveMemo()->GetTextBuf().isEmpty());
    EXPECT_FALSE(Form->ActiveMemo()->Modified());
    EXPECT_EQ(Form->OpenDialog->InitialDir(), Dir.path());
    // A close would have been posted before this; twice, so a freed window would be gone too.
    const QPointer<QWidget> window = Form->Handle();
    DeliverPosted();
    DeliverPosted();
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(Form->DocList.size(), 2u);

    // A keystroke and Save ask for a name instead of writing the empty tab over the file.
    Form->DocList.back()->Memo->SetFocus();
    QTest::keyClicks(Form->DocList.back()->Memo->Editor(), QStringLiteral("x"));
    Idle();
    Interaction.Dialogs.push_back([](TCommonDialog&) { return false; });
    Form->FileSave1->Execute();
    EXPECT_EQ(Interaction.DialogsShown.size(), 1u);
    EXPECT_EQ(Contents(path), QByteArray(".L\nG"));

    // At the limit it opens.
    TMemo::SetCapacity(5);
    Open(path);
    EXPECT_EQ(Form->ActiveMemo()->GetTextBuf(), QByteArray(".L\r\nG"));
}

TEST_F(OpenFileTest, YesStartsTheViewerDetachedWithTheAbsolutePathAsItsOneArgument) {
    TMemo::SetCapacity(1);
    const QString record = InstallRecordingViewer();
    // A name that an opener would read as an option, with a blank in it, given relative.
    Put(QStringLiteral("-v big file.txt"), "too large");
    ASSERT_TRUE(QDir::setCurrent(Dir.path()));
    CreateMainForm();
    Interaction.Answers = {IDYES};
    Open(QStringLiteral("-v big file.txt"));

    EXPECT_EQ(RecordedArguments(record),
              QStringList({QStringLiteral("1"), Dir.filePath(QStringLiteral("-v big file.txt"))}));
    ASSERT_EQ(Interaction.Messages.size(), 1u);
    ExpectTabNamedAfter(Form, QStringLiteral("-v big file.txt"), QStringLiteral("-v big file.txt"),
                        TTied::Untied);
}

TEST_F(OpenFileTest, NoViewerToStartAndAViewerThatCannotStartAreEachSaidSo) {
    TMemo::SetCapacity(1);
    const QString path = Put(QStringLiteral("big.txt"), "too large");
    struct TCase {
        const char* Name;
        std::function<void()> Arrange;
        QString Message;
    };
    const TCase cases[] = {
        {"no viewer at all", [&] { RemoveViewer(); }, NoViewerText},
        {"a viewer whose program lacks execute permission", [&] { InstallViewer("#!/bin/sh\n", false); },
         NoViewerText},
        {"a viewer whose program is no program",
         [&] {
             InstallViewer(QByteArray("\x7f"
                                      "ELF garbage",
                                      12));
         },
         LaunchFailureText},
    };
    CreateMainForm();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Arrange();
        Interaction.Messages.clear();
        Interaction.Answers = {IDYES, IDOK};
        Open(path);
        ASSERT_EQ(Interaction.Messages.size(), 2u);
        EXPECT_EQ(Interaction.Messages[0].Text, TooLargeText);
        EXPECT_EQ(Interaction.Messages[1].Text, c.Message);
        EXPECT_EQ(Interaction.Messages[1].Caption, QStringLiteral("Scribora"));
        EXPECT_EQ(Interaction.Messages[1].Flags, MB_OK | MB_ICONEXCLAMATION);
        ExpectTabNamedAfter(Form, path, QStringLiteral("big.txt"), TTied::Untied);
    }
}

TEST_F(OpenFileTest, ATooLargeTextInTheOnlyTabClosesTheWindowWhicheverTheAnswer) {
    TMemo::SetCapacity(1);
    const QString big = Put(QStringLiteral("big.txt"), "too large");
    const QString record = InstallRecordingViewer();
    for (int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        Interaction.Answers = {answer};
        CreateMainForm({big});
        ASSERT_EQ(Form->DocList.size(), 1u);
        ExpectTabNamedAfter(Form, big, QStringLiteral("big.txt"), TTied::Untied);
        EXPECT_TRUE(WindowGoes());
        if (Form) {
            delete Form;
            Form = nullptr;
        }
    }
    EXPECT_EQ(RecordedArguments(record), QStringList({QStringLiteral("1"), big}));
}

// Running out of memory is not a text too large: no question about the viewer, no viewer, and no
// close of the window; the standard error box says what happened, and the tab stays, untied.
TEST_F(OpenFileTest, MemoryRunningOutWhileOpeningIsSaidSoAndOffersNoViewer) {
    const QString path = Put(QStringLiteral("fits.txt"), "a text that fits");
    CreateMainForm();
    Interaction.Answers = {IDOK};
    MemoHandle::FailNextFillForTesting();
    Open(path);
    ASSERT_EQ(Interaction.Messages.size(), 1u);
    EXPECT_EQ(Interaction.Messages[0].Text,
              QStringLiteral("Not enough memory to open file \"%1\".").arg(path));
    EXPECT_EQ(Interaction.Messages[0].Flags, unsigned(MB_OK | MB_ICONSTOP)); // and no question
    ASSERT_EQ(Form->DocList.size(), 2u);
    ExpectTabNamedAfter(Form, path, QStringLiteral("fits.txt"), TTied::Untied);
    EXPECT_TRUE(Form->ActiveMemo()->GetTextBuf().isEmpty());
    const QPointer<QWidget> window = Form->Handle();
    DeliverPosted();
    EXPECT_FALSE(window.isNull());
    // Memory to be had again, the same file opens.
    Open(path);
    EXPECT_EQ(Form->ActiveMemo()->GetTextBuf(), QByteArray("a text that fits"));
}

TEST_F(OpenFileTest, ACommandLineOpensAllItsFilesBeforeThePostedCloseEndsTheProgram) {
    TMemo::SetCapacity(4);
    const QString big = Put(QStringLiteral("big.txt"), "too large");
    const QString small = Put(QStringLiteral("small.txt"), "ok");
    Interaction.Answers = {IDNO};
    CreateMainForm({big, small});
    ASSERT_EQ(Form->DocList.size(), 2u);
    EXPECT_EQ(Form->ActiveMemo()->GetTextBuf(), QByteArray("ok"));
    EXPECT_TRUE(WindowGoes());
}

// ---------------------------------------------------------------------------------------------
// /proc/self/mem opens as a regular file and fails on the first read.
TEST_F(OpenFileTest, AFailureWhileReadingIsReportedWithItsOwnMessageAndTheTabStaysEmpty) {
    const QString failing = QStringLiteral("/proc/self/mem");
    const QString good = Put(QStringLiteral("good.txt"), "good");
    Interaction.Answers = {IDOK};
    // From the command line: the report does not end the start, and the next file still opens.
    CreateMainForm({failing, good});
    ASSERT_EQ(Interaction.Messages.size(), 1u);
    EXPECT_TRUE(Interaction.Messages[0].Text.contains(failing)) << Interaction.Messages[0].Text.toStdString();
    EXPECT_EQ(Interaction.Messages[0].Flags & 0xF0u, MB_ICONSTOP);
    ASSERT_EQ(Form->DocList.size(), 2u);
    TDoc* first = Form->DocList[0];
    EXPECT_EQ(first->FileName, failing);
    EXPECT_EQ(first->Sheet->Caption(), QStringLiteral("mem"));
    EXPECT_FALSE(first->FileBacked);
    EXPECT_TRUE(first->Memo->GetTextBuf().isEmpty());
    EXPECT_FALSE(first->Memo->Modified());
    EXPECT_EQ(Form->ActiveMemo()->GetTextBuf(), QByteArray("good"));
}

TEST_F(OpenFileTest, AFailureWhileReadingLeavesTheOpenDialogsFolderAsItWas) {
    CreateMainForm();
    Form->OpenDialog->SetInitialDir(Dir.path());
    Interaction.Answers = {IDOK};
    Open(QStringLiteral("/proc/self/mem"));
    ExpectTabNamedAfter(Form, QStringLiteral("/proc/self/mem"), QStringLiteral("mem"), TTied::Untied);
    EXPECT_EQ(Form->OpenDialog->InitialDir(), Dir.path());
}

} // namespace
