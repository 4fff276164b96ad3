// Save and another program's writes: the question before writing over a file that changed on
// disk since the document read or wrote it, and what each answer leaves.
#include "tests/app/SaveFixture.h"

#include <QThread>

namespace {

class DiskChangesTest : public SaveFixture {
protected:
    // The file opened as the Open command opens it, then typed into.
    TDoc* OpenAndEdit(const QString& FilePath, QByteArrayView OnDisk, QByteArrayView Typed) {
        Put(FilePath, OnDisk);
        Form->OpenDialog->SetFileName(FilePath);
        Form->OpenFile();
        Edit(Typed);
        return ActiveDoc();
    }
    static QString ChangedText(const QString& FilePath) {
        return QStringLiteral("The %1 file has been changed by another program since it was opened or "
                              "saved.\nDo you want to overwrite it?")
            .arg(FilePath);
    }
};

TEST_F(DiskChangesTest, SaveAsksBeforeWritingOverAnotherProgramsChangesAndNoKeepsThem) {
    // Same size and time to the second would not do: the identity and the time to the
    // nanosecond tell them apart.
    const struct {
        const char* Name;
        QByteArray Theirs;
        bool Replace; // a new file put in its place, as editors that save safely do
    } cases[] = {
        {"longer", "theirs, and longer", false}, {"same size", "then", false}, {"replaced", "then", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Path(QLatin1String(c.Name));
        TDoc* doc = OpenAndEdit(path, "mine", "mine, edited");
        QThread::msleep(2);
        if (c.Replace) {
            Put(path + ".new", c.Theirs);
            ASSERT_TRUE(QFile::remove(path) && QFile::rename(path + ".new", path));
        } else {
            Put(path, c.Theirs);
        }
        Interaction.Answers.push_back(IDNO);
        Form->FileSave1->Execute();
        ASSERT_EQ(Interaction.Messages.size(), 1u);
        EXPECT_EQ(Interaction.Messages[0].Text, ChangedText(path));
        EXPECT_EQ(Interaction.Messages[0].Caption, "Scribora");
        EXPECT_EQ(Interaction.Messages[0].Flags, MB_YESNO | MB_ICONEXCLAMATION);
        EXPECT_EQ(Interaction.Messages[0].Owner, Form);
        EXPECT_EQ(Contents(path), c.Theirs);
        EXPECT_TRUE(doc->Memo->Modified());
        // Yes the next time writes over it; a save after our own write asks nothing.
        Interaction.Answers.push_back(IDYES);
        Form->FileSave1->Execute();
        EXPECT_EQ(Contents(path), "mine, edited");
        EXPECT_FALSE(doc->Memo->Modified());
        Edit("mine, edited twice");
        Form->FileSave1->Execute();
        EXPECT_EQ(Contents(path), "mine, edited twice");
        EXPECT_EQ(Interaction.Messages.size(), 2u);
        Interaction.Messages.clear();
    }
}

TEST_F(DiskChangesTest, NoInTheSaveChangesQuestionsRoadCountsAsCancelAndSaveAllGoesOn) {
    TDoc* first = OpenAndEdit(Path("first.txt"), "one", "one, edited");
    OpenAndEdit(Path("second.txt"), "two", "two, edited");
    Put(first->FileName, "changed by another program");
    // Save All: No for the first, the second is still saved.
    Interaction.Answers.push_back(IDNO);
    Form->FileSaveAll1->Execute();
    EXPECT_EQ(Contents(Path("first.txt")), "changed by another program");
    EXPECT_EQ(Contents(Path("second.txt")), "two, edited");
    // Closing the window: Yes to the save-changes question, No to overwriting, so the window
    // stays open with the first document shown.
    Interaction.Answers.push_back(IDYES);
    Interaction.Answers.push_back(IDNO);
    bool canClose = true;
    Form->FormCloseQuery(Form, canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(ActiveDoc(), first);
    EXPECT_TRUE(first->Memo->Modified());
    EXPECT_EQ(Asked(), (QStringList{ChangedText(first->FileName), SaveChangesText("first.txt"),
                                    ChangedText(first->FileName)}));
}

TEST_F(DiskChangesTest, NoQuestionWithoutAnotherProgramsWrite) {
    // A file that went away is simply written anew; Save As chooses its file knowingly.
    TDoc* gone = OpenAndEdit(Path("gone.txt"), "was here", "still mine");
    QFile::remove(gone->FileName);
    Form->FileSave1->Execute();
    EXPECT_EQ(Contents(Path("gone.txt")), "still mine");
    TDoc* other = OpenAndEdit(Path("other.txt"), "x", "for elsewhere");
    Put(Path("target.txt"), "whatever");
    Put(other->FileName, "changed");
    ChooseInSaveDialog(Path("target.txt"));
    Form->FileSaveAs1->Execute();
    EXPECT_EQ(Contents(Path("target.txt")), "for elsewhere");
    EXPECT_TRUE(Interaction.Messages.empty());
}

TEST_F(DiskChangesTest, AMissingFileThatAnotherProgramCreatedBeforeTheFirstSaveIsAskedAbout) {
    const QString path = Path("new.txt");
    Interaction.Answers.push_back(IDYES); // create a new file?
    Form->OpenDialog->SetFileName(path);
    Form->OpenFile();
    Edit("ours");
    Put(path, "someone else's");
    Interaction.Answers.push_back(IDNO);
    Form->FileSave1->Execute();
    EXPECT_EQ(Contents(path), "someone else's");
    EXPECT_EQ(Asked().last(), ChangedText(path));
}

} // namespace
