#include "bench/workloads.h"
#include "bench/baselines.h"
#include "bench/generators.h"
#include "bench/measure.h"

#include "app/Convert.h"
#include "app/Main.h"
#include "app/Recovery.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/Messages.h"
#include "platform/StatusBar.h"
#include "platform/StdCtrls.h"
#include "platform/TextFormat.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace Bench {

namespace {

// Every question answered as the user who wants the work done would (Yes, else OK) and every
// dialog cancelled, so nothing ever waits for a person.
class TSilentInteraction : public TInteraction {
public:
    int MessageBox(const TMessageBoxRequest& Request) override {
        ++Asked;
        LastText = Request.Text;
        // The low four bits hold the button set, the higher ones icon and default button. With the
        // Win32 values, flags of 0x24 give 4, MB_YESNO, which is answered IDYES.
        const unsigned buttons = Request.Flags & 0x0F;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
    }
    bool ExecuteDialog(TCommonDialog&) override { return false; }
    int ShowModal(TCustomForm&) override { return mrCancel; }
    int Asked = 0;
    QString LastText;
};

class TScriboraRig {
public:
    TScriboraRig() {
        Application->SetInteraction(&FSilent);
        Application->SetParams({});
    }
    void ShowWindow() {
        Application->CreateForm(MainF);
        MainF->Show();
    }
    void Open(const QString& Path) {
        MainF->OpenDialog->SetFileName(Path);
        MainF->OpenFile();
    }
    TMemo* Memo() const { return MainF->ActiveMemo(); }
    // Find Next as F3 runs it, with the Find dialog's text and options.
    void FindNext(const char* Text) {
        MainF->FindDialog->SetFindText(QLatin1String(Text));
        MainF->FindDialog->SetOptions({frDown, frFindNext});
        MainF->FindNext1Click(MainF->FindNext1);
    }
    QString Questions() const {
        return FSilent.Asked ? QStringLiteral("asked:") + FSilent.LastText.left(40) : QStringLiteral("ok");
    }

private:
    TSilentInteraction FSilent;
};

TMenuItem* ConvertItem(int Tag) {
    TMenuItem* items = MainF->ConvertMnu->Items();
    for (int i = 0; i < items->Count(); ++i)
        if (items->Items(i)->Tag() == Tag) return items->Items(i);
    return nullptr;
}

// Whether the worker is writing a recovery copy now: its temporary file, hidden, stands beside
// the copy (".<copy's name>.<random>").
bool CopyBeingWritten() {
    const QString folder = MainF->Recovery->Folder();
    return !folder.isEmpty() &&
           !QDir(folder).entryList({QStringLiteral(".*.copy.*")}, QDir::Files | QDir::Hidden).isEmpty();
}

// Lets the event loop run until the recovery copy of the text begins to be written, and gives
// the longest single round meanwhile: the longest a keystroke could have waited.
double RunUntilCopyWritten() {
    double longest = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!CopyBeingWritten() && Clock::now() < deadline) {
        const auto t0 = Clock::now();
        // A round as the event loop runs it: the events, then the idle update before it waits.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        Application->DoActionIdle();
        longest = std::max(longest, MsSince(t0));
    }
    return CopyBeingWritten() ? longest : -1;
}

