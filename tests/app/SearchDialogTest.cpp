// The Find and Replace dialogs as windows: their controls, the events they raise, the keys they
// take, and what they keep between uses.
#include "platform/StdActns.h"
#include "platform/qt/MemoHandle.h"
#include "tests/app/SearchFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>

#include <vector>

namespace {

// Takes the place of the form's handlers and notes what a dialog holds each time it raises an
// event. It is a TObject because a TNotifyEvent is bound to an object and one of its methods.
class TRecorder : public TObject {
public:
    // A copy made at the time of the event. The dialog's options change with the next button, so
    // reading them after several clicks would show only the last state.
    struct TRaised {
        QString FindText;
        QString ReplaceText;
        TFindOptions Options;
    };
    std::vector<TRaised> Raised;

    // The handlers are attached to TFindDialog and TReplaceDialog only, which the static cast
    // relies on. The dynamic cast then tells the two apart: it gives null for a plain Find dialog,
    // whose ReplaceText is recorded as a null string.
    void Record(TObject* Sender) {
        auto* dialog = static_cast<TFindDialog*>(Sender);
        auto* replace = dynamic_cast<TReplaceDialog*>(dialog);
        Raised.push_back(
            {dialog->FindText(), replace ? replace->ReplaceText() : QString(), dialog->Options()});
    }
};

// Intersects the options with the three button flags, so {frDown, frMatchCase, frReplace} gives
// {frReplace}. The tests can then compare the flags exactly, whatever else is set.
TFindOptions Buttons(TFindOptions Options) {
    return Options * TFindOptions{frFindNext, frReplace, frReplaceAll};
}

class SearchDialogTest : public SearchFixture {
protected:
    // The clipboard is shared by the whole process, and on most systems by the desktop, so text
    // copied by one test must not reach the next.
    void TearDown() override {
        QGuiApplication::clipboard()->clear();
        SearchFixture::TearDown();
    }
    // False both for a control that does not exist and for one that is hidden. Qt also reports a
    // child as not visible while its window is hidden, so the dialog has to be open for the answer
    // to mean anything.
    static bool Shown(QWidget* Window, const char* Name) {
        auto* w = Window->findChild<QWidget*>(QLatin1String(Name));
        return w && w->isVisible();
    }
};

TEST_F(SearchDialogTest, TheFindDialogHasTheCommonDialogsControlsAndStaysModeless) {
    QWidget* dialog = OpenFind();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Find"));
    // Modeless, so the user can go on editing the document while the dialog is open. Its parent is
    // the form's window, which keeps it in front of the form.
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->parentWidget(), Form->Handle());
    for (const char* name : {"FindWhat", "MatchCase", "Direction", "Up", "Down", "FindNext", "Cancel"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Shown(dialog, name));
    }
    // The form's options hold frHideWholeWord.
    for (const char* name : {"WholeWord", "ReplaceWith", "Replace", "ReplaceAll"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Shown(dialog, name));
    }
    // The initial direction comes from the form's options; nothing has been filled in yet.
    EXPECT_TRUE(Child<QRadioButton>(dialog, "Down")->isChecked());
    // The default button is the one Enter presses from the search field.
    EXPECT_TRUE(Child<QPushButton>(dialog, "FindNext")->isDefault());
}

TEST_F(SearchDialogTest, TheReplaceDialogHasNoDirectionChoice) {
    QWidget* dialog = OpenReplace();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Replace"));
    EXPECT_FALSE(dialog->isModal());
    for (const char* name :
         {"FindWhat", "ReplaceWith", "MatchCase", "FindNext", "Replace", "ReplaceAll", "Cancel"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Shown(dialog, name));
    }
    // A replace runs forward only, so the dialog offers no direction at all.
    for (const char* name : {"WholeWord", "Direction"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Shown(dialog, name));
    }
}

