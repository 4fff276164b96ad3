#include "app/RecoveryWriter.h"
#include "platform/PrivateFiles.h"

TRecoveryWriter::TRecoveryWriter() : FThread([this] { Run(); }) {}

TRecoveryWriter::~TRecoveryWriter() {
    {
        std::lock_guard lock(FLock);
        FStop = true;
    }
    FWake.notify_one();
    FThread.join();
}

void TRecoveryWriter::Write(const QString& Path, const QList<QByteArray>& Pieces) {
    Add({Path, Pieces, false});
}

void TRecoveryWriter::Remove(const QString& Path) { Add({Path, {}, true}); }

void TRecoveryWriter::Add(TJob Job) {
    {
        std::lock_guard lock(FLock);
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
    std::lock_guard lock(FLock);
    return std::exchange(FFailure, QString());
}

void TRecoveryWriter::Run() {
    std::unique_lock lock(FLock);
    for (;;) {
        FWake.wait(lock, [this] { return FStop || !FJobs.empty(); });
        if (FJobs.empty()) return;
        TJob job = std::move(FJobs.front());
        FJobs.pop_front();
        FBusy = true;
        lock.unlock();
        QString failure;
        if (job.Remove) {
            if (!RemovePrivateFile(job.Path)) failure = job.Path;
        } else {
            const TPrivateResult r = WritePrivateFile(job.Path, job.Pieces);
            if (!r.Ok) failure = r.Reason;
        }
        // The text goes with the job, not when the next one comes.
        job = TJob{};
        lock.lock();
        FBusy = false;
        if (!failure.isEmpty() && FFailure.isEmpty()) FFailure = failure;
        if (FJobs.empty()) FDone.notify_all();
    }
}
