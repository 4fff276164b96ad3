#pragma once
// A main window with one empty document and a temporary folder for the files the tests save.

#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/StdCtrls.h"
#include "tests/support/MainFormFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <ostream>

// Readable failure output for the names and captions compared below.
inline void PrintTo(const QString& Text, std::ostream* Out) { *Out << '"' << Text.toStdString() << '"'; }
inline void PrintTo(const QStringList& List, std::ostream* Out) {
    *Out << '{';
    for (const QString& s : List)
        *Out << " \"" << s.toStdString() << '"';
    *Out << " }";
}

class SaveFixture : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        ASSERT_TRUE(Dir.isValid());
        CreateMainForm();
    }

    QString Path(const QString& Name) const { return Dir.filePath(Name); }
    TDoc* Doc(int Index) const { return Form->DocList.at(std::size_t(Index)); }
    TDoc* ActiveDoc() const { return Doc(ActiveIndex()); }

    // The text of the active document replaced as an edit would: the document becomes modified.
    void Edit(QByteArrayView Text) {
        Form->ActiveMemo()->SetTextBuf(Text);
        Form->ActiveMemo()->SetModified(true);
    }

    // A new active tab tied to a file that holds Bytes, clean, as opening the file leaves it.
    TDoc* FileDoc(const QString& FilePath, QByteArrayView Bytes) {
        Put(FilePath, Bytes);
        Form->FileNew1->Execute();
        TDoc* doc = Form->DocList.back();
        doc->SetFileName(FilePath);
        doc->FileBacked = true;
        doc->Memo->SetTextBuf(Bytes);
        doc->Memo->SetModified(false);
        Form->SetCaptionFor(doc);
        return doc;
    }

    // Makes a tab the active one as clicking it does.
    void Activate(int Index) {
        Form->PageControl1->SetActivePage(Doc(Index)->Sheet);
        Form->PageControl1Change(Form->PageControl1);
    }

    // The next Save dialog records the name it proposes and is answered with FilePath.
    void ChooseInSaveDialog(const QString& FilePath) {
        Interaction.Dialogs.push_back([this, FilePath](TCommonDialog& d) {
            auto& dialog = dynamic_cast<TSaveDialog&>(d);
            Proposed.push_back(dialog.FileName());
            dialog.SetFileName(FilePath);
            return true;
        });
    }
    void CancelSaveDialog() {
        Interaction.Dialogs.push_back([this](TCommonDialog& d) {
            Proposed.push_back(dynamic_cast<TSaveDialog&>(d).FileName());
            return false;
        });
    }

public:
    static void Put(const QString& FilePath, QByteArrayView Bytes) {
        QFile file(FilePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << FilePath.toStdString();
        ASSERT_EQ(file.write(Bytes.data(), Bytes.size()), Bytes.size());
    }
    static QByteArray Contents(const QString& FilePath) {
        QFile file(FilePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

protected:
    // The texts of the questions and messages asked so far, in order.
    QStringList Asked() const {
        QStringList texts;
        for (const auto& m : Interaction.Messages)
            texts << m.Text;
        return texts;
    }
    QStringList TabCaptions() const {
        QStringList captions;
        for (int i = 0; i < Form->PageControl1->PageCount(); ++i)
            captions << TabCaption(i);
        return captions;
    }

    static QString SaveChangesText(const QString& TabCaption) {
        return QStringLiteral("The text in the %1 file has changed.\nDo you want to save the changes?")
            .arg(TabCaption);
    }
    static QString CannotSaveText(const QString& TabCaption) {
        return QStringLiteral(
                   "Cannot save the %1 file.\nMake sure that there is enough disk space and filename "
                   "and path are correct.")
            .arg(TabCaption);
    }

    QTemporaryDir Dir;
    QStringList Proposed;
};
