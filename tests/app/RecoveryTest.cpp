// Recovery copies: taken after a pause, private, gone with the text's end; a killed run's copies
// offered back in one question and restored byte for byte; a live run's left alone.
#include "app/DiskChanges.h"
#include "app/RecoveryCopy.h"
#include "platform/Messages.h"
#include "tests/app/RecoveryFixture.h"
#include "tests/support/AnsiText.h"

#include <QFileInfo>

#include <sys/stat.h>

namespace {

using RecoveryTest = RecoveryFixture;

int ModeOf(const QString& Path) {
    struct stat st {};
    return ::stat(QFile::encodeName(Path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

TEST_F(RecoveryTest, AModifiedDocumentIsCopiedPrivatelyAfterAPauseAndAnUnmodifiedOneNever) {
    // Untitled1 stays unmodified; the file is modified.
    FileDoc(Path("a.txt"), "clean");
    Form->FileNew1->Execute();
    Edit("typed \xCF\xF0\xE8\xE2\xE5\xF2");
    ASSERT_TRUE(WaitForCopies(1));
    const auto copies = Copies();
    const QString copy = copies.begin()->first;
    const std::optional<TRecoveryCopy> read = ParseRecoveryCopy(copies.begin()->second);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->FileName, "Untitled3");
    EXPECT_FALSE(read->FileBacked);
    EXPECT_EQ(read->Text, "typed \xCF\xF0\xE8\xE2\xE5\xF2");
    EXPECT_EQ(ModeOf(copy), 0600);
    EXPECT_EQ(ModeOf(QFileInfo(copy).absolutePath()), 0700);
    EXPECT_TRUE(Interaction.Messages.empty());
}

TEST_F(RecoveryTest, AKilledRunsDocumentsComeBackByteForByteTiedToTheirFilesAndModified) {
    struct Case {
        const char* Name;
        QByteArray Text;
        bool File;
    };
    const Case cases[] = {
        {"untitled", "draft\r\nsecond line", false},
        {"file", "saved once, then changed", true},
        {"cyrillic", "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0\r\n", true},
        {"empty", "", true},
        {"every byte", AllBytes(), false},
    };
    // Untitled1 is the start-up tab; each case gets a tab of its own.
    QStringList names;
    for (const Case& c : cases) {
        if (c.File) {
            FileDoc(Path(QLatin1String(c.Name)), "on disk");
            RememberDiskState(*ActiveDoc());
        } else {
            Form->FileNew1->Execute();
        }
        Edit(c.Text);
        names << ActiveDoc()->FileName;
    }
    ASSERT_TRUE(WaitForCopies(std::size(cases)));
    KillRun();

    StartAgain(IDYES);
    ASSERT_EQ(Interaction.Messages.size(), 1u);
    const auto& asked = Interaction.Messages[0];
    EXPECT_EQ(asked.Text, RestoreQuestion(names));
    EXPECT_EQ(asked.Caption, "Scribora");
    EXPECT_EQ(asked.Flags, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    EXPECT_EQ(asked.Owner, Form);
    // The empty start-up tab gave way; the documents are back in their order, the last shown.
    ASSERT_EQ(Form->DocList.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].Name);
        TDoc* doc = Doc(int(i));
        EXPECT_EQ(doc->FileName, names[int(i)]);
        EXPECT_EQ(doc->FileBacked, cases[i].File);
        EXPECT_TRUE(doc->Memo->Modified());
        EXPECT_EQ(doc->Memo->GetTextBuf(), cases[i].Text);
    }
    EXPECT_EQ(Form->Caption(), "Scribora - " + names.last());
    // Saved where they belong, without a question: the file on disk is as the killed run saw it.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (!cases[i].File) continue;
        Activate(int(i));
        Form->FileSave1->Execute();
        EXPECT_EQ(Contents(Doc(int(i))->FileName), cases[i].Text) << cases[i].Name;
    }
    EXPECT_EQ(Interaction.Messages.size(), 1u);
    // The untitled ones keep their numbers, and new documents are numbered after them.
    Form->FileNew1->Execute();
    EXPECT_EQ(ActiveDoc()->FileName, "Untitled7");
}

TEST_F(RecoveryTest, NoDiscardsTheCopiesAndCancelKeepsThemForTheNextStart) {
    Edit("kept or not");
    ASSERT_TRUE(WaitForCopies(1));
    KillRun();

    StartAgain(IDCANCEL);
    EXPECT_EQ(TabCaptions(), QStringList{"Untitled1"});
    EXPECT_FALSE(ActiveDoc()->Memo->Modified());
    delete Form;
    Form = MainF = nullptr;

    StartAgain(IDNO);
    EXPECT_EQ(Interaction.Messages.size(), 2u);
    EXPECT_EQ(TabCaptions(), QStringList{"Untitled1"});
    EXPECT_TRUE(Copies().empty());
    delete Form;
    Form = MainF = nullptr;

    CreateMainForm();
    EXPECT_EQ(Interaction.Messages.size(), 2u) << "nothing left to offer";
}

TEST_F(RecoveryTest, ARunningRunsCopiesAreNeverOfferedToAnother) {
    Edit("still being typed");
    ASSERT_TRUE(WaitForCopies(1));
    const auto before = Copies();
    // A second window in the same state folder stands for a second run.
    TMainF* first = Form;
    Application->CreateForm(MainF);
    TMainF* second = MainF;
    EXPECT_TRUE(Interaction.Messages.empty());
    EXPECT_EQ(Copies(), before);
    delete second;
    MainF = Form = first;
    EXPECT_EQ(Copies(), before);
}

TEST_F(RecoveryTest, ACopyGoesWhenItsTextIsSavedClosedOrGivenUp) {
    struct Case {
        const char* Name;
        std::function<void()> End;
    };
    const Case cases[] = {
        {"saved", [this] { Form->FileSave1->Execute(); }},
        {"closed, changes declined",
         [this] {
             Interaction.Answers.push_back(IDNO);
             Form->FileClose1->Execute();
         }},
        {"close all, changes declined",
         [this] {
             Interaction.Answers.push_back(IDNO);
             Form->FileCloseAll1->Execute();
         }},
        {"saved under another name",
         [this] {
             ChooseInSaveDialog(Path("elsewhere.txt"));
             Form->FileSaveAs1->Execute();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FileDoc(Path("doc.txt"), "old");
        Edit("new");
        ASSERT_TRUE(WaitForCopies(1));
        c.End();
        EXPECT_TRUE(WaitFor([] { return Copies().empty(); }));
        while (!Form->DocList.empty()) {
            ActiveDoc()->Memo->SetModified(false);
            Form->FileClose1->Execute();
        }
    }
    // The window closed after every question was answered: the run's folder goes with it.
    FileDoc(Path("last.txt"), "old");
    Edit("declined at the end");
    ASSERT_TRUE(WaitForCopies(1));
    const QString folder = Form->Recovery->Folder();
    Interaction.Answers.push_back(IDNO);
    Form->Close();
    ASSERT_TRUE(WaitFor([] { return MainF == nullptr; })) << "the window did not free itself";
    Form = nullptr;
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(RecoveryTest, FlushWritesEveryModifiedDocumentAtOnce) {
    TRecovery::PauseMs = 60 * 60 * 1000;
    Edit("no pause for this one");
    Form->Recovery->Flush();
    const auto copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies.begin()->second.endsWith("no pause for this one"));
}

TEST_F(RecoveryTest, AFolderThatCannotBeWrittenIsReportedOnceAndTheEditorGoesOn) {
    // A file where the state folder should be.
    const QString blocked = Path("state");
    Put(blocked, "not a folder");
    const QByteArray old = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", QFile::encodeName(blocked));
    Interaction.Answers.push_back(IDOK);
    FileDoc(Path("doc.txt"), "old");
    Edit("first");
    EXPECT_TRUE(WaitFor([&] { return !Interaction.Messages.empty(); }));
    Edit("second");
    Form->FileNew1->Execute();
    Edit("third");
    for (int i = 0; i < 20; ++i) {
        Application->DoActionIdle();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    qputenv("XDG_STATE_HOME", old);
    ASSERT_EQ(Interaction.Messages.size(), 1u);
    EXPECT_TRUE(Interaction.Messages[0].Text.startsWith("Scribora cannot keep recovery copies"));
    EXPECT_EQ(Interaction.Messages[0].Flags, MB_OK | MB_ICONEXCLAMATION);
    Activate(1);
    Form->FileSave1->Execute();
    EXPECT_EQ(Contents(Path("doc.txt")), "second");
}

TEST_F(RecoveryTest, TheSessionsEndAsksTheSaveChangesQuestionsAndADeclinedTextKeepsNoCopy) {
    TDoc* first = FileDoc(Path("first.txt"), "one");
    Edit("one, edited");
    TDoc* second = FileDoc(Path("second.txt"), "two");
    Edit("two, edited");
    ASSERT_TRUE(WaitForCopies(2));
    // Cancel at the second question (the first tab) keeps the session from ending.
    Interaction.Answers = {IDNO, IDCANCEL};
    EXPECT_EQ(Form->Perform(WM_QUERYENDSESSION), 0);
    EXPECT_EQ(Asked(), (QStringList{SaveChangesText("second.txt"), SaveChangesText("first.txt")}));
    // Yes to the first, No to the second: the session may end, the first is saved.
    Interaction.Messages.clear();
    Interaction.Answers = {IDNO, IDYES};
    EXPECT_EQ(Form->Perform(WM_QUERYENDSESSION), 1);
    EXPECT_EQ(Contents(first->FileName), "one, edited");
    Form->Perform(WM_ENDSESSION, 1);
    EXPECT_TRUE(Copies().empty());
    // The signal that ends the session's programs then writes no copy of the declined text.
    Form->Recovery->Flush();
    EXPECT_TRUE(Copies().empty());
    // A session that goes on after all: the next change is copied again.
    Activate(2);
    ASSERT_EQ(ActiveDoc(), second);
    Edit("two, edited again");
    EXPECT_TRUE(WaitForCopies(1));
}

TEST(RecoveryCopyTest, ANameOfAnyCharactersComesBackAndACopyCutShortIsRefused) {
    TRecoveryCopy copy;
    copy.FileName = QStringLiteral("/tmp/line\nbreak 100% \u0416.txt");
    copy.FileBacked = true;
    copy.Order = 3;
    copy.DiskStamp = GetFileStamp(QStringLiteral("/"));
    copy.DiskStamp.Known = true;
    const QByteArray text("text\n\nwith blank lines\0", 24);
    copy.Text = text;
    const QByteArray bytes = RecoveryCopyHead(copy, text.size()) + text;
    const std::optional<TRecoveryCopy> read = ParseRecoveryCopy(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->FileName, copy.FileName);
    EXPECT_TRUE(read->FileBacked);
    EXPECT_EQ(read->Order, 3);
    EXPECT_EQ(read->DiskStamp, copy.DiskStamp);
    EXPECT_EQ(read->Text, copy.Text);
    EXPECT_FALSE(ParseRecoveryCopy(bytes.chopped(1)));
    EXPECT_FALSE(ParseRecoveryCopy(bytes + 'x'));
    EXPECT_FALSE(ParseRecoveryCopy("not a copy"));
}

} // namespace

// A UTF-8 or LF document comes back as it was kept: its characters, and the form a save writes.
TEST_F(RecoveryTest, AUtf8LfDocumentComesBackWithItsCharactersAndFormat) {
    const QString path = Path(QStringLiteral("utf8.txt"));
    const QByteArray text = QByteArray(reinterpret_cast<const char*>(u8"中文 и кириллица\r\n😀"));
    FileDoc(path, "on disk");
    RememberDiskState(*ActiveDoc());
    Form->ActiveMemo()->Lines()->SetFormat({teUtf8, lbLf, true});
    Edit(text);
    ASSERT_TRUE(WaitForCopies(1));
    KillRun();

    StartAgain(IDYES);
    TDoc* doc = ActiveDoc();
    ASSERT_EQ(doc->FileName, path);
    EXPECT_EQ(doc->Memo->Lines()->Format(), (TTextFormat{teUtf8, lbLf, true}));
    EXPECT_EQ(doc->Memo->GetTextBuf(), text);
    Form->FileSave1->Execute();
    EXPECT_EQ(Contents(path),
              "\xEF\xBB\xBF" + QByteArray(reinterpret_cast<const char*>(u8"中文 и кириллица\n😀")));
}

// A copy written before documents had formats is an 8-bit CR LF one.
TEST(RecoveryCopyTest, TheFormatComesBackAndACopyWithoutOneIsWindows1251WithCrLf) {
    TRecoveryCopy copy;
    copy.FileName = QStringLiteral("/tmp/a.txt");
    copy.Format = {teUtf8, lbLf, false};
    copy.Text = "x";
    const std::optional<TRecoveryCopy> read = ParseRecoveryCopy(RecoveryCopyHead(copy, 1) + "x");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Format, copy.Format);
    QByteArray old = RecoveryCopyHead(copy, 1) + "x";
    old.replace("format utf-8 lf\n", "");
    const std::optional<TRecoveryCopy> older = ParseRecoveryCopy(old);
    ASSERT_TRUE(older);
    EXPECT_EQ(older->Format, TTextFormat{});
}

namespace {

// A copy goes only once its text is back in a tab: one that the memo refuses stays for the next
// start, where it is offered again (and No gives it up), while the others come back.
TEST_F(RecoveryTest, ACopyWhoseRestoreFailsIsKeptAndOfferedAgain) {
    Edit("small");
    Form->FileNew1->Execute();
    Edit(QByteArray(4000, 'x'));
    ASSERT_TRUE(WaitForCopies(2));
    KillRun();
    const qsizetype capacity = TMemo::Capacity();
    TMemo::SetCapacity(1000);
    Interaction.Answers.push_back(IDYES);
    Interaction.Answers.push_back(IDOK); // the failure's message
    CreateMainForm();
    TMemo::SetCapacity(capacity);
    // The question, then the failure's own message; the small text is back.
    ASSERT_EQ(Interaction.Messages.size(), 2u);
    EXPECT_TRUE(Interaction.Messages[1].Text.contains("Text exceeds memo capacity"));
    ASSERT_EQ(Form->DocList.size(), 1u);
    EXPECT_EQ(Form->DocList[0]->Memo->GetTextBuf(), "small");
    std::size_t left = 0;
    for (const auto& [path, bytes] : Copies())
        if (bytes.endsWith(QByteArray(4000, 'x'))) ++left;
    EXPECT_EQ(left, 1u) << "the copy that could not be restored is gone";

    // Offered again beside the restored one, whose copy this run kept; No gives both up.
    Interaction.Messages.clear();
    KillRun();
    StartAgain(IDNO);
    ASSERT_EQ(Interaction.Messages.size(), 1u);
    EXPECT_TRUE(Interaction.Messages[0].Text.startsWith(
        QStringLiteral("Scribora ended before the changes to 2 documents")));
    EXPECT_TRUE(Copies().empty());
}

TEST_F(RecoveryTest, AnUntitledNumberAtTheEndOfTheIntegersCountsOnWithoutOverflow) {
    ActiveDoc()->SetFileName(QStringLiteral("Untitled2147483647"));
    Edit("last of the old numbers");
    ASSERT_TRUE(WaitForCopies(1));
    KillRun();
    StartAgain(IDYES);
    ASSERT_EQ(Form->DocList.size(), 1u);
    EXPECT_EQ(Form->DocList[0]->FileName, "Untitled2147483647");
    Form->FileNew1->Execute();
    EXPECT_EQ(ActiveDoc()->FileName, "Untitled2147483648");
}

// A number at the end of the counter's own range is none the program gave (it counts from 1): the
// document comes back under a number of this run, and counting on from either never overflows.
TEST_F(RecoveryTest, AnUntitledNumberAtTheEndOfTheCountersRangeIsNumberedAnew) {
    ActiveDoc()->SetFileName(QStringLiteral("Untitled9223372036854775807"));
    Edit("numbered anew");
    ASSERT_TRUE(WaitForCopies(1));
    KillRun();
    StartAgain(IDYES);
    ASSERT_EQ(Form->DocList.size(), 1u);
    EXPECT_EQ(Form->DocList[0]->Memo->GetTextBuf(), "numbered anew");
    const QString restored = Form->DocList[0]->FileName;
    Form->FileNew1->Execute();
    const QString next = ActiveDoc()->FileName;
    EXPECT_NE(next, restored);
    for (const QString& name : {restored, next}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(name.startsWith(QStringLiteral("Untitled")));
        bool ok = false;
        EXPECT_GT(name.mid(8).toLongLong(&ok), 0);
        EXPECT_TRUE(ok);
    }
}

// A document opened by a name relative to the current folder is recorded by its absolute name,
// so a run started elsewhere saves it where its text came from.
TEST_F(RecoveryTest, ACopyRecordsTheAbsoluteNameOfARelativelyNamedFile) {
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Dir.path()));
    FileDoc(QStringLiteral("relative.txt"), "on disk");
    Edit("changed");
    ASSERT_TRUE(WaitForCopies(1));
    QDir::setCurrent(previous);
    KillRun();
    StartAgain(IDYES);
    EXPECT_EQ(Form->DocList.back()->FileName, Path(QStringLiteral("relative.txt")));
}

} // namespace
