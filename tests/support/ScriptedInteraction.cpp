/*
 * Logs each request, then takes the next answer or step from the front of its queue, so a test can
 * check what was asked even when nothing was scripted.
 */
#include "tests/support/ScriptedInteraction.h"
#include "platform/Forms.h"

#include <gtest/gtest.h>

int ScriptedInteraction::MessageBox(const TMessageBoxRequest& Request) {
    Messages.push_back({Request.Text, Request.Caption, Request.Flags, Request.Owner});
    if (Answers.empty()) {
        ++Unexpected;
        ADD_FAILURE() << "unexpected message box: " << Request.Text.toStdString();
        // The low four bits hold the button set; masking keeps icon flags out of the comparison.
        return (Request.Flags & 0x0F) == MB_YESNO ? IDNO : (Request.Flags & 0x0F) == MB_OK ? IDOK : IDCANCEL;
    }
    const int answer = Answers.front();
    Answers.pop_front();
    return answer;
}

bool ScriptedInteraction::ExecuteDialog(TCommonDialog& Dialog) {
    DialogsShown.push_back(Dialog.ClassName());
    if (Dialogs.empty()) {
        ++Unexpected;
        ADD_FAILURE() << "unexpected dialog: " << Dialog.ClassName().toStdString();
        return false;
    }
    // Taken off the queue before it runs, so a dialog opened inside the step gets the next entry.
    auto step = std::move(Dialogs.front());
    Dialogs.pop_front();
    return step(Dialog);
}

int ScriptedInteraction::ShowModal(TCustomForm& Form) {
    DialogsShown.push_back(Form.ClassName());
    // Unlike the other two, an unscripted form is cancelled without failing the test.
    if (Forms.empty()) return mrCancel;
    auto step = std::move(Forms.front());
    Forms.pop_front();
    return step(Form);
}
