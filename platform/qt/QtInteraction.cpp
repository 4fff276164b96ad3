#include "platform/qt/QtInteraction.h"
#include "platform/FileNames.h"
#include "platform/Forms.h"
#include "platform/Guard.h"
#include "platform/Printers.h"
#include "platform/qt/FontDialogWindow.h"
#include "platform/qt/MemoPrinter.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>

QStringList QtNameFilters(const QString& Filter) {
    QStringList out;
    const QStringList parts = Filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // "*.*" means every file here, as it does on the host; to Qt it means names with a dot.
        for (QString& p : patterns)
            if (p.trimmed() == QLatin1String("*.*")) p = QStringLiteral("*");
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return out;
}

std::vector<std::pair<QAbstractButton*, int>> SetUpMessageBox(QMessageBox& box,
                                                              const TMessageBoxRequest& Request) {
    box.setWindowTitle(Request.Caption);
    // Message texts are plain text: a searched "<b>" or a file name with "&" shows as typed.
    box.setTextFormat(Qt::PlainText);
    box.setText(Request.Text);
    switch (Request.Flags & 0xF0) {
    case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    auto add = [&](QMessageBox::StandardButton b, int id) { buttons.emplace_back(box.addButton(b), id); };
    switch (Request.Flags & 0x0F) {
    case MB_OKCANCEL:
        add(QMessageBox::Ok, IDOK);
        add(QMessageBox::Cancel, IDCANCEL);
        break;
    case MB_YESNOCANCEL:
        add(QMessageBox::Yes, IDYES);
        add(QMessageBox::No, IDNO);
        add(QMessageBox::Cancel, IDCANCEL);
        break;
    case MB_YESNO:
        add(QMessageBox::Yes, IDYES);
        add(QMessageBox::No, IDNO);
        break;
    default: add(QMessageBox::Ok, IDOK); break;
    }
    const std::size_t def = (Request.Flags & 0xF00) >> 8;
    if (def < buttons.size()) box.setDefaultButton(static_cast<QPushButton*>(buttons[def].first));
    // Escape answers Cancel where there is one, and No in a Yes/No question only by a click.
    if ((Request.Flags & 0x0F) == MB_OK) box.setEscapeButton(buttons[0].first);
    return buttons;
}

void PlaceOverOwner(QWidget& Box, const TCustomForm* Owner) {
    // Qt centres a box over its owner's window as it stands; an owner not shown yet (a question
    // asked while the program starts) stands nowhere, so the box goes over where it will open.
    if (!Owner || Owner->Handle()->isVisible()) return;
    const QRect opening = Owner->ScreenBounds();
    if (opening.isEmpty()) return;
    // Moved by its frame's corner, as a window not shown yet is: centred with the decorations
    // it is likely to get.
    Box.adjustSize();
    const QMargins frame = TCustomForm::LikelyDecorations();
    Box.move(opening.center() - QPoint((Box.width() + frame.left() + frame.right()) / 2,
                                       (Box.height() + frame.top() + frame.bottom()) / 2));
}

int QtInteraction::MessageBox(const TMessageBoxRequest& Request) {
    QWidget* owner = Request.Owner ? Request.Owner->Handle() : nullptr;
    // An owner whose window was never made (a question asked while the program starts) does not
    // get one made for the box: made before its first placing, it would open off its place.
    QMessageBox box(owner && owner->windowHandle() ? owner : nullptr);
    const auto buttons = SetUpMessageBox(box, Request);
    PlaceOverOwner(box, Request.Owner);
    box.exec();
    // Without a window manager nothing gives the owner its activation back.
    if (owner) owner->activateWindow();
    for (auto& [button, id] : buttons)
        if (box.clickedButton() == button) return id;
    return (Request.Flags & 0x0F) == MB_YESNO ? IDNO : IDCANCEL;
}

QStringList SetUpFileDialog(QFileDialog& dialog, const TOpenDialog& d) {
    // Without a title of its own the dialog keeps its default one ("Open", "Save As").
    if (!d.Title().isEmpty()) dialog.setWindowTitle(d.Title());
    dialog.setOption(QFileDialog::DontUseNativeDialog, false);
    const bool save = d.IsSaveDialog();
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save                                    ? QFileDialog::AnyFile
                       : d.Options().Contains(ofFileMustExist) ? QFileDialog::ExistingFile
                                                               : QFileDialog::AnyFile);
    // The program asks no overwrite question of its own; neither does the dialog.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !d.Options().Contains(ofOverwritePrompt));
    const QStringList filters = QtNameFilters(d.Filter());
    // The labels are shown as the program gives them; their patterns are not added a second time.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = std::clamp(d.FilterIndex(), 1, int(filters.size())) - 1;
        dialog.selectNameFilter(filters[index]);
    }
    dialog.setDefaultSuffix(d.DefaultExt());
    const QFileInfo current(d.FileName());
    if (!d.InitialDir().isEmpty())
        dialog.setDirectory(d.InitialDir());
    else if (!d.FileName().isEmpty() && current.dir().exists())
        dialog.setDirectory(current.dir());
    if (!d.FileName().isEmpty()) dialog.selectFile(current.fileName());
    return filters;
}