TOutcome ScriboraWork(const TRequest& R) {
    // A short pause, so the copy begins soon after the first keystroke.
    if (R.Work == TWork::KeyCopy || R.Work == TWork::Stretch) TRecovery::PauseMs = 40;
    TScriboraRig rig;
    TOutcome o;
    if (R.Work == TWork::Startup) {
        TimeWork(o, [&] { rig.ShowWindow(); });
        if (!Paints()) o.Check = QStringLiteral("memo not painted");
        return o;
    }
    rig.ShowWindow();
    Settle();
    if (R.Work == TWork::Open) {
        ResetPaints();
        TimeWork(o, [&] { rig.Open(R.File); });
        if (rig.Memo()->GetTextLen() != MemoLength(ReadFile(R.File)))
            o.Check = QStringLiteral("wrong length");
        else if (!Paints())
            o.Check = QStringLiteral("memo not painted");
        else
            o.Check = rig.Questions();
        return o;
    }
    rig.Open(R.File);
    Settle();
    TMemo* memo = rig.Memo();
    memo->SetFocus();
    Settle();
    switch (R.Work) {
    case TWork::Find: {
        TimeWork(o, [&] { rig.FindNext(BenchGen::FindNeedle); });
        if (memo->SelText() != BenchGen::FindNeedle)
            o.Check = QStringLiteral("needle not selected");
        else
            o.Check = rig.Questions();
        break;
    }
    case TWork::Replace: {
        // Replace All as the user runs it after finding the first match: that match and every
        // later one are replaced.
        rig.FindNext(BenchGen::ReplaceMark);
        Settle();
        const qsizetype before = memo->GetTextLen();
        MainF->ReplaceDialog->SetFindText(QLatin1String(BenchGen::ReplaceMark));
        MainF->ReplaceDialog->SetReplaceText(QStringLiteral("replaced42"));
        MainF->ReplaceDialog->SetOptions({frDown, frReplaceAll});
        TimeWork(o, [&] { MainF->Replace(MainF->ReplaceDialog); });
        const qsizetype marks = ReadFile(R.File).count(BenchGen::ReplaceMark);
        const QByteArray after = memo->GetTextBuf();
        if (memo->GetTextLen() != before + marks * 4 || after.count("replaced42") != marks ||
            after.contains(BenchGen::ReplaceMark))
            o.Check = QStringLiteral("wrong replacements");
        else
            o.Check = rig.Questions();
        break;
    }
    case TWork::Convert: {
        TMenuItem* item = ConvertItem(R.Tag);
        if (!item) {
            o.Check = QStringLiteral("no such conversion");
            break;
        }
        memo->SetSelStart(0);
        Settle();
        TimeWork(o, [&] { item->Click(); });
        const QByteArray file = ReadFile(R.File);
        // Checked where the memo holds the file's own bytes: no break needed a change.
        const TextFormat::TDetection format = TextFormat::Detect(file);
        const QByteArray converted =
            format.Format.Encoding == teUtf8 ? ConvertUtf8Text(R.Tag, file) : ConvertText(R.Tag, file);
        if (!file.contains('\n') == !file.contains("\r\n") && file.count('\n') == file.count("\r\n") &&
            memo->GetTextBuf() != converted)
            o.Check = QStringLiteral("wrong conversion");
        else if (!memo->Modified())
            o.Check = QStringLiteral("not marked modified");
        else
            o.Check = rig.Questions();
        break;
    }
    case TWork::Key: {
        // The status bar's share of a keystroke, against the same keystroke without it.
        if (R.Tag == 1) MainF->StatusBar1->SetVisible(false);
        memo->SetSelStart(memo->GetTextLen());
        memo->Perform(EM_SCROLLCARET, 0, 0);
        Settle();
        const qsizetype before = memo->GetTextLen();
        TimeKeystrokes(MainF->Handle(), R.Keys, o);
        if (memo->GetTextLen() != before + R.Keys)
            o.Check = QStringLiteral("keys not typed");
        else
            o.Check = rig.Questions();
        break;
    }
    case TWork::KeyCopy:
    case TWork::Stretch: {
        memo->SetSelStart(memo->GetTextLen());
        memo->Perform(EM_SCROLLCARET, 0, 0);
        Settle();
        // The first keystroke makes the document modified; the pause after it starts the copy.
        PressKey(MainF->Handle());
        const double longest = RunUntilCopyWritten();
        if (longest < 0) {
            o.Check = QStringLiteral("no copy written");
            break;
        }
        if (R.Work == TWork::Stretch) {
            o.Cmd = o.Total = longest;
            TakeMemory(o);
            o.Check = rig.Questions();
            break;
        }
        const qsizetype before = memo->GetTextLen();
        TimeKeystrokes(MainF->Handle(), R.Keys, o);
        if (memo->GetTextLen() != before + R.Keys)
            o.Check = QStringLiteral("keys not typed");
        else if (!CopyBeingWritten())
            o.Check = QStringLiteral("copy written before the keys ended");
        else
            o.Check = rig.Questions();
        break;
    }
    default: break;
    }
    return o;
}

