#pragma once
// The real modal interaction: Qt's message boxes and dialogs.

#include "platform/Dialogs.h"

#include <utility>
#include <vector>

class QAbstractButton;
class QFileDialog;
class QMessageBox;
class QWidget;
class TOpenDialog;

class QtInteraction : public TInteraction {
public:
    int MessageBox(const TMessageBoxRequest& Request) override;
    bool ExecuteDialog(TCommonDialog& Dialog) override;
    int ShowModal(TCustomForm& Form) override;
};

// "Text Documents|*.txt|…" as Qt's name filters "Text Documents (*.txt)".
QStringList QtNameFilters(const QString& Filter);

// The message box and the file dialog as the real interaction sets them up before it runs them:
// the box's buttons with the answer each gives, the dialog's name filters in the program's order.
std::vector<std::pair<QAbstractButton*, int>> SetUpMessageBox(QMessageBox& Box,
                                                              const TMessageBoxRequest& Request);
QStringList SetUpFileDialog(QFileDialog& Dialog, const TOpenDialog& Options);
// Puts a window that Owner owns over Owner's window, or over where it will open when it has not
// been shown yet.
void PlaceOverOwner(QWidget& Box, const TCustomForm* Owner);
// The 1-based index among Filters of the filter chosen in the dialog; 0 when none.
int SelectedFilterIndex(const QFileDialog& Dialog, const QStringList& Filters);
