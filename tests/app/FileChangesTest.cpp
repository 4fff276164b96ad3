// Files other programs change while they are open: an unmodified document read again in place
// (caret and view kept, a ".LOG" journal not stamped again), a modified one asked about once, a
// deleted file leaving its document modified with a notice; and the layer's watch that sees a
// write, a replacement by rename and the next write to the new file.
#include "app/DiskChanges.h"
#include "platform/FileWatch.h"
#include "platform/TextFile.h"
#include "tests/app/SaveFixture.h"
#include "tests/support/Eventually.h"
#include "tests/support/FaultShim.h"

#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace {

class FileChangesTest : public SaveFixture {
protected:
    // The file opened as the Open command opens it.
    TDoc* Open(const QString& FilePath, QByteArrayView OnDisk) {
        Put(FilePath, OnDisk);
        Form->OpenDialog->SetFileName(FilePath);
        Form->OpenFile();
        return ActiveDoc();
    }
    // Another program's write, later than the document's own (the stamp's time differs).
    static void Theirs(const QString& FilePath, QByteArrayView Bytes) {
        QThread::msleep(2);
        Put(FilePath, Bytes);
    }
    void Check() {
        auto* changes = dynamic_cast<TDiskChanges*>(Form->FindComponent(QStringLiteral("DiskChanges1")));
        ASSERT_NE(changes, nullptr);
        changes->CheckFiles();
    }
    static QString ChangedText(const QString& FilePath) {
        return QStringLiteral(
                   "The %1 file has been changed by another program.\nDo you want to reload it and "
                   "lose your changes?")
            .arg(FilePath);
    }
    static QString DeletedText(const QString& FilePath) {
        return QStringLiteral("The %1 file has been deleted by another program.\nIts text stays open here, "
                              "marked as changed.")
            .arg(FilePath);
    }
};

QByteArray Lines(int From, int To) {
    QByteArray text;
    for (int i = From; i <= To; ++i)
        text += "line " + QByteArray::number(i) + "\r\n";
    return text;
}

TEST_F(FileChangesTest, AnUnmodifiedDocumentIsReadAgainInPlaceAsWrittenOrReplaced) {
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced by a rename" : "written in place");
        const QString path = Path(replace ? "replaced.txt" : "written.txt");
        TDoc* doc = Open(path, Lines(1, 500));
        Form->Show();
        doc->Memo->SetSelection(doc->Memo->LineIndex(300) + 2, doc->Memo->LineIndex(300) + 4);
        doc->Memo->SetFirstVisibleLine(290);
        const QByteArray theirs = Lines(1, 500) + "line 501\r\n";
        if (replace) {
            Put(path + ".new", theirs);
            ASSERT_EQ(std::rename(QFile::encodeName(path + ".new").constData(),
                                  QFile::encodeName(path).constData()),
                      0);
        } else {
            Theirs(path, theirs);
        }
        Check();
        EXPECT_TRUE(Interaction.Messages.empty()) << Asked().join(u'|').toStdString();
        EXPECT_EQ(doc->Memo->GetTextBuf(), theirs);
        EXPECT_FALSE(doc->Memo->Modified());
        EXPECT_EQ(doc->Memo->SelStart(), doc->Memo->LineIndex(300) + 2);
        EXPECT_EQ(doc->Memo->SelLength(), 2);
        EXPECT_EQ(doc->Memo->FirstVisibleLine(), 290);
        // The document now knows the file as it is: saving an edit asks nothing.
        doc->Memo->SetSelStart(0);
        PressKey(Form, Qt::Key_X);
        Form->FileSave1->Execute();
        EXPECT_TRUE(Interaction.Messages.empty());
        EXPECT_EQ(Contents(path), "x" + theirs);
    }
}

TEST_F(FileChangesTest, AJournalReadAgainGetsNoNewStamp) {
    const QString path = Path("journal.txt");
    TDoc* doc = Open(path, ".LOG\r\n");
    ASSERT_TRUE(doc->Memo->Modified()) << "stamped on opening";
    Form->FileSave1->Execute();
    const QByteArray stamped = Contents(path);
    Theirs(path, stamped + "an entry of another program's\r\n");
    Check();
    // The file as it reads, its stamp's lone CR a line break, and no second stamp after it.
    QByteArray expected = stamped + "an entry of another program's\r\n";
    TextFile::NormalizeLineBreaks(expected);
    EXPECT_EQ(doc->Memo->GetTextBuf(), expected);
    EXPECT_FALSE(doc->Memo->Modified());
}