// ---------------------------------------------------------------------------------------------
// The whole-process child: the probe is installed as the application object is made, before
// the program's own code runs.
bool ProbeWanted = false;

// Runs when the event loop is about to wait. Idling before the first paint is ignored and a later
// call tries again; after a paint, Report ends the process.
void ReportOnceIdle() {
    if (!Paints()) return;
    // The idle round the loop would now run, then whatever it leaves behind.
    Settle();
    TOutcome o;
    TakeMemory(o);
    Report(o);
}

// Qt runs this while constructing the application object in either kind of child. RunInProcess
// leaves ProbeWanted false and installs the watch itself.
void InstallProbe() {
    if (!ProbeWanted) return;
    InstallWatch();
    OnAboutToBlock(ReportOnceIdle);
}
Q_COREAPP_STARTUP_FUNCTION(InstallProbe)

void SetTestEnvironmentGuard() {
    // Has to run before QApplication is constructed, which is when Qt chooses its platform plugin.
    // A value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

const char* WidgetName(TWidget Widget) {
    switch (Widget) {
    case TWidget::Scribora: return "scribora";
    case TWidget::Plain: return "plain";
    case TWidget::Sci: return "sci";
    }
    return "?";
}

const char* WorkName(TWork Work) {
    switch (Work) {
    case TWork::Startup: return "startup";
    case TWork::Open: return "open";
    case TWork::Find: return "find";
    case TWork::Replace: return "replace";
    case TWork::Convert: return "convert";
    case TWork::Key: return "key";
    case TWork::KeyCopy: return "keycopy";
    case TWork::Stretch: return "stretch";
    }
    return "?";
}

void RunInProcess(const char* Argv0, const TRequest& Request) {
    SetTestEnvironmentGuard();
    // QApplication keeps a reference to argc and uses argv while it lives, so both are declared
    // ahead of it.
    int argc = 1;
    char* argv[] = {const_cast<char*>(Argv0), nullptr};
    QApplication app(argc, argv);
    InstallWatch();
    TOutcome outcome;
    if (Request.Widget == TWidget::Scribora) {
        PrepareProgram();
        auto* application = new TApplication(nullptr); // never freed: the process ends at once
        (void)application;
        outcome = ScriboraWork(Request);
    } else {
        outcome = BareWork(Request);
    }
    Report(outcome);
}

void RunWholeProcess(const char* Argv0, TWidget Widget, const QString& File, QSize Size) {
    SetTestEnvironmentGuard();
    // Must be set before the application object is made on either path, or InstallProbe returns at
    // once and no report comes.
    ProbeWanted = true;
    const QByteArray file = File.toLocal8Bit();
    if (Widget == TWidget::Scribora) {
        // The program's own entry point, with the file on its command line.
        std::vector<char*> args{const_cast<char*>(Argv0)};
        if (!File.isEmpty()) args.push_back(const_cast<char*>(file.constData()));
        args.push_back(nullptr);
        int argc = int(args.size()) - 1;
        RunScribora(argc, args.data());
        std::printf("report check=the_program_ended_before_it_was_idle\n");
        // _exit doesn't flush stdio buffers, so the line could be lost without this.
        std::fflush(stdout);
        ::_exit(1);
    }
    int argc = 1;
    char* argv[] = {const_cast<char*>(Argv0), nullptr};
    QApplication app(argc, argv);
    std::unique_ptr<TBare> bare = MakeBare(Widget);
    if (!File.isEmpty()) bare->Load(ReadFile(File));
    ShowBare(*bare, Size);
    // The probe ends the process from inside this loop; coming back from it counts as failure,
    // hence status 1.
    app.exec();
    ::_exit(1);
}

} // namespace Bench
