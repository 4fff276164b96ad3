// The real message box and file dialogs as the program sets them up, looked at without running
// them: message texts shown as typed, and the Open and Save dialogs' titles and filters as the user
// sees them.
#include "platform/Dialogs.h"
#include "platform/qt/QtInteraction.h"
#include "tests/support/MainFormFixture.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

using DialogWindowsTest = MainFormFixture;

// The text a message box's label shows, as the user reads it.
QString ShownText(const QString& Text) {
    QMessageBox box;
    SetUpMessageBox(
        box, {.Text = Text, .Caption = QStringLiteral("Scribora"), .Flags = MB_OK | MB_ICONINFORMATION});
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return QStringLiteral("<no label>");
    // A label that takes its text as markup shows less than it holds: compare what it renders.
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setText(Text);
    plain.setFont(label->font());
    return label->sizeHint().width() == plain.sizeHint().width() ? label->text()
                                                                 : QStringLiteral("<rendered as markup>");
}

TEST_F(DialogWindowsTest, MessageTextsWithMarkupOrAmpersandsShowAsTyped) {
    for (const QString& text :
         {QStringLiteral("Cannot find \"<b>x</b>\""),
          QStringLiteral(
              "Cannot find the /tmp/<i>a</i> &amp; b.txt file.\nDo you want to create a new file?"),
          QStringLiteral("<h1>big</h1>")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ShownText(text).toStdString(), text.toStdString());
    }
}

QStringList ComboTexts(QFileDialog& Dialog) {
    QStringList out;
    if (auto* combo = Dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
    return out;
}

TEST_F(DialogWindowsTest, TheFilterLabelsShowTheirPatternsOnceAndAllFilesShowsFilesWithoutADot) {
    CreateMainForm();
    QTemporaryDir dir;
    for (const char* name : {"README", "Makefile", "notes.txt", "page.html"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (TOpenDialog* options :
         {static_cast<TOpenDialog*>(Form->OpenDialog), static_cast<TOpenDialog*>(Form->SaveDialog)}) {
        SCOPED_TRACE(options->Name().toStdString());
        options->SetInitialDir(dir.path());
        options->SetFilterIndex(4);
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const QStringList filters = SetUpFileDialog(dialog, *options);
        // Without a title of the program's own, the dialog's own says what it is for.
        EXPECT_EQ(dialog.windowTitle().toStdString(), options->IsSaveDialog() ? "Save As" : "Open");
        EXPECT_EQ(ComboTexts(dialog).join(QLatin1Char('|')).toStdString(),
                  "Text Documents|HTML files (*.htm, *.html)|INI files (*.ini)|All files");
        EXPECT_EQ(SelectedFilterIndex(dialog, filters), 4);
        // What the list shows under "All files": every file, with a dot in its name or not.
        auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(list, nullptr);
        QStringList shown;
        auto listed = [&] {
            shown.clear();
            const QModelIndex root = list->rootIndex();
            for (int i = 0; i < list->model()->rowCount(root); ++i)
                shown << list->model()->index(i, 0, root).data().toString();
            shown.sort();
            return shown.size() >= 4;
        };
        EXPECT_TRUE(QTest::qWaitFor(listed, 5000)) << shown.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(shown.join(QLatin1Char(' ')).toStdString(), "Makefile README notes.txt page.html");
    }
}

} // namespace
