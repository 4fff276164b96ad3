#pragma once
// The worker thread that puts recovery copies on disk and takes them away again, one job after
// another in the order they were given, so that typing never waits for the disk. The first
// failure is kept for the main thread to report.

#include "platform/Thread.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>

class TRecoveryWriter : public TThread {
public:
    // Starts the worker; made with new, as every thread is. delete finishes what was given,
    // then ends the worker (the thread's one rule), before anything of the writer goes.
    TRecoveryWriter();

    // The pieces are written one after another as one file. They are shared, not copied: what
    // is handed over is never changed afterwards.
    void Write(const QString& Path, const QList<QByteArray>& Pieces);
    void Remove(const QString& Path);
    // Waits until every job given so far is done.
    void Drain();
    // The first failure not taken yet, or the empty string.
    QString TakeFailure();

protected:
    void Execute() override;
    // The worker, waiting for a job, wakes to finish the rest and end.
    void TerminatedSet() override;

private:
    struct TJob {
        QString Path;
        QList<QByteArray> Pieces;
        bool Remove = false;
    };
    void Add(TJob Job);
    std::mutex FLock;
    std::condition_variable FWake, FDone;
    std::deque<TJob> FJobs;
    bool FBusy = false;
    QString FFailure;
};
