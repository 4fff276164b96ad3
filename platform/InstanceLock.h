#pragma once
// A lock that a running process holds on a file for as long as it lives, with its process id
// written inside. The system lets go of it when the process ends in any way (a crash and
// SIGKILL included), so another process tells a live owner from a dead one by trying to take it.

#include <QString>

// A name for this run that no other run has: its process id and a random part.
QString NewRunName();

class TInstanceLock {
public:
    TInstanceLock() = default;
    ~TInstanceLock() { Release(); }
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // Takes the lock on the file at Path (making it, mode 0600, when missing) without waiting,
    // and writes this process's id into it. False when a live process holds it, or the file
    // cannot be made; Reason says why.
    bool Acquire(const QString& Path);
    // Takes the lock of a file that must already exist, leaving its content as it is: the claim
    // on what a dead process left behind. False when its owner still runs.
    bool Claim(const QString& Path);
    void Release();
    bool Held() const { return FFd >= 0; }
    const QString& Reason() const { return FReason; }

private:
    bool Take(const QString& Path, bool Create);
    int FFd = -1;
    QString FReason;
};