TEST_F(FileChangesTest, AModifiedDocumentAsksOnceAndNoKeepsTheTextForSavesOwnQuestion) {
    const QString path = Path("mine.txt");
    TDoc* first = Open(path, "one");
    Open(Path("other.txt"), "other");
    first->Memo->SetTextBuf("one, edited");
    first->Memo->SetModified(true);
    Theirs(path, "theirs");
    Interaction.Answers.push_back(IDNO);
    Check();
    ASSERT_EQ(Interaction.Messages.size(), 1u);
    EXPECT_EQ(Interaction.Messages[0].Text, ChangedText(path));
    EXPECT_EQ(Interaction.Messages[0].Flags, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
    EXPECT_EQ(ActiveDoc(), first) << "asked with its tab shown";
    EXPECT_EQ(first->Memo->GetTextBuf(), "one, edited");
    EXPECT_TRUE(first->Memo->Modified());
    // Once: neither a return to the window nor a further write asks again.
    Check();
    Theirs(path, "theirs, again");
    Check();
    EXPECT_EQ(Interaction.Messages.size(), 1u);
    // Save asks before writing over their text, as it always does.
    Interaction.Answers.push_back(IDNO);
    Form->FileSave1->Execute();
    ASSERT_EQ(Interaction.Messages.size(), 2u);
    EXPECT_TRUE(Interaction.Messages[1].Text.contains(QLatin1String("Do you want to overwrite it?")));
    EXPECT_EQ(Contents(path), "theirs, again");
    // Once saved, a later change is asked about again; Yes reads the file and loses the edit.
    Interaction.Answers.push_back(IDYES);
    Form->FileSave1->Execute();
    first->Memo->SetTextBuf("edited again");
    first->Memo->SetModified(true);
    Theirs(path, "theirs, a third time");
    Interaction.Answers.push_back(IDYES);
    Check();
    EXPECT_EQ(Interaction.Messages.size(), 4u);
    EXPECT_EQ(first->Memo->GetTextBuf(), "theirs, a third time");
    EXPECT_FALSE(first->Memo->Modified());
}

TEST_F(FileChangesTest, ADeletedFileLeavesItsDocumentModifiedWithANoticeOnce) {
    const QString path = Path("gone.txt");
    TDoc* doc = Open(path, "kept here");
    Open(Path("other.txt"), "other");
    ASSERT_TRUE(QFile::remove(path));
    Interaction.Answers.push_back(IDOK);
    Check();
    ASSERT_EQ(Interaction.Messages.size(), 1u);
    EXPECT_EQ(Interaction.Messages[0].Text, DeletedText(path));
    EXPECT_EQ(Interaction.Messages[0].Flags, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(ActiveDoc(), doc);
    EXPECT_TRUE(doc->Memo->Modified());
    EXPECT_EQ(doc->Memo->GetTextBuf(), "kept here");
    Check();
    EXPECT_EQ(Interaction.Messages.size(), 1u);
    // Save writes it anew, asking nothing: there is nobody's text to write over.
    Form->FileSave1->Execute();
    EXPECT_EQ(Contents(path), "kept here");
    EXPECT_EQ(Interaction.Messages.size(), 1u);
}

TEST_F(FileChangesTest, AFailedSaveOfOurOwnIsNoOtherProgramsWriteFault) {
    SKIP_WITHOUT_FAULT_INJECTOR();
    // A second name makes the save write in place; the write cut short puts the old bytes back,
    // with the file's time the failed write's.
    const QString path = Path("linked.txt");
    TDoc* doc = Open(path, "the old text");
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(Path("other.txt")).constData()),
              0);
    QThread::msleep(2);
    doc->Memo->SetSelStart(0);
    PressKey(Form, Qt::Key_X);
    Interaction.Answers.push_back(IDOK);
    {
        const TFault fault("write", 1, "short", path);
        Form->FileSave1->Execute();
    }
    ASSERT_EQ(Interaction.Messages.size(), 1u);
    ASSERT_EQ(Contents(path), "the old text");
    // Neither the watch nor the next save takes that for another program's change.
    Check();
    Form->FileSave1->Execute();
    EXPECT_EQ(Interaction.Messages.size(), 1u) << Asked().join(u'|').toStdString();
    EXPECT_EQ(Contents(path), "xthe old text");
}

TEST(FileWatchTest, AWriteAReplacementByRenameAndTheNextWriteAreAllSeen) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("watched.txt"));
    SaveFixture::Put(path, "first");
    struct Listener : TObject {
        QStringList Seen;
        void Changed(TObject*, const QString& Path) { Seen << Path; }
    } listener;
    TFileWatcher watcher(nullptr);
    watcher.OnChange = TFileChangeEvent(&listener, &Listener::Changed);
    watcher.SetFiles({path});
    SaveFixture::Put(path, "written");
    EXPECT_TRUE(Eventually([&] { return listener.Seen.contains(path); })) << "a write was not seen";
    listener.Seen.clear();
    SaveFixture::Put(path + ".new", "replaced");
    // Over the old file in one step, as a program that saves safely does.
    ASSERT_EQ(std::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()),
              0);
    EXPECT_TRUE(Eventually([&] { return listener.Seen.contains(path); })) << "the replacement was not seen";
    ServeEventsFor(50);
    listener.Seen.clear();
    SaveFixture::Put(path, "written to the new file");
    EXPECT_TRUE(Eventually([&] { return listener.Seen.contains(path); })) << "the new file is not watched";
}

} // namespace
