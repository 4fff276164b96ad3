// Save, Save As and Save All: what reaches the disk, the names documents take, and when the
// commands are available.
#include "app/DiskChanges.h"
#include "platform/qt/MemoHandle.h"
#include "tests/app/SaveFixture.h"
#include "tests/support/AnsiText.h"

#include <QDir>
#include <QTest>

namespace {

using SaveTest = SaveFixture;

// Refills the same tied file and saves a different text over it in each round. The messages and
// dialogs are checked once after the loop, so one raised in an earlier round still fails the test.
TEST_F(SaveTest, SaveWritesExactlyTheTextHeldAndLeavesTheDocumentClean) {
    // The last text takes its length explicitly: the literal holds a NUL, and without the 3 the
    // QByteArray would end before it.
    const QByteArray cases[] = {
        "",
        "no line break at the end",
        "two lines\r\nand a break\r\n",
        AllBytes() + QByteArray("\r\n\0", 3),
    };
    TDoc* doc = FileDoc(Path("doc.txt"), QByteArray(4000, 'o'));
    for (const QByteArray& text : cases) {
        // Hex keeps control bytes out of the trace, and the cut at 30 bytes limits it to 60
        // digits.
        SCOPED_TRACE(text.left(30).toHex().toStdString());
        // The old content is refilled so that a shorter save has something to cut off. The 24-byte
        // text "no line break at the end", written without truncating, would leave 3976 bytes of
        // 'o' behind it and fail the size check.
        Put(doc->FileName, QByteArray(4000, 'o'));
        // The document saw the file as just written, so no other program's write is in the way.
        RememberDiskState(*doc);
        // Set again in each round, so the check after the save sees this save's reset and not one
        // left by the round before.
        Form->SaveDialog->SetInitialDir(QStringLiteral("/somewhere"));
        // Edit also raises the modified flag. Without it the save would write nothing, because a
        // clean document is skipped.
        Edit(text);
        Form->FileSave1->Execute();
        const QByteArray written = Contents(doc->FileName);
        EXPECT_EQ(written.size(), text.size());
        EXPECT_EQ(written, text);
        EXPECT_FALSE(doc->Memo->Modified());
        // After a save the dialog opens where the last file dialog left off.
        EXPECT_EQ(Form->SaveDialog->InitialDir(), QString());
    }
    EXPECT_TRUE(Interaction.Messages.empty());
    EXPECT_TRUE(Interaction.DialogsShown.empty());
}

TEST_F(SaveTest, CtrlSOnADocumentNeverSavedProposesItsUntitledNameInTheSaveDialog) {
    // The fixture starts with Untitled1 in tab 0, so the new document is Untitled2 in tab 1.
    Form->FileNew1->Execute();
    ASSERT_EQ(ActiveDoc()->FileName, "Untitled2");
    // Serves only as a record of what the real dialog held, so that the checks can run after that
    // dialog has returned. The callback holds it by reference and runs inside PressKey, while this
    // object is still alive.
    TSaveDialog shown(nullptr);
    Interaction.Dialogs.push_back([&](TCommonDialog& d) {
        auto& dialog = dynamic_cast<TSaveDialog&>(d);
        shown.SetFileName(dialog.FileName());
        shown.SetDefaultExt(dialog.DefaultExt());
        shown.SetFilter(dialog.Filter());
        shown.SetOptions(dialog.Options());
        // The dialog adds the default extension to a name typed without one.
        dialog.SetFileName(Path(dialog.FileName() + "." + dialog.DefaultExt()));
        return true;
    });
    // Real keystrokes in the editor widget, unlike Edit, which sets the modified flag itself. The
    // assertion below therefore shows that typing alone makes the document savable.
    QTest::keyClicks(Form->ActiveMemo()->Editor(), QStringLiteral("typed"));
    ASSERT_TRUE(Form->ActiveMemo()->Modified());
    PressKey(Form, Qt::Key_S, Qt::ControlModifier);

    EXPECT_EQ(shown.FileName(), "Untitled2");
    EXPECT_EQ(shown.DefaultExt(), "txt");
    EXPECT_EQ(shown.Filter(),
              "Text Documents|*.txt|HTML files (*.htm, *.html)|*.html;*.htm|INI files (*.ini)|*.ini|"
              "All files|*.*");
    // The sets are compared whole, so an added option, such as a prompt before overwriting, fails
    // here too.
    EXPECT_EQ(shown.Options(), (TOpenOptions{ofHideReadOnly, ofPathMustExist, ofEnableSizing}));
    EXPECT_EQ(Contents(Path("Untitled2.txt")), "typed");
    // The tab shows the bare file name, while the form's caption and the document's FileName hold
    // the full path.
    EXPECT_EQ(TabCaption(1), "Untitled2.txt");
    EXPECT_EQ(Form->Caption(), "Scribora - " + Path("Untitled2.txt"));
    EXPECT_EQ(ActiveDoc()->FileName, Path("Untitled2.txt"));
    EXPECT_TRUE(ActiveDoc()->FileBacked);
    EXPECT_FALSE(Form->ActiveMemo()->Modified());
    EXPECT_TRUE(Interaction.Messages.empty());
}

TEST_F(SaveTest, SaveAsReplacesAnExistingFileWithoutAskingEvenOneThatAnotherTabShows) {
    TDoc* first = FileDoc(Path("shared.txt"), "old text, much longer than the new one");
    Form->FileNew1->Execute();
    Edit("new");
    ChooseInSaveDialog(Path("shared.txt"));
    Form->FileSaveAs1->Execute();

    // FileDoc runs the New command before it renames its tab, so it has used up Untitled2 and the
    // next new document is Untitled3.
    EXPECT_EQ(Proposed, QStringList{"Untitled3"});
    EXPECT_EQ(Contents(Path("shared.txt")), "new");
    EXPECT_TRUE(Interaction.Messages.empty());
    // Two tabs now carry one file name; saving under a name that is already open is not refused.
    EXPECT_EQ(ActiveDoc()->FileName, first->FileName);
    EXPECT_TRUE(ActiveDoc()->FileBacked);
}

TEST_F(SaveTest, SaveAsProposesTheFullPathOfADocumentTiedToAFile) {
    FileDoc(Path("doc.txt"), "text");
    ChooseInSaveDialog(Path("copy.txt"));
    Form->FileSaveAs1->Execute();
    // A document tied to a file proposes its whole path; one never saved proposes only its
    // untitled name.
    EXPECT_EQ(Proposed, QStringList{Path("doc.txt")});
    // Save As writes a clean document too.
    EXPECT_EQ(Contents(Path("copy.txt")), "text");
    EXPECT_EQ(TabCaption(1), "copy.txt");
}

TEST_F(SaveTest, CancellingTheSaveDialogChangesNothing) {
    Edit("unsaved");
    CancelSaveDialog();
    Form->FileSave1->Execute();

    EXPECT_EQ(Proposed, QStringList{"Untitled1"});
    EXPECT_EQ(ActiveDoc()->FileName, "Untitled1");
    EXPECT_FALSE(ActiveDoc()->FileBacked);
    EXPECT_EQ(TabCaption(0), "Untitled1");
    EXPECT_EQ(Form->Caption(), "Scribora - Untitled1");
    EXPECT_TRUE(Form->ActiveMemo()->Modified());
    // Hidden entries are listed too, so a temporary or partly written file left in the folder
    // would also fail the test.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{});
    EXPECT_TRUE(Interaction.Messages.empty());
}

TEST_F(SaveTest, SaveIsAvailableOnlyForAModifiedDocumentAndTheOtherCommandsWheneverATabIsOpen) {
    struct TCase {
        const char* State;
        // Run in table order on one form, so a case starts from what the cases before it left:
        // "edited" changes the very document that "clean" has just set up. Reordering the rows
        // changes their meaning.
        std::function<void()> Arrange;
        bool Save, Others;
    };
    const TCase cases[] = {
        {"never saved, clean", [] {}, false, true},
        {"never saved, edited", [&] { Edit("x"); }, true, true},
        {"tied to a file, clean", [&] { FileDoc(Path("doc.txt"), "x"); }, false, true},
        {"tied to a file, edited", [&] { Edit("y"); }, true, true},
        {"no tab open",
         [&] {
             // The modified flag is cleared before each close, so that closing does not stop to
             // ask about saving.
             while (!Form->DocList.empty()) {
                 Form->ActiveMemo()->SetModified(false);
                 Form->FileClose1->Execute();
             }
         },
         false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.State);
        c.Arrange();
        // The actions take their enabled state during idle processing, so it has to run between
        // the change and the checks.
        Idle();
        EXPECT_EQ(Form->FileSave1->Enabled(), c.Save);
        for (TAction* action : {Form->FileSaveAs1, Form->FileSaveAll1, Form->FileClose1, Form->FileCloseAll1})
            EXPECT_EQ(action->Enabled(), c.Others) << action->Name().toStdString();
    }
}

TEST_F(SaveTest, SaveAllSavesEveryModifiedDocumentAndGoesOnPastACancelledSaveAs) {
    // The tabs end up as 0 Untitled1, 1 edited.txt, 2 Untitled3 and 3 clean.txt. FileDoc consumed
    // the name Untitled2 on the way.
    TDoc* edited = FileDoc(Path("edited.txt"), "old");
    Edit("saved by Save All");
    Form->FileNew1->Execute(); // Untitled3, edited and never saved
    Edit("kept");
    TDoc* untitled = ActiveDoc();
    TDoc* clean = FileDoc(Path("clean.txt"), "as loaded");
    // Changed on disk behind the editor's back: a clean document must not be written over it.
    Put(Path("clean.txt"), "changed on disk");
    // Starts from a tab other than the last, so the final check on tab 3 shows that Save All moved
    // there.
    Activate(2);
    // One answer is enough: edited.txt already has its file, and Untitled1 and clean.txt are not
    // modified.
    CancelSaveDialog();
    Form->FileSaveAll1->Execute();

    EXPECT_EQ(Proposed, QStringList{"Untitled3"});
    EXPECT_EQ(Contents(Path("edited.txt")), "saved by Save All");
    EXPECT_FALSE(edited->Memo->Modified());
    // The cancelled document keeps its modified flag, so its text still counts as unsaved.
    EXPECT_TRUE(untitled->Memo->Modified());
    EXPECT_EQ(Contents(Path("clean.txt")), "changed on disk");
    // The last tab is shown, and the caption names it: the caption and the keys go to one tab.
    EXPECT_EQ(ActiveIndex(), 3);
    EXPECT_EQ(Form->ActiveMemo(), clean->Memo);
    EXPECT_EQ(Form->Caption(), "Scribora - " + Path("clean.txt"));
    EXPECT_TRUE(Interaction.Messages.empty());
}

TEST_F(SaveTest, SaveAndSaveAllWriteNothingWhenNothingIsModified) {
    FileDoc(Path("a.txt"), "as loaded");
    // Changed on disk behind the editor's back; the untitled document is clean too.
    Put(Path("a.txt"), "changed on disk");
    // The tied document is the active one here. If either command wrote it, the file would go back
    // to "as loaded".
    Form->FileSave1->Execute();
    Form->FileSaveAll1->Execute();
    EXPECT_EQ(Contents(Path("a.txt")), "changed on disk");
    EXPECT_TRUE(Interaction.DialogsShown.empty());
    EXPECT_TRUE(Interaction.Messages.empty());
}

} // namespace
