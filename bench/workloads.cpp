#include "bench/workloads.h"
#include "bench/generators.h"

#include "app/Convert.h"
#include "app/Main.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/Messages.h"
#include "platform/StdCtrls.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QWindow>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <unistd.h>
#include <vector>

namespace Bench {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point Start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
}

long StatusKib(const char* Field) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long value = -1;
    const size_t n = std::strlen(Field);
    while (std::fgets(line, sizeof line, f))
        if (!std::strncmp(line, Field, n) && line[n] == ':') {
            value = std::atol(line + n + 1);
            break;
        }
    std::fclose(f);
    return value;
}

bool IsTextView(QObject* Object) {
    auto* w = qobject_cast<QWidget*>(Object);
    auto* area = w ? qobject_cast<QAbstractScrollArea*>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w &&
           (qobject_cast<QsciScintillaBase*>(area) || qobject_cast<QPlainTextEdit*>(area));
}

// Sees every event the application delivers, so that "idle" can be told: a round of event
// processing that delivered nothing.
class TEventWatch : public QObject {
public:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        ++Delivered;
        if (Event->type() == QEvent::Paint && IsTextView(Watched)) {
            ++Paints;
            View = static_cast<QWidget*>(Watched)->size();
        }
        return false;
    }
    long long Delivered = 0;
    int Paints = 0;
    QSize View;
};

TEventWatch* Watch = nullptr;

void InstallWatch() {
    if (Watch) return;
    Watch = new TEventWatch;
    qApp->installEventFilter(Watch);
}

// What the event loop does before it waits for input: the idle update of every action list,
// then every posted event, timer and window-system event, again and again until one round
// delivers nothing. The edit engine's own idle work (0 ms timers) is part of it.
void Settle() {
    const auto deadline = Clock::now() + std::chrono::minutes(5);
    while (Clock::now() < deadline) {
        if (Application) Application->DoActionIdle();
        const long long before = Watch->Delivered;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (Watch->Delivered == before) return;
    }
}

struct TOutcome {
    double Cmd = 0;
    double Total = 0;
    double Typing = -1;
    long Rss = 0;
    long Hwm = 0;
    QString Check = QStringLiteral("ok");
};

// Taken once the work is done and before any checking, which may hold copies of the text.
void TakeMemory(TOutcome& Outcome) {
    Outcome.Rss = StatusKib("VmRSS");
    Outcome.Hwm = StatusKib("VmHWM");
}

[[noreturn]] void Report(const TOutcome& Outcome) {
    QString check = Outcome.Check;
    check.replace(QLatin1Char(' '), QLatin1Char('_'));
    std::printf("report cmd=%.3f total=%.3f typing=%.3f rss=%ld hwm=%ld painted=%d w=%d h=%d check=%s\n",
                Outcome.Cmd, Outcome.Total, Outcome.Typing, Outcome.Rss, Outcome.Hwm, Watch ? Watch->Paints : 0,
                Watch ? Watch->View.width() : 0, Watch ? Watch->View.height() : 0, qPrintable(check));
    std::fflush(stdout);
    ::_exit(0);
}

