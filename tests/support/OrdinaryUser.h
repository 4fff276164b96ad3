#pragma once
// Runs a part of a test as an ordinary user. Permission bits bind everyone but root, so a test
// of what the program does when a file or folder refuses it must not run as root; the tests do
// in CI and in containers. There the part runs in a child process that has dropped to nobody.

#include <QStringList>

#include <functional>

// Runs Body as the user running the tests when that is not root, otherwise in a forked child
// with the user and group nobody (65534), after handing it the files and folders in Owned (each
// with what it holds). A failure of an expectation in the child, a crash or a child that could
// not become nobody fails the test that called.
void RunAsOrdinaryUser(const QStringList& Owned, const std::function<void()>& Body);
