// A save that cannot be carried out, through the commands: the one message, the document still
// modified, and what was on disk left as it was. How the writer tells each failure apart, and its
// other cases, are the file layer's tests; here each kind of fault is taken once through Save or
// Save As.
#include "platform/SysUtils.h"
#include "tests/app/SaveFixture.h"
#include "tests/support/OrdinaryUser.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A write past Bytes fails with EFBIG, as on a full disk; the signal that would end the process
// is ignored meanwhile. Only the soft limit drops, so it can be raised again.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t Bytes) {
        if (Bytes == RLIM_INFINITY) return;
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{std::min(Bytes, FOld.rlim_max), FOld.rlim_max};
        FSet = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TFileSizeLimit() {
        if (FSet) ::setrlimit(RLIMIT_FSIZE, &FOld);
        if (FOldHandler != SIG_ERR && FOldHandler) std::signal(SIGXFSZ, FOldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
    bool FSet = false;
};

enum class TCommand { Save, SaveAs };

struct TFault {
    const char* Name;
    TCommand Command;
    // Lays out the disk in the test's folder and gives the file the command writes to.
    std::function<QString(const QString& Folder)> Arrange;
    bool AsNobody = false;
    rlim_t FileSizeLimit = RLIM_INFINITY;
    QByteArray Text = "the new text\r\n";
};

void PrintTo(const TFault& Fault, std::ostream* Out) { *Out << Fault.Name; }

const QByteArray OldContent = "old content\r\nthat must survive\r\n";

// Hands a path to the user the unprivileged command runs as, with the rights given.
void Prepare(const QString& Path, mode_t Mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(Path), Mode), 0);
    GiveToOrdinaryUser(Path);
}

QString Folder(const QString& Parent, const char* Name, mode_t Mode) {
    const QString path = Parent + "/" + Name;
    QDir().mkdir(path);
    Prepare(path, Mode);
    return path;
}

QString File(const QString& FolderPath, const char* Name, mode_t Mode) {
    const QString path = FolderPath + "/" + Name;
    SaveFixture::Put(path, OldContent);
    Prepare(path, Mode);
    return path;
}

class SaveFaultTest : public SaveFixture, public ::testing::WithParamInterface<TFault> {};

TEST_P(SaveFaultTest, ShowsTheMessageAndKeepsTheDocumentModifiedAndTheOldFile) {
    const TFault& fault = GetParam();
    Prepare(Dir.path(), 0755);
    const QString target = fault.Arrange(Dir.path());
    const QString folder = QFileInfo(target).absolutePath();
    const bool hadFile = QFileInfo::exists(target);
    const QStringList folderBefore =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    Form->SaveDialog->SetInitialDir(QStringLiteral("/initial"));

    Form->FileNew1->Execute();
    TDoc* doc = ActiveDoc();
    if (fault.Command == TCommand::Save) {
        doc->SetFileName(target);
        doc->FileBacked = true;
        Form->SetCaptionFor(doc);
    } else {
        ChooseInSaveDialog(target);
    }
    Edit(fault.Text);
    Interaction.Answers.push_back(IDOK);
    {
        const TAsOrdinaryUser nobody(fault.AsNobody);
        if (!nobody.Ok()) GTEST_SKIP() << "cannot run as an unprivileged user here";
        if (fault.AsNobody && ::access(QFile::encodeName(folder), X_OK) != 0)
            GTEST_SKIP() << "the unprivileged user cannot reach the temporary folder";
        TFileSizeLimit limit(fault.FileSizeLimit);
        (fault.Command == TCommand::Save ? Form->FileSave1 : Form->FileSaveAs1)->Execute();
    }

    ASSERT_EQ(Interaction.Messages.size(), 1u);
    const auto& message = Interaction.Messages[0];
    EXPECT_EQ(message.Text, CannotSaveText(ExtractFileName(target)));
    EXPECT_EQ(message.Caption, "Scribora");
    EXPECT_EQ(message.Flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(message.Owner, Form);
    EXPECT_TRUE(doc->Memo->Modified());
    EXPECT_EQ(Form->SaveDialog->InitialDir(), "/initial");
    // The document goes under the chosen name even though the write failed.
    EXPECT_EQ(doc->FileName, target);
    EXPECT_TRUE(doc->FileBacked);
    EXPECT_EQ(TabCaption(1), ExtractFileName(target));
    EXPECT_EQ(Form->Caption(), "Scribora - " + target);

    if (hadFile) {
        EXPECT_EQ(Contents(target), OldContent);
    } else {
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    // Nothing of the attempt is left beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              folderBefore);
}

const TFault Faults[] = {
    {"ReadOnlyFile", TCommand::Save,
     [](const QString& d) { return File(Folder(d, "writable", 0755), "doc.txt", 0444); }, true},
    {"ReadOnlyFileChosenInSaveAs", TCommand::SaveAs,
     [](const QString& d) { return File(Folder(d, "writable", 0755), "doc.txt", 0444); }, true},
    {"MissingFolder", TCommand::SaveAs, [](const QString& d) { return d + "/missing/doc.txt"; }},
    {"FolderWithoutWriteAccess", TCommand::SaveAs,
     [](const QString& d) { return Folder(d, "locked", 0555) + "/new.txt"; }, true},
    {"WriteFailsHalfway", TCommand::Save, [](const QString& d) { return File(d, "doc.txt", 0644); }, false,
     64 * 1024, QByteArray(1 << 20, 'x')},
};

// The system reads a name only up to its first NUL: saving under "doc.txt<NUL>.bak" must not
// overwrite doc.txt.
TEST_F(SaveFixture, ANameWithANulIsNotWrittenAndTheFileItsFrontNamesStaysAsItWas) {
    const QString existing = File(Dir.path(), "doc.txt", 0644);
    const QString target = existing + QChar(0) + QStringLiteral(".bak");
    Form->FileNew1->Execute();
    ChooseInSaveDialog(target);
    Edit("the new text\r\n");
    Interaction.Answers.push_back(IDOK);
    Form->FileSaveAs1->Execute();
    ASSERT_EQ(Interaction.Messages.size(), 1u);
    EXPECT_EQ(Interaction.Messages[0].Text, CannotSaveText(ExtractFileName(target)));
    EXPECT_TRUE(ActiveDoc()->Memo->Modified());
    EXPECT_EQ(Contents(existing), OldContent);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.txt"});
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest, ::testing::ValuesIn(Faults),
                         [](const ::testing::TestParamInfo<TFault>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