TEST_F(SearchDialogTest, EachButtonRaisesItsEventWithExactlyItsOwnOption) {
    TRecorder recorder;
    TReplaceDialog* d = Form->ReplaceDialog;
    // Replaces the form's own handlers, so the clicks below are recorded and no search runs in the
    // document.
    d->OnFind = TNotifyEvent(&recorder, &TRecorder::Record);
    d->OnReplace = TNotifyEvent(&recorder, &TRecorder::Record);
    // Even without "down" in its options the Replace dialog searches forward.
    d->SetOptions({frHideWholeWord});
    QWidget* dialog = OpenReplace();
    // The options given here tick the case box; the same texts and options must then arrive with
    // each of the three events.
    Fill(dialog, "old", kDownCase, "new");
    Click(dialog, "FindNext");
    Click(dialog, "Replace");
    Click(dialog, "ReplaceAll");
    // Asserted, because the loop below indexes the three records and must not run past them.
    ASSERT_EQ(recorder.Raised.size(), 3u);
    // In the order of the clicks above.
    const TFindOptions expected[] = {{frFindNext}, {frReplace}, {frReplaceAll}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TRecorder::TRaised& r = recorder.Raised[i];
        EXPECT_EQ(r.FindText, QStringLiteral("old"));
        EXPECT_EQ(r.ReplaceText, QStringLiteral("new"));
        // Exactly one flag per event: the flag of the button pressed before must be gone, or a
        // handler could take a Replace All for a single Replace.
        EXPECT_EQ(Buttons(r.Options), expected[i]);
        EXPECT_TRUE(r.Options.Contains(frDown));
        EXPECT_TRUE(r.Options.Contains(frMatchCase));
        EXPECT_FALSE(r.Options.Contains(frWholeWord));
    }
}

TEST_F(SearchDialogTest, WithoutHideWholeWordTheWholeWordBoxShowsAndSetsItsOption) {
    TRecorder recorder;
    TFindDialog* d = Form->FindDialog;
    d->OnFind = TNotifyEvent(&recorder, &TRecorder::Record);
    // Leaves out frHideWholeWord, which the form normally sets, before the dialog is opened, so
    // the box can appear.
    d->SetOptions({frDown});
    QWidget* dialog = OpenFind();
    ASSERT_TRUE(Shown(dialog, "WholeWord"));
    // The upward direction has to take frDown out of the options again, although it was set just
    // above.
    Fill(dialog, "x", kUp);
    Child<QCheckBox>(dialog, "WholeWord")->setChecked(true);
    Click(dialog, "FindNext");
    ASSERT_EQ(recorder.Raised.size(), 1u);
    EXPECT_TRUE(recorder.Raised[0].Options.Contains(frWholeWord));
    EXPECT_FALSE(recorder.Raised[0].Options.Contains(frDown));
    EXPECT_EQ(Buttons(recorder.Raised[0].Options), TFindOptions{frFindNext});
}

TEST_F(SearchDialogTest, TheButtonsThatSearchWaitForASearchText) {
    QWidget* dialog = OpenReplace();
    auto* findWhat = Child<QLineEdit>(dialog, "FindWhat");
    // Nothing has been searched for yet, so the field starts out empty and the loop below sees the
    // buttons in their first state.
    ASSERT_TRUE(findWhat->text().isEmpty());
    for (const char* name : {"FindNext", "Replace", "ReplaceAll"})
        EXPECT_FALSE(Child<QPushButton>(dialog, name)->isEnabled()) << name;
    // A single character is enough to enable the three buttons. Cancel does not depend on the
    // field.
    TypeInto(findWhat, "a");
    for (const char* name : {"FindNext", "Replace", "ReplaceAll"})
        EXPECT_TRUE(Child<QPushButton>(dialog, name)->isEnabled()) << name;
    EXPECT_TRUE(Child<QPushButton>(dialog, "Cancel")->isEnabled());
}

TEST_F(SearchDialogTest, EnterFindsNextAndEscapeClosesKeepingTextAndOptions) {
    Load("abcb");
    QWidget* dialog = OpenFind();
    auto* findWhat = Child<QLineEdit>(dialog, "FindWhat");
    Fill(dialog, "B");
    // Enter in the field works through the default button. Case is ignored at this point, so "B"
    // finds the b at 1.
    QTest::keyClick(findWhat, Qt::Key_Return);
    EXPECT_EQ(Selected(), (TextSearch::Selection{1, 1}));
    // Ticked without a search afterwards: Escape has to keep the option even though no button
    // passed it on.
    Child<QCheckBox>(dialog, "MatchCase")->setChecked(true);
    QTest::keyClick(findWhat, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Form->FindDialog->FindText(), QStringLiteral("B"));
    EXPECT_TRUE(Form->FindDialog->Options().Contains(frMatchCase));

    // Opens the same window again, so the pointers to the dialog and its field stay valid.
    Form->SearchFind1->Execute();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(findWhat->text(), QStringLiteral("B"));
    // The kept text comes back selected, so typing replaces it at once.
    EXPECT_EQ(findWhat->selectedText(), QStringLiteral("B"));
    EXPECT_TRUE(Child<QCheckBox>(dialog, "MatchCase")->isChecked());
    Interaction.Answers.push_back(IDOK);
    // The keypad's Enter this time. Another b follows at 3, but with case now matched "B" is not
    // in "abcb", so the message shows that the kept option is really applied.
    QTest::keyClick(findWhat, Qt::Key_Enter);
    ExpectNotFoundMessage(0, "B");
}

