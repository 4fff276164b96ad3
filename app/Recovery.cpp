#include "app/Recovery.h"
#include "app/Doc.h"
#include "app/Main.h"
#include "app/RecoveryCopy.h"
#include "app/RecoveryWriter.h"
#include "platform/ActnList.h"
#include "platform/AppEvnts.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FileNames.h"
#include "platform/Guard.h"
#include "platform/InstanceLock.h"
#include "platform/Messages.h"
#include "platform/PrivateFiles.h"
#include "platform/Signals.h"
#include "platform/StdCtrls.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <csignal>

namespace {

const QString LockName = QStringLiteral("lock");
const QString CopySuffix = QStringLiteral(".copy");
// A run's folder is made under this suffix and renamed once its lock is held, so that no
// other run ever finds it without a lock.
const QString NewSuffix = QStringLiteral(".new");

} // namespace

struct TRecovery::TFound {
    QString Folder;
    std::unique_ptr<TInstanceLock> Lock;
    std::vector<TRecoveryCopy> Copies;
    std::vector<QString> Paths; // each copy's file, in the order of Copies
    // Each copy's bytes, mapped where they can be: its Text is a view of them.
    std::vector<TextFile::TFileBytes> Files;
};

TRecovery::TRecovery(TMainF* Form)
    : TComponent(Form), FForm(Form), FEvents(new TApplicationEvents(this)), FTimer(new TTimer(this)),
      FSnapshotTimer(new TTimer(this)), FSignals(new TSignalNotifier(this, {SIGTERM, SIGHUP})),
      FWriter(std::make_unique<TRecoveryWriter>()) {
    // Changes are noticed when the program falls idle, after every keystroke; the timer runs
    // only while a text waits for its pause to end, so an idle editor never wakes.
    FEvents->OnIdle = TNotifyEvent(this, &TRecovery::Idle);
    FTimer->SetEnabled(false);
    FTimer->OnTimer = TNotifyEvent(this, &TRecovery::Tick);
    FSnapshotTimer->SetEnabled(false);
    FSnapshotTimer->SetInterval(1);
    FSnapshotTimer->OnTimer = TNotifyEvent(this, &TRecovery::SnapshotStep);
    FSignals->OnSignal = TSignalEvent(this, &TRecovery::SignalReceived);
    FOldWindowProc = Form->WindowProc;
    Form->WindowProc = TWndMethod(this, &TRecovery::FormWindowProc);
}

TRecovery::~TRecovery() {
    // Out of the form's chain, unless the form goes too (and its chain with it).
    if (!FForm->ComponentState().Contains(csDestroying) &&
        FForm->WindowProc == TWndMethod(this, &TRecovery::FormWindowProc))
        FForm->WindowProc = FOldWindowProc;
    // The timers, which it owns, have stopped and gone already. Whatever the worker still does is done before
    // the folder goes.
    FWriter.reset();
    if (!FFolder.isEmpty()) RemoveFolder(FFolder);
    FLock.reset();
}

QString TRecovery::RootFolder() {
    return GetStateFolder(QStringLiteral("Scribora")) + QStringLiteral("/recovery");
}

// ---------------------------------------------------------------------------------------------
// Copying.

void TRecovery::Idle(TObject*) { Survey(false); }

void TRecovery::Tick(TObject*) {
    FTimer->SetEnabled(false);
    Survey(true);
}

void TRecovery::Survey(bool Copy) {
    if (const QString failure = FWriter->TakeFailure(); !failure.isEmpty()) ReportFailure(failure);
    const TClock::time_point now = TClock::now();
    std::optional<TClock::time_point> next;
    for (TDoc* doc : FForm->DocList) {
        TEntry& entry = EntryFor(doc);
        if (!doc->Memo->Modified() || doc->Memo->ChangeStamp() == entry.Declined) {
            Forget(entry);
            continue;
        }
        const TSignature signature = SignatureOf(doc);
        if (entry.HasCopy && signature == entry.Copied) continue;
        if (signature.Stamp != entry.SeenStamp) {
            entry.SeenStamp = signature.Stamp;
            entry.SeenAt = now;
        }
        const TClock::time_point due = entry.SeenAt + std::chrono::milliseconds(PauseMs);
        if (FSnapshot) continue; // its end surveys again
        if (Copy && due <= now) {
            FSnapshot = TSnapshot{doc, signature, {}, {}};
            FSnapshotTimer->SetEnabled(true);
            continue;
        }
        if (!next || due < *next) next = due;
    }
    // Closed documents: their copies go with them.
    for (auto it = FEntries.begin(); it != FEntries.end();) {
        if (Listed(it->Doc)) {
            ++it;
            continue;
        }
        Forget(*it);
        it = FEntries.erase(it);
    }
    if (!next || FSnapshot) {
        FTimer->SetEnabled(false);
        return;
    }
    // Set once for the earliest end: setting it again at each idle would put it off for ever.
    // One that fires early finds nothing due and is set again.
    if (FTimer->Enabled() && FTimerDue <= *next) return;
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(*next - now).count() + 1;
    FTimerDue = *next;
    FTimer->SetEnabled(false);
    FTimer->SetInterval(int(std::max<long long>(1, wait)));
    FTimer->SetEnabled(true);
}

