#pragma once
// Running a part of a test as an ordinary user. Root passes every permission bit, so what access
// rights forbid (an unreadable file, a folder that refuses new files) can only be seen by another
// user; the tests run as root in CI and in containers. There the part runs as "nobody"; run by an
// ordinary user, the tests need no change, the rights apply to them as they are.

#include <QString>

#include <sys/types.h>
#include <vector>

inline constexpr uid_t NobodyUid = 65534;
inline constexpr gid_t NobodyGid = 65534;

// Hands Path to the user that TAsOrdinaryUser runs as, when that is not the caller already.
void GiveToOrdinaryUser(const QString& Path);

// For its lifetime the process acts as nobody (user, group, no supplementary groups) when the
// tests run as root and Wanted is set. The saved user stays root, which lets the process come
// back afterwards; a process that could not would spoil every test after, so it aborts.
class TAsOrdinaryUser {
public:
    explicit TAsOrdinaryUser(bool Wanted = true);
    ~TAsOrdinaryUser();
    TAsOrdinaryUser(const TAsOrdinaryUser&) = delete;
    TAsOrdinaryUser& operator=(const TAsOrdinaryUser&) = delete;
    // False when the switch was wanted but the system refused it.
    bool Ok() const { return FOk; }

private:
    std::vector<gid_t> FGroups;
    int FSteps = 0;
    bool FOk = true;
};
