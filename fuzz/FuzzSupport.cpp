/*
 * Gives fuzz targets one private folder, a Qt application and a common way to stop. The first call
 * of Sandbox makes the folder, and later calls return the same path. StartQt points the home,
 * settings and runtime variables into it before it creates the application object. A failed
 * mkdtemp or PutFile ends the process through Fail, as a failed Check does.
 */
#include "fuzz/FuzzSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

namespace {
QString MakeSandbox() {
    // mkdtemp replaces the six X in place, so this buffer also carries the result.
    QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/scribora-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) Fail("cannot make the sandbox folder");
    return QString::fromLocal8Bit(pattern);
}
void RemoveSandbox() { QDir(Sandbox()).removeRecursively(); }
} // namespace

const QString& Sandbox() {
    static const QString path = [] {
        QString p = MakeSandbox();
        std::atexit(RemoveSandbox);
        return p;
    }();
    return path;
}

void StartQt(bool Widgets) {
    // The first call decides: a later one with another Widgets value changes nothing.
    static bool started = false;
    if (started) return;
    started = true;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", Sandbox().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (Sandbox() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (Sandbox() + QStringLiteral("/run")).toLocal8Bit());
    QDir(Sandbox()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(Sandbox() + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Qt keeps referring to argc and argv while the application object lives, hence the static
    // storage.
    static int argc = 1;
    static char name[] = "scribora-fuzz";
    static char* argv[] = {name, nullptr};
    if (Widgets)
        new QApplication(argc, argv);
    else
        new QCoreApplication(argc, argv);
}

void PutFile(const QString& Path, const QByteArray& Bytes) {
    QFile file(Path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(Bytes) != Bytes.size())
        Fail("cannot write a sandbox file", Path.toLocal8Bit());
}

void Fail(const char* What, const QByteArray& Detail) {
    std::fprintf(stderr, "\nWRONG ANSWER: %s\n", What);
    // Percent encoding keeps raw input on one line: a newline prints as %0A.
    if (!Detail.isEmpty()) std::fprintf(stderr, "  %s\n", Detail.toPercentEncoding(" /").constData());
    std::abort();
}

} // namespace Fuzz
