/*
 * Drops root in three steps and counts them in FSteps, so that the destructor undoes just those
 * that succeeded, even after a partial switch. The user changes last, because the two group calls
 * before it need root.
 */
#include "tests/support/OrdinaryUser.h"

#include "platform/FileNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <grp.h>
#include <unistd.h>

void GiveToOrdinaryUser(const QString& Path) {
    if (::geteuid() != 0) return;
    // lchown changes a symbolic link itself, not its target.
    ASSERT_EQ(::lchown(EncodeFileName(Path).constData(), NobodyUid, NobodyGid), 0) << Path.toStdString();
}

TAsOrdinaryUser::TAsOrdinaryUser(bool Wanted) {
    if (!Wanted || ::geteuid() != 0) return;
    // A size of 0 only asks for the number of groups.
    FGroups.resize(std::size_t(std::max(::getgroups(0, nullptr), 0)));
    if (::getgroups(int(FGroups.size()), FGroups.data()) < 0) FGroups.clear();
    FOk = false;
    if (::setgroups(0, nullptr) != 0) return;
    FSteps = 1;
    if (::setresgid(NobodyGid, NobodyGid, 0) != 0) return;
    FSteps = 2;
    if (::setresuid(NobodyUid, NobodyUid, 0) != 0) return;
    FSteps = 3;
    FOk = true;
}

TAsOrdinaryUser::~TAsOrdinaryUser() {
    // Undone in reverse, back to root first: only root may set the groups again.
    if (FSteps >= 3 && ::setresuid(0, 0, 0) != 0) std::abort();
    if (FSteps >= 2 && ::setresgid(0, 0, 0) != 0) std::abort();
    if (FSteps >= 1 && ::setgroups(FGroups.size(), FGroups.data()) != 0) std::abort();
}