TEST_F(SearchDialogTest, CancelKeepsBothTextsForTheNextOpening) {
    QWidget* dialog = OpenReplace();
    const QString with = QStringLiteral("\u0436");
    Fill(dialog, QStringLiteral("\u0401"), kDown, with);
    Click(dialog, "Cancel");
    EXPECT_FALSE(dialog->isVisible());
    // The texts are read from the dialog object while its window is hidden, and after the next
    // opening from the fields themselves.
    EXPECT_EQ(Form->ReplaceDialog->FindText(), QStringLiteral("\u0401"));
    EXPECT_EQ(Form->ReplaceDialog->ReplaceText(), with);
    OpenReplace();
    EXPECT_EQ(Child<QLineEdit>(dialog, "FindWhat")->text(), QStringLiteral("\u0401"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "ReplaceWith")->text(), with);
}

TEST_F(SearchDialogTest, TheFieldsKeepACharacterOfAnyScript) {
    QWidget* dialog = OpenReplace();
    for (const char* name : {"FindWhat", "ReplaceWith"}) {
        auto* field = Child<QLineEdit>(dialog, name);
        TypeInto(field, QStringLiteral("a\u4E2D\u0416\u2550"));
        // This character lies outside the first plane and takes two UTF-16 units, so it is
        // inserted into the field directly and not typed as a key.
        field->insert(QStringLiteral("\U0001F600"));
        EXPECT_EQ(field->text(), QStringLiteral("a\u4E2D\u0416\u2550\U0001F600")) << name;
    }
    // The untitled document is Windows-1251, which has none of them: not found, and said so with
    // the text as typed.
    Interaction.Answers.push_back(IDOK);
    // The loop left the same text in both fields. The search text must reach the message
    // unchanged, without being converted to the document's code page first.
    Click(dialog, "FindNext");
    EXPECT_EQ(Form->ReplaceDialog->FindText(), QStringLiteral("a\u4E2D\u0416\u2550\U0001F600"));
    ExpectNotFoundMessage(0, QStringLiteral("a\u4E2D\u0416\u2550\U0001F600"));
}

