#pragma once
// The window of the Find and Replace dialogs, laid out as the common dialogs: the texts at the
// top left, the options below them, the buttons in a column on the right. Find has "Find what",
// the whole-word and match-case check boxes and the direction; Replace has "Find what",
// "Replace with" and the check boxes, and always searches forward.
//
// It is modeless and belongs to its owner's window. Closing it (Cancel, Escape, the title bar)
// only hides it; the dialog keeps the texts and options it showed, for the whole run.

#include "platform/Dialogs.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TEdit;

class FindDialogWindow : public QDialog {
public:
    FindDialogWindow(TFindDialog& Dialog, bool Replace, QWidget* Parent);
    ~FindDialogWindow() override;

    // Shows the window in front with the search text selected; a hidden window first takes the
    // dialog's texts and options.
    void Open();
    // The dialog's texts and options into the controls.
    void ShowState();

protected:
    void reject() override;

private:
    void Press(TFindOption Button);
    // The controls' texts and options into the dialog.
    void StoreState();
    void UpdateButtons();

    TFindDialog& FDialog;
    bool FReplace;
    // One-line edits of the class library, so that the edit actions (cut, copy, paste) reach them.
    std::unique_ptr<TEdit> FFindWhat;
    std::unique_ptr<TEdit> FReplaceWith;
    QCheckBox* FWholeWord = nullptr;
    QCheckBox* FMatchCase = nullptr;
    QGroupBox* FDirection = nullptr;
    QRadioButton* FUp = nullptr;
    QRadioButton* FDown = nullptr;
    QPushButton* FFindNext = nullptr;
    QPushButton* FReplaceButton = nullptr;
    QPushButton* FReplaceAll = nullptr;
    QPushButton* FCancel = nullptr;
};
