// Close, Close All and closing the window: the save-changes question, its order and its answers,
// and which tab is left active.
#include "platform/Messages.h"
#include "tests/app/SaveFixture.h"

namespace {

using CloseTest = SaveFixture;

// Three tabs, Untitled1 to Untitled3, the last one active.
void MakeThreeTabs(TMainF* Form) {
    // Two new documents make three tabs because one must already be open. The names hold only if
    // that one is Untitled1 and the count of untitled documents has not moved on.
    Form->FileNew1->Execute();
    Form->FileNew1->Execute();
}

// Sets the flag without touching the text; that is enough to bring up the save-changes question.
void ModifyAll(TMainF* Form) {
    for (TDoc* doc : Form->DocList)
        doc->Memo->SetModified(true);
}

TEST_F(CloseTest, ClosingATabActivatesTheOneBeforeItAndClosingTheFirstActivatesTheLast) {
    struct TCase {
        int Close;
        QStringList Left;
        QString Active;
    };
    // With tabs 0, 1 and 2, closing 1 activates 0 and closing 2 activates 1. Closing 0 has no tab
    // before it, so the choice wraps round to the last, Untitled3.
    const TCase cases[] = {
        {0, {"Untitled2", "Untitled3"}, "Untitled3"},
        {1, {"Untitled1", "Untitled3"}, "Untitled1"},
        {2, {"Untitled1", "Untitled2"}, "Untitled2"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Close);
        // The loop ends because the documents left from the last round are unmodified. A modified
        // one would bring up a question, and a tab that stayed open would keep the loop going.
        while (!Form->DocList.empty())
            Form->FileClose1->Execute();
        // Without this reset the next round's names would go on from the last number, and the
        // expected captions would not match.
        Form->UntitledCount = 0;
        Form->FileNew1->Execute();
        MakeThreeTabs(Form);
        Activate(c.Close);
        Form->FileClose1->Execute();

        EXPECT_EQ(TabCaptions(), c.Left);
        ASSERT_EQ(Form->DocList.size(), 2u);
        // The document list and the pages must stay in the same order, since the tests use one
        // index for both.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(Doc(i)->Sheet, Form->PageControl1->Pages(i));
        EXPECT_EQ(TabCaption(ActiveIndex()), c.Active);
        EXPECT_EQ(Form->ActiveMemo(), ActiveDoc()->Memo);
        EXPECT_EQ(Form->Caption(), "Scribora - " + c.Active);
    }
    // None of them was modified, so nothing was asked.
    EXPECT_TRUE(Interaction.Messages.empty());
}

TEST_F(CloseTest, CtrlF4OnTheOnlyTabLeavesNoTabAndNoActiveDocument) {
    // The key is sent to the form instead of executing the action, so the shortcut itself is
    // covered.
    PressKey(Form, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(Form->PageControl1->PageCount(), 0);
    EXPECT_TRUE(Form->DocList.empty());
    EXPECT_EQ(Form->ActiveMemo(), nullptr);
    EXPECT_EQ(Form->Caption(), "Scribora");
    Idle();
    EXPECT_FALSE(Form->FileClose1->Enabled());
}

TEST_F(CloseTest, TheAnswerToTheSaveChangesQuestionDecidesWhetherTheTabCloses) {
    enum TKind { Tied, TiedToAMissingFolder, NeverSaved };
    struct TCase {
        const char* Name;
        TKind Kind;
        int Answer;
        bool DialogAccepted; // for a document never saved
        bool Closed;
        bool Written;
    };
    const TCase cases[] = {
        {"Yes saves, then closes", Tied, IDYES, false, true, true},
        {"No closes without saving", Tied, IDNO, false, true, false},
        {"Cancel keeps the tab", Tied, IDCANCEL, false, false, false},
        {"Yes with a failed write keeps the tab", TiedToAMissingFolder, IDYES, false, false, false},
        {"Yes on a document never saved saves it as the name chosen", NeverSaved, IDYES, true, true, true},
        {"Yes with the Save dialog cancelled keeps the tab", NeverSaved, IDYES, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Interaction.Messages.clear();
        Proposed.clear();
        // For the missing folder, the document is first made from a real doc.txt and then given a
        // path whose folder does not exist, so the write fails after Yes.
        const QString path = Path(c.Kind == TiedToAMissingFolder ? "missing/doc.txt" : "doc.txt");
        // The rounds share a folder. Removing the file first means that what is found there at the
        // end comes from this round.
        QFile::remove(path);
        if (c.Kind == NeverSaved) {
            Form->FileNew1->Execute();
            if (c.DialogAccepted)
                ChooseInSaveDialog(path);
            else
                CancelSaveDialog();
        } else {
            FileDoc(Path("doc.txt"), "on disk");
            ActiveDoc()->SetFileName(path);
        }
        Edit("edited");
        // The pointer is used further down only when the tab was kept. The caption is also taken
        // now, since a closed tab can no longer be asked for it.
        TDoc* doc = ActiveDoc();
        const QString caption = TabCaption(ActiveIndex());
        // Rounds that keep their tab leave it open for the next ones, so the count is compared
        // with this one and not with a fixed number.
        const int tabs = Form->PageControl1->PageCount();
        Interaction.Answers.push_back(c.Answer);
        // The failed write shows a second message, which needs its own answer after the Yes.
        if (c.Kind == TiedToAMissingFolder) Interaction.Answers.push_back(IDOK);
        Form->FileClose1->Execute();

        ASSERT_GE(Interaction.Messages.size(), 1u);
        const auto& question = Interaction.Messages[0];
        EXPECT_EQ(question.Text, SaveChangesText(caption));
        EXPECT_EQ(question.Caption, "Scribora");
        EXPECT_EQ(question.Flags, MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON1);
        EXPECT_EQ(question.Owner, Form);
        EXPECT_EQ(Interaction.Messages.size(), c.Kind == TiedToAMissingFolder ? 2u : 1u);
        EXPECT_EQ(Form->PageControl1->PageCount(), c.Closed ? tabs - 1 : tabs);
        if (!c.Closed) {
            EXPECT_EQ(ActiveDoc(), doc);
            EXPECT_TRUE(doc->Memo->Modified());
        }
        // A tied document that was not saved must still have its first content. In the other
        // unsaved cases no file may exist at the path, which Contents reports as "<missing>".
        EXPECT_EQ(Contents(path), QByteArray(c.Written        ? "edited"
                                             : c.Kind == Tied ? "on disk"
                                                              : "<missing>"));
        if (c.Kind == NeverSaved) {
            EXPECT_EQ(Proposed, QStringList{caption});
        }
    }
}

TEST_F(CloseTest, CloseAllAsksFromTheFirstTabToTheLastAndStopsAtCancel) {
    MakeThreeTabs(Form);
    ModifyAll(Form);
    // Untitled1 is closed as soon as No is given, and the later Cancel does not bring it back.
    // Untitled2 then stands at index 0, and Untitled3 is not asked about.
    Interaction.Answers = {IDNO, IDCANCEL};
    Form->FileCloseAll1->Execute();

    EXPECT_EQ(Asked(), (QStringList{SaveChangesText("Untitled1"), SaveChangesText("Untitled2")}));
    EXPECT_EQ(TabCaptions(), (QStringList{"Untitled2", "Untitled3"}));
    EXPECT_EQ(ActiveIndex(), 0);
    EXPECT_EQ(Form->ActiveMemo(), Doc(0)->Memo);
    EXPECT_TRUE(Doc(0)->Memo->Modified());
    EXPECT_TRUE(Doc(1)->Memo->Modified());
}

TEST_F(CloseTest, CloseAllAsksOnlyAboutModifiedDocumentsAndStopsAtAYesWhoseSaveDidNotHappen) {
    MakeThreeTabs(Form);
    Doc(0)->Memo->SetModified(true);
    Doc(2)->Memo->SetModified(true);
    // Untitled2 is unmodified and closes without a question, so the second answer goes to
    // Untitled3. Its Yes opens the Save dialog, and cancelling that keeps the tab, which is then
    // Doc(0).
    Interaction.Answers = {IDNO, IDYES};
    CancelSaveDialog();
    Form->FileCloseAll1->Execute();

    EXPECT_EQ(Asked(), (QStringList{SaveChangesText("Untitled1"), SaveChangesText("Untitled3")}));
    EXPECT_EQ(Proposed, QStringList{"Untitled3"});
    EXPECT_EQ(TabCaptions(), QStringList{"Untitled3"});
    EXPECT_TRUE(Doc(0)->Memo->Modified());
}

TEST_F(CloseTest, CloseAllWithEveryQuestionAnsweredClosesEveryTab) {
    FileDoc(Path("doc.txt"), "on disk");
    Edit("saved on the way out");
    Form->FileNew1->Execute();
    ModifyAll(Form);
    // The answers go in tab order: No for Untitled1, Yes for doc.txt, No for Untitled3. Only the
    // file's document is saved, and having a path it needs no Save dialog.
    Interaction.Answers = {IDNO, IDYES, IDNO};
    Form->FileCloseAll1->Execute();

    EXPECT_EQ(Asked(), (QStringList{SaveChangesText("Untitled1"), SaveChangesText("doc.txt"),
                                    SaveChangesText("Untitled3")}));
    EXPECT_EQ(Contents(Path("doc.txt")), "saved on the way out");
    EXPECT_EQ(Form->PageControl1->PageCount(), 0);
    EXPECT_EQ(Form->ActiveMemo(), nullptr);
    EXPECT_EQ(Form->Caption(), "Scribora");
}

TEST_F(CloseTest, ClosingTheWindowAsksFromTheLastTabToTheFirstAndCancelKeepsEveryTab) {
    MakeThreeTabs(Form);
    ModifyAll(Form);
    // No goes to Untitled3 and Cancel to Untitled2, so Untitled1 is not reached. Unlike Close All,
    // No closes nothing here: Untitled3 stays open and modified after the Cancel.
    Interaction.Answers = {IDNO, IDCANCEL};
    // The road of the title bar's close button.
    Form->Perform(WM_CLOSE, 0, 0);

    EXPECT_EQ(Asked(), (QStringList{SaveChangesText("Untitled3"), SaveChangesText("Untitled2")}));
    EXPECT_EQ(TabCaptions(), (QStringList{"Untitled1", "Untitled2", "Untitled3"}));
    EXPECT_EQ(Form->DocList.size(), 3u);
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_EQ(Form->ActiveMemo(), Doc(1)->Memo);
    // The tab asked about is shown and named in the caption: after Cancel the user types into it.
    EXPECT_EQ(Form->Caption(), "Scribora - Untitled2");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Doc(i)->Memo->Modified()) << i;
}

TEST_F(CloseTest, TheWindowMayCloseOnceEveryModifiedDocumentIsAnsweredAndItClosesNoTabItself) {
    FileDoc(Path("doc.txt"), "on disk");
    Edit("saved on the way out");
    Form->FileNew1->Execute();
    Doc(0)->Memo->SetModified(true);
    // Asked from the last tab, the unmodified Untitled3 is passed over, Yes saves doc.txt and No
    // leaves Untitled1 unsaved.
    Interaction.Answers = {IDYES, IDNO};
    // Calling CloseQuery directly gets the decision without closing the window, so the tabs can
    // still be counted. The active one is the last asked about, index 0.
    EXPECT_TRUE(Form->CloseQuery());

    EXPECT_EQ(Asked(), (QStringList{SaveChangesText("doc.txt"), SaveChangesText("Untitled1")}));
    EXPECT_EQ(Contents(Path("doc.txt")), "saved on the way out");
    EXPECT_EQ(Form->PageControl1->PageCount(), 3);
    EXPECT_EQ(ActiveIndex(), 0);
}

} // namespace