int SelectedFilterIndex(const QFileDialog& Dialog, const QStringList& Filters) {
    // With the details hidden the dialog may name the chosen filter by its label alone.
    const QString chosen = Dialog.selectedNameFilter();
    for (qsizetype i = 0; i < Filters.size(); ++i)
        if (Filters[i] == chosen || Filters[i].startsWith(chosen + QLatin1String(" ("))) return int(i) + 1;
    return 0;
}

namespace {
bool ExecuteFileDialog(TOpenDialog& d) {
    QWidget* owner = Application->MainForm() ? Application->MainForm()->Handle() : nullptr;
    QFileDialog dialog(owner);
    const QStringList filters = SetUpFileDialog(dialog, d);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    // The dialog lists a name whose bytes are not UTF-8 under a spoilt form of it; the file it
    // showed is taken, and a choice that could be either of two files is refused.
    const std::optional<QString> chosen = ResolveShownFileName(dialog.selectedFiles().first());
    if (!chosen) {
        QMessageBox::warning(
            owner, QStringLiteral("Scribora"),
            QCoreApplication::translate("TOpenDialog", "Scribora cannot tell which file is meant: more than "
                                                       "one file in that folder is shown under this name.\n"
                                                       "Rename one of them."));
        return false;
    }
    d.SetFileName(*chosen);
    d.SetFilterIndex(SelectedFilterIndex(dialog, filters));
    return true;
}

bool ExecuteFontDialog(TFontDialog& d) {
    // The dialog's font changes only on OK; a cancelled dialog leaves it as it was.
    QWidget* owner = Application->MainForm() ? Application->MainForm()->Handle() : nullptr;
    FontDialogWindow window(d, owner);
    if (window.exec() != QDialog::Accepted) return false;
    window.StoreFont(*d.Font());
    return true;
}

bool ExecutePrintDialog(TPrintDialog& d) {
    QWidget* owner = Application->MainForm() ? Application->MainForm()->Handle() : nullptr;
    QPrintDialog dialog(d.Printer()->Handle(), owner);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, d.Options().Contains(poSelection));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, d.Options().Contains(poPageNums));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, !d.Options().Contains(poDisablePrintToFile));
    // Each time from the whole document: a selection chosen before may be gone.
    d.Printer()->SetPrintRange(prAllPages);
    return dialog.exec() == QDialog::Accepted;
}

bool ExecutePrintPreviewDialog(TPrintPreviewDialog& d) {
    QWidget* owner = Application->MainForm() ? Application->MainForm()->Handle() : nullptr;
    d.Printer()->SetPrintRange(prAllPages);
    QPrintPreviewDialog dialog(d.Printer()->Handle(), owner);
    // The pages are drawn on the printer Qt hands over: the preview's while it shows them, the one
    // chosen when the user prints from it.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&d](QPrinter*) {
        Guarded(&d, [&d] {
            if (d.OnPrint) d.OnPrint(&d);
        });
    });
    return dialog.exec() == QDialog::Accepted;
}
} // namespace

bool QtInteraction::ExecuteDialog(TCommonDialog& Dialog) {
    if (auto* f = dynamic_cast<TOpenDialog*>(&Dialog)) return ExecuteFileDialog(*f);
    if (auto* f = dynamic_cast<TFontDialog*>(&Dialog)) return ExecuteFontDialog(*f);
    if (auto* p = dynamic_cast<TPrintDialog*>(&Dialog)) return ExecutePrintDialog(*p);
    if (auto* p = dynamic_cast<TPrintPreviewDialog*>(&Dialog)) return ExecutePrintPreviewDialog(*p);
    return false;
}

namespace {
// Ends a modal showing when the program hides its form, however that came about (Close, the
// title bar). A hide that the window system reports (the window minimised) ends nothing.
class HideWatch : public QObject {
public:
    explicit HideWatch(QEventLoop& Loop) : FLoop(Loop) {}
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Hide && !Event->spontaneous()) FLoop.quit();
        return false;
    }

private:
    QEventLoop& FLoop;
};
} // namespace

int QtInteraction::ShowModal(TCustomForm& Form) {
    // A real event loop, not processEvents in a loop of our own: objects whose deletion was
    // deferred by the handlers below us (the menu whose entry opened this form) are then
    // deleted only once those handlers have returned, never under them.
    QWidget* w = Form.Handle();
    w->setWindowModality(Qt::ApplicationModal);
    Form.SetModalResult(mrNone);
    QEventLoop loop;
    HideWatch watch(loop);
    Form.Show();
    if (w->isVisible() && Form.ModalResult() == mrNone && !Application->Terminated()) {
        Form.SetModalLoop(&loop);
        w->installEventFilter(&watch);
        loop.exec(QEventLoop::DialogExec);
        w->removeEventFilter(&watch);
        Form.SetModalLoop(nullptr);
    }
    Form.Hide();
    return Form.ModalResult() == mrNone ? mrCancel : Form.ModalResult();
}
