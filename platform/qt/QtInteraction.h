#pragma once
// The real modal interaction: Qt's message boxes and dialogs.

#include "platform/Dialogs.h"

class QtInteraction : public TInteraction {
public:
    int MessageBox(const TMessageBoxRequest& Request) override;
    bool ExecuteDialog(TCommonDialog& Dialog) override;
    int ShowModal(TCustomForm& Form) override;
};

// "Text Documents|*.txt|…" as Qt's name filters "Text Documents (*.txt)".
QStringList QtNameFilters(const QString& Filter);