void TRecovery::SnapshotStep(TObject*) {
    TSnapshot& s = *FSnapshot;
    // A change since the copy began (or a closed tab) makes it worthless; the next pause
    // begins it again.
    if (!Listed(s.Doc) || SignatureOf(s.Doc) != s.Signature || !s.Doc->Memo->Modified()) {
        FSnapshot.reset();
        FSnapshotTimer->SetEnabled(false);
        Survey(false);
        return;
    }
    s.Pieces.push_back(s.Doc->Memo->ReadTextPiece(s.Reader, StretchBytes));
    if (!s.Reader.Done) return;
    FSnapshotTimer->SetEnabled(false);
    TSnapshot done = std::move(*FSnapshot);
    FSnapshot.reset();
    WriteCopy(EntryFor(done.Doc), done.Signature, std::move(done.Pieces));
    // Another tab may have rested meanwhile.
    Survey(true);
}

void TRecovery::WriteCopy(TEntry& Entry, const TSignature& Signature, QList<QByteArray> Pieces) {
    // Counted as done even when the folder cannot be had: the failure is told once, and the
    // next change tries again.
    Entry.Copied = Signature;
    Entry.HasCopy = true;
    if (!EnsureFolder()) return;
    TRecoveryCopy copy;
    // A name relative to this run's current folder would name another file in the run that
    // restores it.
    copy.FileName = Entry.Doc->FileBacked ? AbsoluteFileName(Entry.Doc->FileName) : Entry.Doc->FileName;
    copy.FileBacked = Entry.Doc->FileBacked;
    // The text is in the form of the signature's format, which a restore gives back first.
    copy.Format = Signature.Format;
    const auto at = std::find(FForm->DocList.begin(), FForm->DocList.end(), Entry.Doc);
    copy.Order = int(at - FForm->DocList.begin());
    copy.DiskStamp = Entry.Doc->DiskStamp;
    qsizetype length = 0;
    for (const QByteArray& piece : Pieces)
        length += piece.size();
    Pieces.prepend(RecoveryCopyHead(copy, length));
    FWriter->Write(CopyPath(Entry), Pieces);
}

void TRecovery::Flush() {
    FSnapshotTimer->SetEnabled(false);
    FSnapshot.reset();
    for (TDoc* doc : FForm->DocList) {
        TEntry& entry = EntryFor(doc);
        if (!doc->Memo->Modified() || doc->Memo->ChangeStamp() == entry.Declined) continue;
        const TSignature signature = SignatureOf(doc);
        if (entry.HasCopy && signature == entry.Copied) continue;
        WriteCopy(entry, signature, {doc->Memo->GetTextBuf()});
    }
    FWriter->Drain();
}

void TRecovery::SignalReceived(TObject*, int Signal) {
    // The end of the session or of the system: nobody is left to answer a question, so the
    // text is kept for the next start instead, and a failure to keep it is not told either.
    FReported = true;
    Flush();
    TSignalNotifier::DieOf(Signal);
}

void TRecovery::FormWindowProc(TMessage& Message) {
    if (Message.Msg == WM_ENDSESSION && Message.WParam != 0) SessionEnds();
    FOldWindowProc(Message);
}

void TRecovery::SessionEnds() {
    // Every question was answered: what is still modified now is what the user chose not to
    // save, and it goes as it would at the window's close. If the session goes on after all,
    // the next change is copied again.
    FSnapshotTimer->SetEnabled(false);
    FSnapshot.reset();
    for (TDoc* doc : FForm->DocList) {
        TEntry& entry = EntryFor(doc);
        entry.Declined = doc->Memo->ChangeStamp();
        Forget(entry);
    }
    FWriter->Drain();
}

