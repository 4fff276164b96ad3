/*
 * Builds a modeless search window and passes its state to and from the TFindDialog it serves.
 * ShowState copies the dialog's texts and options into the controls, and StoreState copies them
 * back before a button's event runs and before the window is hidden. The same class serves both
 * kinds of dialog: FReplace decides which controls exist, and the ones left out stay null, so
 * later code tests FReplace or the pointer first. The dialog must outlive the window, which holds
 * it by reference.
 */
#include "platform/qt/FindDialogWindow.h"
#include "platform/Guard.h"
#include "platform/StdCtrls.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The TEdit is made without an owner and belongs to the returned pointer, while its line edit
// becomes a child of Dialog so that it can be laid out and shown there.
std::unique_ptr<TEdit> MakeEdit(QWidget* Dialog, const char* Name) {
    auto edit = std::make_unique<TEdit>(nullptr);
    QLineEdit* line = edit->Editor();
    line->setObjectName(QLatin1String(Name));
    line->setParent(Dialog);
    line->setMinimumWidth(200);
    line->show();
    return edit;
}

// The label starts without a parent and gets one from the layout it is added to. The buddy
// receives the focus when the label's mnemonic is typed.
QLabel* BuddyLabel(const QString& Text, QWidget* Buddy) {
    auto* label = new QLabel(Text);
    label->setBuddy(Buddy);
    return label;
}

QPushButton* MakeButton(const QString& Text, const char* Name) {
    auto* button = new QPushButton(Text);
    button->setObjectName(QLatin1String(Name));
    return button;
}

} // namespace

