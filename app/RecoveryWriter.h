#pragma once
// The worker thread that puts recovery copies on disk and takes them away again, one job after
// another in the order they were given, so that typing never waits for the disk. The first
// failure is kept for the main thread to report.

#include <QByteArray>
#include <QList>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class TRecoveryWriter {
public:
    TRecoveryWriter();
    // Finishes what was given, then ends the thread.
    ~TRecoveryWriter();
    TRecoveryWriter(const TRecoveryWriter&) = delete;
    TRecoveryWriter& operator=(const TRecoveryWriter&) = delete;

    // The pieces are written one after another as one file. They are shared, not copied: what
    // is handed over is never changed afterwards.
    void Write(const QString& Path, const QList<QByteArray>& Pieces);
    void Remove(const QString& Path);
    // Waits until every job given so far is done.
    void Drain();
    // The first failure not taken yet, or the empty string.
    QString TakeFailure();

private:
    struct TJob {
        QString Path;
        QList<QByteArray> Pieces;
        bool Remove = false;
    };
    void Add(TJob Job);
    void Run();
    std::mutex FLock;
    std::condition_variable FWake, FDone;
    std::deque<TJob> FJobs;
    bool FBusy = false, FStop = false;
    QString FFailure;
    std::thread FThread;
};