TRecovery::TEntry& TRecovery::EntryFor(TDoc* Doc) {
    for (TEntry& e : FEntries)
        if (e.Doc == Doc) return e;
    TEntry entry;
    entry.Doc = Doc;
    entry.Serial = ++FNextSerial;
    FEntries.push_back(entry);
    return FEntries.back();
}

TRecovery::TSignature TRecovery::SignatureOf(const TDoc* Doc) const {
    return {Doc->Memo->ChangeStamp(), Doc->FileName, Doc->FileBacked, Doc->Memo->Lines()->Format()};
}

bool TRecovery::Listed(const TDoc* Doc) const {
    return std::find(FForm->DocList.begin(), FForm->DocList.end(), Doc) != FForm->DocList.end();
}

void TRecovery::Forget(TEntry& Entry) {
    if (Entry.HasCopy && !FFolder.isEmpty()) FWriter->Remove(CopyPath(Entry));
    Entry.HasCopy = false;
    Entry.Copied = {};
}

QString TRecovery::CopyPath(const TEntry& Entry) const {
    return FFolder + QLatin1Char('/') + QString::number(Entry.Serial) + CopySuffix;
}

bool TRecovery::EnsureFolder() {
    if (!FFolder.isEmpty()) return true;
    const QString root = RootFolder();
    const QString folder = root + QLatin1Char('/') + NewRunName();
    TPrivateResult made = ForcePrivateFolder(root);
    if (made.Ok) made = ForcePrivateFolder(folder + NewSuffix);
    auto lock = std::make_unique<TInstanceLock>();
    if (made.Ok && !lock->Acquire(folder + NewSuffix + QLatin1Char('/') + LockName))
        made = {false, lock->Reason()};
    if (made.Ok && !RenamePrivateFile(folder + NewSuffix, folder))
        made = {false, TMainF::tr("a new folder cannot be renamed")};
    if (!made.Ok) {
        lock.reset();
        RemoveFolder(folder + NewSuffix);
        ReportFailure(made.Reason);
        return false;
    }
    FFolder = folder;
    FLock = std::move(lock);
    return true;
}

void TRecovery::ReportFailure(const QString& Reason) {
    // Told once a run: the editor goes on without copies.
    if (FReported) return;
    FReported = true;
    MessageBox(FForm,
               TMainF::tr("Scribora cannot keep recovery copies of unsaved text in the %1 folder: %2.\n"
                          "Unsaved text will be lost if Scribora is stopped before it is saved.")
                   .arg(DisplayFileName(RootFolder()), Reason),
               AppCaption, MB_OK | MB_ICONEXCLAMATION);
}

void TRecovery::RemoveFolder(const QString& Folder) {
    // The lock file goes last: until then no other run takes the folder for an ended one's.
    for (const QString& name : ListPrivateFolder(Folder, false))
        if (name != LockName) RemovePrivateFile(Folder + QLatin1Char('/') + name);
    RemovePrivateFile(Folder + QLatin1Char('/') + LockName);
    RemovePrivateFolder(Folder);
}

// ---------------------------------------------------------------------------------------------
// Restoring.

std::vector<TRecovery::TFound> TRecovery::FindEnded() {
    std::vector<TFound> found;
    const QString root = RootFolder();
    for (const QString& name : ListPrivateFolder(root, true)) {
        const QString folder = root + QLatin1Char('/') + name;
        if (folder == FFolder) continue;
        TFound f;
        f.Folder = folder;
        f.Lock = std::make_unique<TInstanceLock>();
        if (name.endsWith(NewSuffix)) {
            // A run that ended while making its folder left nothing in it.
            if (f.Lock->Claim(folder + QLatin1Char('/') + LockName)) RemoveFolder(folder);
            continue;
        }
        // A run that still holds its lock is alive: its copies are its own.
        if (!f.Lock->Claim(folder + QLatin1Char('/') + LockName)) continue;
        for (const QString& file : ListPrivateFolder(folder, false)) {
            if (!file.endsWith(CopySuffix)) continue;
            const QString path = folder + QLatin1Char('/') + file;
            TextFile::TFileBytes read = TextFile::OpenBytes(path, qsizetype(1) << 40);
            if (read.Status != TextFile::rsOpened) continue;
            std::optional<TRecoveryCopy> copy = ParseRecoveryCopy(read.Bytes());
            if (!copy) continue;
            f.Copies.push_back(std::move(*copy));
            f.Paths.push_back(path);
            f.Files.push_back(std::move(read));
        }
        if (f.Copies.empty()) {
            // Nothing left to give back: the folder of an ended run is only in the way.
            RemoveFolder(folder);
            continue;
        }
        found.push_back(std::move(f));
    }
    return found;
}