QByteArray ReadFile(const QString& Path) {
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The memo's text of a file: every lone LF becomes CR LF.
qsizetype MemoLength(const QByteArray& File) {
    qsizetype n = File.size();
    for (qsizetype i = 0; i < File.size(); ++i)
        if (File[i] == '\n' && (i == 0 || File[i - 1] != '\r')) ++n;
    return n;
}

double Median(std::vector<double> Values) {
    if (Values.empty()) return -1;
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

// ---------------------------------------------------------------------------------------------
// The main window, built and driven as the program's tests do, every question answered Yes (or
// OK) and every dialog cancelled, so nothing ever waits for a person.
class TSilentInteraction : public TInteraction {
public:
    int MessageBox(const TMessageBoxRequest& Request) override {
        ++Asked;
        LastText = Request.Text;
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
    TMemo* Memo() const { return MainF->ActiveMemo; }
    // Find Next as F3 runs it, with the Find dialog's text and options.
    void FindNext(const char* Text) {
        MainF->FindDialog->SetFindText(QLatin1String(Text));
        MainF->FindDialog->SetOptions({frDown, frFindNext});
        MainF->FindNext1Click(MainF->FindNext1);
    }
    int Asked() const { return FSilent.Asked; }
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

void PressKey(QWidget* Window) { QTest::keyClick(Window->windowHandle(), Qt::Key_A); }

TOutcome ScriboraWork(const TRequest& R) {
    TScriboraRig rig;
    TOutcome o;
    if (R.Work == TWork::Startup) {
        const auto t0 = Clock::now();
        rig.ShowWindow();
        o.Cmd = MsSince(t0);
        Settle();
        o.Total = MsSince(t0);
        TakeMemory(o);
        if (!Watch->Paints) o.Check = QStringLiteral("memo not painted");
        return o;
    }
    rig.ShowWindow();
    Settle();
    if (R.Work == TWork::Open) {
        Watch->Paints = 0;
        const auto t0 = Clock::now();
        rig.Open(R.File);
        o.Cmd = MsSince(t0);
        Settle();
        o.Total = MsSince(t0);
        TakeMemory(o);
        if (rig.Memo()->GetTextLen() != MemoLength(ReadFile(R.File))) o.Check = QStringLiteral("wrong length");
        else if (!Watch->Paints) o.Check = QStringLiteral("memo not painted");
        else o.Check = rig.Questions();
        return o;
    }
    rig.Open(R.File);
    Settle();
    TMemo* memo = rig.Memo();
    memo->SetFocus();
    Settle();
    switch (R.Work) {
    case TWork::Find: {
        const auto t0 = Clock::now();
        rig.FindNext(BenchGen::FindNeedle);
        o.Cmd = MsSince(t0);
        Settle();
        o.Total = MsSince(t0);
        TakeMemory(o);
        if (memo->SelText() != BenchGen::FindNeedle) o.Check = QStringLiteral("needle not selected");
        else o.Check = rig.Questions();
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
        const auto t0 = Clock::now();
        MainF->Replace(MainF->ReplaceDialog);
        o.Cmd = MsSince(t0);
        Settle();
        o.Total = MsSince(t0);
        TakeMemory(o);
        const qsizetype marks = ReadFile(R.File).count(BenchGen::ReplaceMark);
        const QByteArray after = memo->GetTextBuf();
        if (after.size() != before + marks * 4 || after.count("replaced42") != marks ||
            after.contains(BenchGen::ReplaceMark))
            o.Check = QStringLiteral("wrong replacements");
        else o.Check = rig.Questions();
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
        const auto t0 = Clock::now();
        item->Click();
        o.Cmd = MsSince(t0);
        Settle();
        o.Total = MsSince(t0);
        TakeMemory(o);
        const QByteArray file = ReadFile(R.File);
        if (MemoLength(file) == file.size() && memo->GetTextBuf() != ConvertText(R.Tag, file))
            o.Check = QStringLiteral("wrong conversion");
        else if (!memo->Modified()) o.Check = QStringLiteral("not marked modified");
        else o.Check = rig.Questions();
        break;
    }
    case TWork::Key: {
        memo->SetSelStart(memo->GetTextLen());
        memo->Perform(EM_SCROLLCARET, 0, 0);
        Settle();
        const qsizetype before = memo->GetTextLen();
        std::vector<double> later;
        for (int k = 0; k < R.Keys; ++k) {
            const auto t0 = Clock::now();
            PressKey(MainF->Handle());
            const double cmd = MsSince(t0);
            Settle();
            const double total = MsSince(t0);
            if (k == 0) {
                o.Cmd = cmd;
                o.Total = total;
            } else {
                later.push_back(total);
            }
        }
        o.Typing = Median(later);
        TakeMemory(o);
        if (memo->GetTextLen() != before + R.Keys) o.Check = QStringLiteral("keys not typed");
        else o.Check = rig.Questions();
        break;
    }
    default: break;
    }
    return o;
}

// ---------------------------------------------------------------------------------------------
// The bare widgets: what a Qt program gets from each with no more than its documented calls.
class TBare {
public:
    virtual ~TBare() = default;
    virtual QWidget* Widget() = 0;
    // The file's Windows-1251 bytes, decoded and set as the whole text.
    virtual void Load(const QByteArray& Ansi) = 0;
    virtual bool FindFromStart(const QByteArray& Text) = 0;
    // Replace All from the first match on; returns the number of replacements.
    virtual qsizetype ReplaceAll(const QByteArray& Text, const QByteArray& By) = 0;
    // The whole text out, converted, and set anew.
    virtual void Convert(int Tag) = 0;
    virtual void GoToEnd() = 0;
    virtual qsizetype Length() = 0;
};

class TBarePlain : public TBare {
public:
    TBarePlain() { FEdit.setLineWrapMode(QPlainTextEdit::NoWrap); }
    QWidget* Widget() override { return &FEdit; }
    void Load(const QByteArray& Ansi) override { FEdit.setPlainText(CodePage::AnsiToQString(Ansi)); }
    bool FindFromStart(const QByteArray& Text) override {
        FEdit.moveCursor(QTextCursor::Start);
        return FEdit.find(QString::fromLatin1(Text));
    }
    qsizetype ReplaceAll(const QByteArray& Text, const QByteArray& By) override {
        FEdit.document()->setUndoRedoEnabled(false);
        const QString text = QString::fromLatin1(Text), by = QString::fromLatin1(By);
        QTextCursor cursor(FEdit.document()), last;
        cursor.beginEditBlock();
        qsizetype n = 0;
        while (!(cursor = FEdit.document()->find(text, cursor)).isNull()) {
            cursor.insertText(by);
            last = cursor;
            ++n;
        }
        cursor.endEditBlock();
        if (!last.isNull()) FEdit.setTextCursor(last);
        return n;
    }
    void Convert(int Tag) override {
        QByteArray ansi = CodePage::QStringToAnsi(FEdit.toPlainText());
        ConvertInPlace(Tag, std::span<char>(ansi.data(), size_t(ansi.size())));
        FEdit.setPlainText(CodePage::AnsiToQString(ansi));
    }
    void GoToEnd() override { FEdit.moveCursor(QTextCursor::End); }
    qsizetype Length() override { return FEdit.document()->characterCount() - 1; }

private:
    QPlainTextEdit FEdit;
};

class TBareSci : public TBare {
public:
    TBareSci() {
        FEdit.setUtf8(true);
        for (int m = 0; m < 5; ++m) Sci(QsciScintillaBase::SCI_SETMARGINWIDTHN, m, 0L);
        Sci(QsciScintillaBase::SCI_SETEOLMODE, QsciScintillaBase::SC_EOL_CRLF);
    }
    QWidget* Widget() override { return &FEdit; }
    void Load(const QByteArray& Ansi) override { Fill(ToUtf8(Ansi)); }
    bool FindFromStart(const QByteArray& Text) override {
        using B = QsciScintillaBase;
        Sci(B::SCI_SETSEARCHFLAGS, 0);
        Sci(B::SCI_SETTARGETRANGE, 0, Sci(B::SCI_GETLENGTH));
        const long at = Sci(B::SCI_SEARCHINTARGET, Text.size(), Text.constData());
        if (at < 0) return false;
        Sci(B::SCI_SETSEL, at, at + Text.size());
        Sci(B::SCI_SCROLLCARET);
        return true;
    }
    qsizetype ReplaceAll(const QByteArray& Text, const QByteArray& By) override {
        using B = QsciScintillaBase;
        // Tuned as the fill is: no undo and no modification events, which would each cost
        // QScintilla a count of the characters before the change.
        Sci(B::SCI_SETUNDOCOLLECTION, 0);
        const long mask = Sci(B::SCI_GETMODEVENTMASK);
        Sci(B::SCI_SETMODEVENTMASK, 0);
        Sci(B::SCI_SETSEARCHFLAGS, 0);
        qsizetype n = 0;
        long from = 0;
        while (true) {
            Sci(B::SCI_SETTARGETRANGE, from, Sci(B::SCI_GETLENGTH));
            if (Sci(B::SCI_SEARCHINTARGET, Text.size(), Text.constData()) < 0) break;
            Sci(B::SCI_REPLACETARGET, By.size(), By.constData());
            from = Sci(B::SCI_GETTARGETEND);
            ++n;
        }
        Sci(B::SCI_SETMODEVENTMASK, mask);
        Sci(B::SCI_SETUNDOCOLLECTION, 1);
        Sci(B::SCI_GOTOPOS, from);
        return n;
    }
    void Convert(int Tag) override {
        using B = QsciScintillaBase;
        const char* p = reinterpret_cast<const char*>(Sci(B::SCI_GETCHARACTERPOINTER));
        QByteArray ansi = CodePage::Utf8ToAnsi(QByteArrayView(p, Sci(B::SCI_GETLENGTH)));
        ConvertInPlace(Tag, std::span<char>(ansi.data(), size_t(ansi.size())));
        Fill(ToUtf8(ansi));
    }
    void GoToEnd() override { Sci(QsciScintillaBase::SCI_DOCUMENTEND); }
    qsizetype Length() override { return Sci(QsciScintillaBase::SCI_GETLENGTH); }

private:
    long Sci(unsigned Msg, unsigned long W = 0, long L = 0) { return FEdit.SendScintilla(Msg, W, L); }
    long Sci(unsigned Msg, unsigned long W, const void* L) {
        return FEdit.SendScintilla(Msg, W, reinterpret_cast<long>(L));
    }
    static QByteArray ToUtf8(const QByteArray& Ansi) {
        const bool ascii = std::all_of(Ansi.begin(), Ansi.end(), [](char c) { return (c & 0x80) == 0; });
        return ascii ? Ansi : CodePage::AnsiToUtf8(Ansi);
    }
    // The tuned fill: a document sized one byte past the text, modification events and undo off.
    void Fill(const QByteArray& Utf8) {
        using B = QsciScintillaBase;
        const long doc = Sci(B::SCI_CREATEDOCUMENT, Utf8.size() + 1, long(B::SC_DOCUMENTOPTION_DEFAULT));
        Sci(B::SCI_SETDOCPOINTER, 0, doc);
        Sci(B::SCI_RELEASEDOCUMENT, 0, doc);
        Sci(B::SCI_SETUNDOCOLLECTION, 0);
        const long mask = Sci(B::SCI_GETMODEVENTMASK);
        Sci(B::SCI_SETMODEVENTMASK, 0);
        Sci(B::SCI_APPENDTEXT, Utf8.size(), Utf8.constData());
        Sci(B::SCI_SETMODEVENTMASK, mask);
        Sci(B::SCI_SETUNDOCOLLECTION, 1);
        Sci(B::SCI_EMPTYUNDOBUFFER);
    }
    QsciScintilla FEdit;
};

std::unique_ptr<TBare> MakeBare(TWidget Widget) {
    if (Widget == TWidget::Plain) return std::make_unique<TBarePlain>();
    return std::make_unique<TBareSci>();
}

void ShowBare(TBare& Bare, QSize Size) {
    if (Size.isValid()) Bare.Widget()->resize(Size);
    Bare.Widget()->show();
}

TOutcome BareWork(const TRequest& R) {
    TOutcome o;
    if (R.Work == TWork::Startup) {
        const auto t0 = Clock::now();
        std::unique_ptr<TBare> bare = MakeBare(R.Widget);
        ShowBare(*bare, R.Size);
        o.Cmd = MsSince(t0);
        Settle();
        o.Total = MsSince(t0);
        TakeMemory(o);
        if (!Watch->Paints) o.Check = QStringLiteral("not painted");
        bare.release(); // the process ends at once
        return o;
    }
    auto* bare = MakeBare(R.Widget).release();
    ShowBare(*bare, R.Size);
    Settle();
    if (R.Work == TWork::Open) {
        Watch->Paints = 0;
        const auto t0 = Clock::now();
        bare->Load(ReadFile(R.File));
        o.Cmd = MsSince(t0);
        Settle();
        o.Total = MsSince(t0);
        TakeMemory(o);
        if (bare->Length() <= 0) o.Check = QStringLiteral("empty");
        else if (!Watch->Paints) o.Check = QStringLiteral("not painted");
        return o;
    }
    bare->Load(ReadFile(R.File));
    bare->Widget()->setFocus();
    Settle();
    switch (R.Work) {
    case TWork::Find: {
        const auto t0 = Clock::now();
        const bool found = bare->FindFromStart(BenchGen::FindNeedle);
        o.Cmd = MsSince(t0);
        Settle();
        o.Total = MsSince(t0);
        TakeMemory(o);
        if (!found) o.Check = QStringLiteral("needle not found");
        break;
    }
    case TWork::Replace: {
        const auto t0 = Clock::now();
        const qsizetype n = bare->ReplaceAll(BenchGen::ReplaceMark, "replaced42");
        o.Cmd = MsSince(t0);
        Settle();
        o.Total = MsSince(t0);
        TakeMemory(o);
        if (n != ReadFile(R.File).count(BenchGen::ReplaceMark)) o.Check = QStringLiteral("wrong count");
        break;
    }
    case TWork::Convert: {
        const auto t0 = Clock::now();
        bare->Convert(R.Tag);
        o.Cmd = MsSince(t0);
        Settle();
        o.Total = MsSince(t0);
        TakeMemory(o);
        break;
    }
    case TWork::Key: {
        bare->GoToEnd();
        Settle();
        const qsizetype before = bare->Length();
        std::vector<double> later;
        for (int k = 0; k < R.Keys; ++k) {
            const auto t0 = Clock::now();
            PressKey(bare->Widget());
            const double cmd = MsSince(t0);
            Settle();
            const double total = MsSince(t0);
            if (k == 0) {
                o.Cmd = cmd;
                o.Total = total;
            } else {
                later.push_back(total);
            }
        }
        o.Typing = Median(later);
        TakeMemory(o);
        if (bare->Length() != before + R.Keys) o.Check = QStringLiteral("keys not typed");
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

void InstallProbe() {
    if (!ProbeWanted) return;
    InstallWatch();
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, Watch, [] {
        if (!Watch->Paints) return;
        // The idle round the loop would now run, then whatever it leaves behind.
        Settle();
        TOutcome o;
        TakeMemory(o);
        Report(o);
    });
}
Q_COREAPP_STARTUP_FUNCTION(InstallProbe)

void SetTestEnvironmentGuard() {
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
    }
    return "?";
}

void RunInProcess(const char* Argv0, const TRequest& Request) {
    SetTestEnvironmentGuard();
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
        std::fflush(stdout);
        ::_exit(1);
    }
    int argc = 1;
    char* argv[] = {const_cast<char*>(Argv0), nullptr};
    QApplication app(argc, argv);
    std::unique_ptr<TBare> bare = MakeBare(Widget);
    if (!File.isEmpty()) bare->Load(ReadFile(File));
    ShowBare(*bare, Size);
    app.exec();
    ::_exit(1);
}

} // namespace Bench
