#include "app/RecoveryWriter.h"
#include "platform/PrivateFiles.h"

TRecoveryWriter::TRecoveryWriter() { Start(); }

void TRecoveryWriter::TerminatedSet() {
    // Under the lock, so that the worker cannot miss it between its look and its wait.
    { const std::lock_guard lock(FLock); }
    FWake.notify_one();
}

void TRecoveryWriter::Write(const QString& Path, const QList<QByteArray>& Pieces) {
    Add({Path, Pieces, false});
}

void TRecoveryWriter::Remove(const QString& Path) { Add({Path, {}, true}); }

void TRecoveryWriter::Add(TJob Job) {
    {
        const std::lock_guard lock(FLock);
        // A later job for the same file makes an earlier one that has not started pointless.
        std::erase_if(FJobs, [&](const TJob& j) { return j.Path == Job.Path; });
        FJobs.push_back(std::move(Job));
    }
    FWake.notify_one();
}

void TRecoveryWriter::Drain() {
    std::unique_lock lock(FLock);
    FDone.wait(lock, [this] { return FJobs.empty() && !FBusy; });
}

QString TRecoveryWriter::TakeFailure() {
    const std::lock_guard lock(FLock);
    return std::exchange(FFailure, QString());
}

void TRecoveryWriter::Execute() {
    std::unique_lock lock(FLock);
    for (;;) {
        FWake.wait(lock, [this] { return Terminated() || !FJobs.empty(); });
        // Told to end, it finishes the jobs it was given first.
        if (FJobs.empty()) return;
        TJob job = std::move(FJobs.front());
        FJobs.pop_front();
        FBusy = true;
        lock.unlock();
        QString failure;
        // A job that raises (memory ran out) is a failure like any other: the worker goes on,
        // and whoever waits for it is not left waiting.
        try {
            if (job.Remove) {
                if (!RemovePrivateFile(job.Path)) failure = job.Path;
            } else {
                const TPrivateResult r = WritePrivateFile(job.Path, job.Pieces);
                if (!r.Ok) failure = r.Reason;
            }
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        // The text goes with the job, not when the next one comes.
        job = TJob{};
        lock.lock();
        FBusy = false;
        if (!failure.isEmpty() && FFailure.isEmpty()) FFailure = failure;
        if (FJobs.empty()) FDone.notify_all();
    }
}