void TRecovery::OfferRestore() {
    std::vector<TFound> found = FindEnded();
    if (found.empty()) return;
    const int answer = Ask(found);
    if (answer == IDYES) {
        Restore(found);
    } else if (answer == IDNO) {
        for (const TFound& f : found)
            RemoveFolder(f.Folder);
    }
    // Cancel: the claims are let go as they are, and the next start asks again.
}

int TRecovery::Ask(const std::vector<TFound>& Found) {
    QStringList names;
    for (const TFound& f : Found)
        for (const TRecoveryCopy& c : f.Copies)
            names << ShownFileName(c.FileName);
    const int count = int(names.size());
    constexpr int Shown = 10;
    if (count > Shown) {
        const int more = count - (Shown - 1);
        names = names.mid(0, Shown - 1);
        names << TMainF::tr("and %n more", nullptr, more);
    }
    const QString text =
        (count == 1
             ? TMainF::tr("Scribora ended before the changes to one document were saved:\n%1\n\nDo you "
                          "want to restore it?\nYes opens it again, No discards it, Cancel keeps it for "
                          "the next start.")
             : TMainF::tr("Scribora ended before the changes to %n documents were saved:\n%1\n\nDo you "
                          "want to restore them?\nYes opens them again, No discards them, Cancel keeps "
                          "them for the next start.",
                          nullptr, count))
            .arg(names.join(QLatin1Char('\n')));
    return MessageBox(FForm, text, AppCaption, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
}

void TRecovery::Restore(std::vector<TFound>& Found) {
    // The empty document a start without files makes gives way to the restored ones.
    if (FForm->DocList.size() == 1) {
        TDoc* only = FForm->DocList.front();
        if (!only->FileBacked && !only->Memo->Modified() && only->Memo->GetTextLen() == 0)
            FForm->CloseDocument(only);
    }
    for (TFound& f : Found) {
        std::vector<std::size_t> order(f.Copies.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return f.Copies[a].Order < f.Copies[b].Order; });
        // A copy goes only once its text is back in a tab: one whose restore failed stays with
        // its folder, offered again at the next start (where No discards it).
        bool allBack = true;
        for (std::size_t i : order) {
            bool back = false;
            Guarded(FForm, [&] {
                RestoreCopy(f.Copies[i], f.Paths[i], f.Files[i]);
                back = true;
            });
            if (!back) allBack = false;
        }
        if (allBack) RemoveFolder(f.Folder);
    }
}

void TRecovery::RestoreCopy(const TRecoveryCopy& Copy, const QString& From,
                            const TextFile::TFileBytes& File) {
    TDoc* doc = FForm->NewDocument();
    if (!doc) throw EInvalidOperation(QStringLiteral("No new document could be made for the restored text"));
    QString name = Copy.FileName;
    if (!Copy.FileBacked) {
        // An untitled document keeps its number unless a tab of this run already has it.
        const std::int64_t number = UntitledNumber(name);
        const bool taken = std::any_of(FForm->DocList.begin(), FForm->DocList.end(),
                                       [&](const TDoc* d) { return d != doc && d->FileName == name; });
        if (number == 0 || taken)
            name = doc->FileName;
        else
            FForm->TakeUntitledNumber(number);
    }
    doc->SetFileName(name);
    doc->FileBacked = Copy.FileBacked;
    doc->DiskStamp = Copy.DiskStamp;
    try {
        doc->Memo->Lines()->SetFormat(Copy.Format);
        doc->Memo->SetTextBuf(Copy.Text);
        // The text came straight from the mapped copy: one cut or changed meanwhile is not it.
        if (File.Changed())
            throw EReadError(TMainF::tr("The recovery copy of %1 changed while it was read.")
                                 .arg(ShownFileName(Copy.FileName)));
    } catch (...) {
        FForm->CloseDocument(doc);
        throw;
    }
    doc->Memo->SetModified(true);
    FForm->SetCaptionFor(doc);
    // The copy itself moves into this run's folder: the text is never without one.
    TEntry& entry = EntryFor(doc);
    if (EnsureFolder() && RenamePrivateFile(From, CopyPath(entry))) {
        entry.HasCopy = true;
        // Under a new number the copy names the old one: the next pause writes it anew.
        if (name == Copy.FileName) entry.Copied = SignatureOf(doc);
    } else {
        // The text is safely in its tab, which the next pause copies where it can.
        RemovePrivateFile(From);
    }
}
