#pragma once
// The interaction double: answers message boxes and dialogs from a script and records what
// was asked, so no test ever waits on a modal window.

#include "platform/Dialogs.h"

#include <deque>
#include <functional>
#include <vector>

class ScriptedInteraction : public TInteraction {
public:
    struct Asked {
        QString Text;
        QString Caption;
        unsigned Flags = 0;
        TCustomForm* Owner = nullptr;
    };

    // The answers to the next message boxes, in order; with none left, IDCANCEL (or IDNO for a
    // Yes/No question) and the test fails.
    std::deque<int> Answers;
    // What each next modal dialog does: fill in the dialog and return true, or return false for
    // Cancel. With none left the dialog is cancelled and the test fails.
    std::deque<std::function<bool(TCommonDialog&)>> Dialogs;
    std::deque<std::function<int(TCustomForm&)>> Forms;

    std::vector<Asked> Messages;
    std::vector<QString> DialogsShown;
    int Unexpected = 0;

    int MessageBox(const TMessageBoxRequest& Request) override;
    bool ExecuteDialog(TCommonDialog& Dialog) override;
    int ShowModal(TCustomForm& Form) override;
};
