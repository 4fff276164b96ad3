#pragma once
// Recovery copies: the text of every modified document, copied to a folder of this run's own
// shortly after the user stops typing, so that a killed or crashed run loses nothing; offered
// back at the next start; gone once the text is saved, closed or given up.
//
// The copy is taken on the main thread a stretch at a time between events (a keystroke in
// between starts it again later) and written by a worker thread, so typing never waits on it.

#include "platform/Classes.h"
#include "platform/FileStamp.h"
#include "platform/StdCtrls.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class TApplicationEvents;
class TDoc;
class TInstanceLock;
class TMainF;
class TRecoveryWriter;
class TSignalNotifier;
class TTimer;
struct TRecoveryCopy;

class TRecovery : public TComponent {
public:
    // Owned by the form; copies nothing until a document is modified.
    explicit TRecovery(TMainF* Form);
    // The run ends normally (every question answered): its copies and its folder go.
    ~TRecovery() override;

    // The start-up question about the copies of earlier runs that are no longer running.
    void OfferRestore();
    // Brings every modified document's copy up to date now and waits until it is on disk.
    void Flush();

    // The folder that holds every run's folder.
    static QString RootFolder();
    // This run's folder; empty until its first copy.
    const QString& Folder() const { return FFolder; }

    // How long the text must stay unchanged before it is copied, and the stretch copied per
    // event-loop round (about 4 ms of the main thread's time). One value for every run's
    // recovery, set before the window is made: hooks for the tests and the benchmark, which
    // shorten the pause (and put it back).
    static inline int PauseMs = 1000;
    static inline qsizetype StretchBytes = qsizetype(1) << 20;

private:
    using TClock = std::chrono::steady_clock;
    // What a copy was taken of: the same signature means the copy is current.
    struct TSignature {
        quint64 Stamp = 0;
        QString FileName;
        bool FileBacked = false;
        TTextFormat Format;
        bool operator==(const TSignature&) const = default;
    };
    struct TEntry {
        TDoc* Doc = nullptr;
        int Serial = 0; // names its copy file
        quint64 SeenStamp = 0;
        TClock::time_point SeenAt;
        bool HasCopy = false;
        TSignature Copied;
        // The text the user chose not to save when the session ended: no copy of it is kept.
        quint64 Declined = 0;
    };
    struct TSnapshot {
        TDoc* Doc = nullptr;
        TSignature Signature;
        TMemo::TTextReader Reader;
        // The text a stretch at a time: no buffer of the whole text's size is ever made.
        QList<QByteArray> Pieces;
    };
    struct TFound; // the copies an ended run left, with the claim on them

    void Idle(TObject* Sender);
    void Tick(TObject* Sender);
    // Looks at every tab: forgets the copies of saved, closed and given-up text, notes changes,
    // and starts the copy of a text that has rested for the pause (when Copy is set) or sets the
    // timer for when one will have.
    void Survey(bool Copy);
    void SnapshotStep(TObject* Sender);
    void SignalReceived(TObject* Sender, int Signal);
    void FormWindowProc(TMessage& Message);
    void SessionEnds();
    TEntry& EntryFor(TDoc* Doc);
    TSignature SignatureOf(const TDoc* Doc) const;
    bool Listed(const TDoc* Doc) const;
    void Forget(TEntry& Entry);
    void WriteCopy(TEntry& Entry, const TSignature& Signature, QList<QByteArray> Pieces);
    QString CopyPath(const TEntry& Entry) const;
    bool EnsureFolder();
    void ReportFailure(const QString& Reason);

    std::vector<TFound> FindEnded();
    int Ask(const std::vector<TFound>& Found);
    void Restore(std::vector<TFound>& Found);
    void RestoreCopy(const TRecoveryCopy& Copy, const QString& From, const TextFile::TFileBytes& File);
    static void RemoveFolder(const QString& Folder);

    TMainF* FForm;
    TApplicationEvents* FEvents;
    TTimer* FTimer; // single-shot: the end of the next pause
    TClock::time_point FTimerDue;
    TTimer* FSnapshotTimer;
    TSignalNotifier* FSignals;
    TWndMethod FOldWindowProc;
    std::unique_ptr<TRecoveryWriter> FWriter;
    std::unique_ptr<TInstanceLock> FLock;
    QString FFolder;
    std::vector<TEntry> FEntries;
    std::optional<TSnapshot> FSnapshot;
    int FNextSerial = 0;
    bool FReported = false;
};
