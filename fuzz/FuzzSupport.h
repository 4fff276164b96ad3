#pragma once
// What every fuzz target shares: Qt started on the offscreen platform with a home and settings
// folder of its own, a sandbox folder for the files a target makes, and the way a target reports
// a wrong answer (an abort, which libFuzzer records as a crash with its input).

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace Fuzz {

// Starts Qt once: a QApplication when widgets are needed, else a QCoreApplication. Sets HOME and
// XDG_CONFIG_HOME into the sandbox, so that nothing touches the real home.
void StartQt(bool Widgets);
// A folder of the process's own, removed at exit.
const QString& Sandbox();
// Writes Bytes to the file at Path, replacing it.
void PutFile(const QString& Path, const QByteArray& Bytes);

[[noreturn]] void Fail(const char* What, const QByteArray& Detail = {});
inline void Check(bool Ok, const char* What, const QByteArray& Detail = {}) {
    if (!Ok) Fail(What, Detail);
}

inline QByteArray Bytes(const std::uint8_t* Data, std::size_t Size) {
    return QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size));
}

} // namespace Fuzz
