#pragma once
// A main window with its one untitled document, and the Find and Replace dialogs driven the way
// a user drives them: typing into their fields and clicking their buttons. The dialogs are
// modeless, so nothing here blocks; they are closed again after each test.

#include "app/Search.h"
#include "platform/ActnList.h"
#include "platform/Dialogs.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "tests/support/MainFormFixture.h"
#include "tests/support/SearchReference.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class SearchFixture : public MainFormFixture {
protected:
    static constexpr TFindOptions kDown{frDown};
    static constexpr TFindOptions kUp{};
    static constexpr TFindOptions kDownCase{frDown, frMatchCase};

    void SetUp() override {
        MainFormFixture::SetUp();
        CreateMainForm();
    }
    void TearDown() override {
        if (Form) {
            Form->FindDialog->CloseDialog();
            Form->ReplaceDialog->CloseDialog();
        }
        MainFormFixture::TearDown();
    }

    // The active document's text, with the selection in characters.
    void Load(const QByteArray& Text, qsizetype SelStart = 0, qsizetype SelLength = 0) {
        Memo()->SetTextBuf(Text);
        Memo()->SetSelStart(SelStart);
        Memo()->SetSelLength(SelLength);
    }
    TextSearch::Selection Selected() const { return {Memo()->SelStart(), Memo()->SelLength()}; }

    QWidget* OpenFind() {
        Form->SearchFind1->Execute();
        return Form->FindDialog->Window();
    }
    QWidget* OpenReplace() {
        Form->Replace1->Click();
        return Form->ReplaceDialog->Window();
    }

    template <class W> static W* Child(QWidget* Window, const char* Name) {
        W* w = Window ? Window->findChild<W*>(QLatin1String(Name)) : nullptr;
        EXPECT_TRUE(w) << "no " << Name << " in the dialog";
        return w;
    }

    // Replaces the field's text by typing, one key per character (a character past the first
    // plane, two UTF-16 units, comes as one key's text, as an input method gives it).
    static void TypeInto(QLineEdit* Edit, const QString& Text) {
        Edit->setFocus();
        Edit->selectAll();
        QTest::keyClick(Edit, Qt::Key_Delete);
        for (const char32_t c : Text.toUcs4())
            QTest::sendKeyEvent(QTest::Click, Edit, Qt::Key_unknown, QString::fromUcs4(&c, 1),
                                Qt::NoModifier);
    }

    static void Click(QWidget* Window, const char* Button) {
        QPushButton* b = Child<QPushButton>(Window, Button);
        ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << Button << " cannot be clicked";
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // The search text, the options (match case; the direction, where there is a choice) and the
    // replacement text, where there is a field for it, set in the dialog's controls.
    static void Fill(QWidget* Window, const QString& FindWhat, TFindOptions Options = {frDown},
                     const QString& ReplaceWith = {}) {
        TypeInto(Child<QLineEdit>(Window, "FindWhat"), FindWhat);
        if (auto* with = Window->findChild<QLineEdit*>(QStringLiteral("ReplaceWith")))
            TypeInto(with, ReplaceWith);
        Child<QCheckBox>(Window, "MatchCase")->setChecked(Options.Contains(frMatchCase));
        if (auto* up = Window->findChild<QRadioButton*>(QStringLiteral("Up")))
            (Options.Contains(frDown) ? Child<QRadioButton>(Window, "Down") : up)->setChecked(true);
    }

    void ExpectNotFoundMessage(std::size_t Index, const QString& SearchText) {
        ASSERT_GT(Interaction.Messages.size(), Index);
        const auto& m = Interaction.Messages[Index];
        EXPECT_EQ(m.Text, QStringLiteral("Cannot find \"%1\".").arg(SearchText));
        EXPECT_EQ(m.Caption, QStringLiteral("Scribora"));
        EXPECT_EQ(m.Flags, MB_OK | MB_ICONINFORMATION);
        EXPECT_EQ(m.Owner, Form);
    }
};