FindDialogWindow::FindDialogWindow(TFindDialog& Dialog, bool Replace, QWidget* Parent)
    : QDialog(Parent), FDialog(Dialog), FReplace(Replace) {
    setWindowTitle(Replace ? QCoreApplication::translate("TFindDialog", "Replace")
                           : QCoreApplication::translate("TFindDialog", "Find"));
    setModal(false);
    setSizeGripEnabled(false);

    FFindWhat = MakeEdit(this, "FindWhat");
    if (Replace) FReplaceWith = MakeEdit(this, "ReplaceWith");
    FWholeWord = new QCheckBox(QCoreApplication::translate("TFindDialog", "Match &whole word only"));
    FWholeWord->setObjectName(QStringLiteral("WholeWord"));
    FMatchCase = new QCheckBox(QCoreApplication::translate("TFindDialog", "Match &case"));
    FMatchCase->setObjectName(QStringLiteral("MatchCase"));

    FFindNext = MakeButton(QCoreApplication::translate("TFindDialog", "&Find Next"), "FindNext");
    // Enter in a text field presses the default button, so it starts a search.
    FFindNext->setDefault(true);
    FCancel = MakeButton(QCoreApplication::translate("TFindDialog", "Cancel"), "Cancel");
    // The order of this list is the order of the button column from top to bottom, with Cancel
    // last.
    QList<QPushButton*> buttons{FFindNext};
    if (Replace) {
        FReplaceButton = MakeButton(QCoreApplication::translate("TFindDialog", "&Replace"), "Replace");
        FReplaceAll = MakeButton(QCoreApplication::translate("TFindDialog", "Replace &All"), "ReplaceAll");
        buttons << FReplaceButton << FReplaceAll;
    }
    buttons << FCancel;

    auto* checks = new QVBoxLayout;
    checks->addStretch();
    checks->addWidget(FWholeWord);
    checks->addWidget(FMatchCase);

    auto* left = new QVBoxLayout;
    if (Replace) {
        auto* texts = new QGridLayout;
        texts->addWidget(
            BuddyLabel(QCoreApplication::translate("TFindDialog", "Fi&nd what:"), FFindWhat->Editor()), 0, 0);
        texts->addWidget(FFindWhat->Editor(), 0, 1);
        texts->addWidget(
            BuddyLabel(QCoreApplication::translate("TFindDialog", "Re&place with:"), FReplaceWith->Editor()),
            1, 0);
        texts->addWidget(FReplaceWith->Editor(), 1, 1);
        left->addLayout(texts);
        left->addSpacing(12);
        left->addLayout(checks);
    } else {
        auto* text = new QHBoxLayout;
        text->addWidget(
            BuddyLabel(QCoreApplication::translate("TFindDialog", "Fi&nd what:"), FFindWhat->Editor()));
        text->addWidget(FFindWhat->Editor(), 1);
        FDirection = new QGroupBox(QCoreApplication::translate("TFindDialog", "Direction"));
        FDirection->setObjectName(QStringLiteral("Direction"));
        FUp = new QRadioButton(QCoreApplication::translate("TFindDialog", "&Up"));
        FUp->setObjectName(QStringLiteral("Up"));
        FDown = new QRadioButton(QCoreApplication::translate("TFindDialog", "&Down"));
        FDown->setObjectName(QStringLiteral("Down"));
        auto* directions = new QHBoxLayout(FDirection);
        directions->addWidget(FUp);
        directions->addWidget(FDown);
        auto* options = new QHBoxLayout;
        options->addLayout(checks, 1);
        options->addWidget(FDirection, 0, Qt::AlignBottom);
        left->addLayout(text);
        left->addSpacing(8);
        left->addLayout(options);
    }

    auto* right = new QVBoxLayout;
    // All buttons share the widest hint, but at least 88 pixels: hints of 75 and 96 make both 96,
    // hints of 75 and 80 make both 88.
    int width = 0;
    for (QPushButton* b : buttons)
        width = std::max(width, b->sizeHint().width());
    for (QPushButton* b : buttons) {
        b->setMinimumWidth(std::max(width, 88));
        right->addWidget(b);
    }
    right->addStretch();

    auto* root = new QHBoxLayout(this);
    root->addLayout(left, 1);
    root->addSpacing(6);
    root->addLayout(right);
    // The window is held at its layout's size hint, so it also shrinks or grows when ShowState
    // hides or shows an option.
    root->setSizeConstraint(QLayout::SetFixedSize);

    connect(FFindWhat->Editor(), &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    connect(FFindNext, &QPushButton::clicked, this, [this] { Press(frFindNext); });
    if (Replace) {
        connect(FReplaceButton, &QPushButton::clicked, this, [this] { Press(frReplace); });
        connect(FReplaceAll, &QPushButton::clicked, this, [this] { Press(frReplaceAll); });
    }
    // The call is virtual, so naming QDialog::reject still reaches the override below, which
    // stores the state first.
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
    // This comes last because it writes to the controls made above.
    ShowState();
}

// The dialog would otherwise keep a pointer to a destroyed window.
FindDialogWindow::~FindDialogWindow() { FDialog.FWindow = nullptr; }

void FindDialogWindow::Open() {
    // This is read before show(), after which the window counts as visible. A window already open
    // keeps its focus, selection and any text being typed, since only a hidden one is refilled.
    const bool wasHidden = !isVisible();
    if (wasHidden) ShowState();
    show();
    raise();
    activateWindow();
    if (wasHidden) {
        FFindWhat->Editor()->setFocus(Qt::OtherFocusReason);
        FFindWhat->Editor()->selectAll();
    }
}

void FindDialogWindow::ShowState() {
    const TFindOptions o = FDialog.FOptions;
    FFindWhat->SetText(FDialog.FFindText);
    // The cast relies on Replace having been passed as true only for a TReplaceDialog.
    if (FReplace) FReplaceWith->SetText(static_cast<TReplaceDialog&>(FDialog).FReplaceText);
    FWholeWord->setChecked(o.Contains(frWholeWord));
    FWholeWord->setVisible(!o.Contains(frHideWholeWord));
    FWholeWord->setEnabled(!o.Contains(frDisableWholeWord));
    FMatchCase->setChecked(o.Contains(frMatchCase));
    FMatchCase->setVisible(!o.Contains(frHideMatchCase));
    FMatchCase->setEnabled(!o.Contains(frDisableMatchCase));
    // The two radio buttons share a parent and so exclude each other: checking one clears the
    // other, and a missing frDown means up.
    if (FDirection) {
        (o.Contains(frDown) ? FDown : FUp)->setChecked(true);
        FDirection->setVisible(!o.Contains(frHideUpDown));
        FDirection->setEnabled(!o.Contains(frDisableUpDown));
    }
    UpdateButtons();
}

void FindDialogWindow::StoreState() {
    FDialog.FFindText = FFindWhat->Text();
    if (FReplace) static_cast<TReplaceDialog&>(FDialog).FReplaceText = FReplaceWith->Text();
    // Starting from the present options keeps those without a control here, such as the ones that
    // hide or disable a check box.
    TFindOptions o = FDialog.FOptions;
    auto set = [&o](TFindOption option, bool on) { on ? o.Include(option) : o.Exclude(option); };
    set(frWholeWord, FWholeWord->isChecked());
    set(frMatchCase, FMatchCase->isChecked());
    // The Replace dialog has no direction choice: its searches run forward.
    set(frDown, FReplace || FDown->isChecked());
    FDialog.FOptions = o;
}

void FindDialogWindow::UpdateButtons() {
    // As in the common dialogs, there is nothing to find while the search text is empty.
    const bool any = !FFindWhat->Editor()->text().isEmpty();
    // The two Replace buttons are null in a Find window.
    for (QPushButton* b : {FFindNext, FReplaceButton, FReplaceAll})
        if (b) b->setEnabled(any);
}

void FindDialogWindow::Press(TFindOption Button) {
    StoreState();
    // Only the pressed button's flag is left of the three, so the handler can tell from FOptions
    // which one it was. StoreState has run by now, so the handler also sees the current texts.
    FDialog.FOptions.Exclude(frFindNext).Exclude(frReplace).Exclude(frReplaceAll).Include(Button);
    const TNotifyEvent event =
        Button == frFindNext ? FDialog.OnFind : static_cast<TReplaceDialog&>(FDialog).OnReplace;
    // The handler is called through local copies of the event and the dialog pointer, so the call
    // reads no member of this window.
    TFindDialog* dialog = &FDialog;
    if (event) Guarded(dialog, [&] { event(dialog); });
}

void FindDialogWindow::reject() {
    // Closed by Cancel, Escape or the title bar: what the user left in it is kept.
    StoreState();
    QDialog::reject();
}