// Each document is searched by its own characters: any in UTF-8; in a code page's document only
// those the code page has, so a character it lacks is found nowhere (not even as the '?' it would
// become when typed).
TEST_F(SearchDialogTest, EachDocumentIsSearchedForTheCharactersItCanHold) {
    const struct {
        const char* Name;
        TTextEncoding Encoding;
        // UTF-8 bytes whatever character set the compiler uses for plain literals, which is why
        // the test may cast them to char for fromUtf8.
        const char8_t* Text;
        const char8_t* FindWhat;
        // Counted in whole characters, not UTF-16 units: in the first text the emoji at 7 counts
        // once, so the letter behind it and a space is at 9 and not 10.
        qsizetype Start; // -1: not found
    } cases[] = {
        {"UTF-8, Chinese", teUtf8, u8"кот 中文 😀 ĀB ?", u8"中文", 4},
        {"UTF-8, past the first plane", teUtf8, u8"кот 中文 😀 ĀB ?", u8"😀", 7},
        {"UTF-8, Latin in the other case", teUtf8, u8"кот 中文 😀 ĀB ?", u8"āb", 9},
        {"Windows-1251 lacks it", teAnsi, u8"кот ? €", u8"中", -1},
        {"Windows-1251, the euro", teAnsi, u8"кот ? €", u8"€", 6},
        {"KOI8-R, box drawing", teKoi8R, u8"Итог ? ═══", u8"═", 7},
        {"KOI8-R lacks it", teKoi8R, u8"Итог ? ═══", u8"€", -1},
        {"CP866, in the other case", teCp866, u8"ёлка ╬ ЁЖ", u8"ёж", 7},
        {"Mac Cyrillic, the capital it lacks", teMacCyrillic, u8"µ ƒ ?", u8"Ƒ", -1},
    };
    QWidget* dialog = OpenFind();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set before the text is encoded and loaded, since both steps depend on the memo's
        // encoding.
        Memo()->Lines()->SetEncoding(c.Encoding);
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(c.Text));
        Load(Memo()->EncodeText(text));
        // Makes sure the encoding holds the whole sample text. Had a character been lost on the
        // way in, a "not found" below would say nothing about the search.
        ASSERT_EQ(Memo()->Editor()->text(), text);
        const QString findWhat = QString::fromUtf8(reinterpret_cast<const char*>(c.FindWhat));
        Interaction.Messages.clear();
        if (c.Start < 0) Interaction.Answers.push_back(IDOK);
        Fill(dialog, findWhat);
        Click(dialog, "FindNext");
        if (c.Start < 0) {
            ExpectNotFoundMessage(0, findWhat);
            // A failed search leaves the caret at the start, where Load put it.
            EXPECT_EQ(Selected(), (TextSearch::Selection{0, 0}));
            continue;
        }
        EXPECT_TRUE(Interaction.Messages.empty());
        // The length is counted by code points, so the emoji gives 1 where QString's own size
        // would give 2.
        EXPECT_EQ(Selected(), (TextSearch::Selection{c.Start, findWhat.toUcs4().size()}));
    }
}

TEST_F(SearchDialogTest, ReplaceAllTakesOnlyWhatTheDocumentCanHold) {
    QWidget* dialog = OpenReplace();
    Memo()->Lines()->SetEncoding(teKoi8R);
    // KOI8-R has the box-drawing sign but no euro, so the text is loaded as "═ итог ═ ? ?".
    Load(Memo()->EncodeText(QStringLiteral("═ итог ═ € ?")));
    Fill(dialog, QStringLiteral("═"), kDown, QStringLiteral("€-"));
    // The caret at 0 first takes one insertion, and then both signs are replaced. "€-" arrives as
    // "?-" each time, which gives "?-?-" at the start and "?-" behind the word.
    Click(dialog, "ReplaceAll");
    // The euro KOI8-R lacks becomes '?' as a typed one does; searched for, it matches nothing.
    EXPECT_EQ(Memo()->Editor()->text(), QStringLiteral("?-?- итог ?- ? ?"));
    // Back to the start, so that the whole text lies ahead of the second run.
    Memo()->SetSelStart(0);
    Fill(dialog, QStringLiteral("€"), kDown, QStringLiteral("x"));
    // Only the "x" inserted at the caret is new. None of the question marks is replaced, because
    // the euro is not turned into '?' for the search.
    Click(dialog, "ReplaceAll");
    EXPECT_EQ(Memo()->Editor()->text(), QStringLiteral("x?-?- итог ?- ? ?"));
}

TEST_F(SearchDialogTest, TheEditActionsReachTheSearchField) {
    QWidget* dialog = OpenFind();
    auto* findWhat = Child<QLineEdit>(dialog, "FindWhat");
    QApplication::setActiveWindow(dialog);
    findWhat->setFocus();
    // Focus may arrive only after some events have been processed, so the test waits up to two
    // seconds. The edit actions serve the control that has the focus and would not reach the field
    // without it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == findWhat; }, 2000));
    TypeInto(findWhat, "abc");
    findWhat->selectAll();
    // The actions look at the focused field's selection during idle; Copy becomes available only
    // after this.
    Idle();
    ASSERT_TRUE(Form->EditCopy1->Enabled());
    Form->EditCopy1->Execute();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
    QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
    // Moving the cursor also drops the selection, so the paste inserts and does not replace: "a",
    // then "xyz", then "bc".
    findWhat->setCursorPosition(1);
    Idle();
    ASSERT_TRUE(Form->EditPaste1->Enabled());
    Form->EditPaste1->Execute();
    EXPECT_EQ(findWhat->text(), QStringLiteral("axyzbc"));
}

} // namespace
