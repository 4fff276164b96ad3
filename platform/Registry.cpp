#include "platform/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <chrono>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

QString SettingsKey(const QString& Section, const QString& Ident) { return Section + u'/' + Ident; }

#ifndef Q_OS_WIN
// Computed from the environment at every opening, rather than through QSettings' own per-user
// paths, which are fixed the first time any QSettings is made.
QString UserSettingsFile() {
    QString ConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid; honouring it would scatter the settings into
    // whatever directory the program was started from.
    if (ConfigHome.isEmpty() || !QDir::isAbsolutePath(ConfigHome))
        ConfigHome = QDir::homePath() + QStringLiteral("/.config");
    const QString AppName = QCoreApplication::applicationName();
    QString Organization = QCoreApplication::organizationName();
    if (Organization.isEmpty()) Organization = AppName;
    return ConfigHome + u'/' + Organization + u'/' + AppName + QStringLiteral(".ini");
}
#endif

std::unique_ptr<QSettings> OpenStore(const QString& Key) {
#ifdef Q_OS_WIN
    auto Settings =
        std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\") + Key, QSettings::NativeFormat);
#else
    // Every key of the program lives in its one file; sections are the file's sections.
    auto Settings = std::make_unique<QSettings>(UserSettingsFile(), QSettings::IniFormat);
#endif
    // Never fall back to rewriting the file in place: a write cut short must leave the old file.
    Settings->setAtomicSyncRequired(true);
    return Settings;
}

#ifndef Q_OS_WIN
// QSettings writes under "<file>.lock" and waits for it without end, until the lock is 30
// seconds old; a lock left by a program on another host, whose life cannot be checked from
// here, would hold the closing program that long after its window has gone. A writer holds the
// lock for the few milliseconds of a write, so one older than a moment is taken as left behind
// and removed. False when it is still held after that: the write is then given up.
bool ClearLeftLock(const QString& File) {
    using namespace std::chrono_literals;
    QLockFile Lock(File + QStringLiteral(".lock"));
    Lock.setStaleLockTime(500ms);
    if (!Lock.tryLock(1000ms)) return false;
    Lock.unlock();
    return true;
}

// Which file a path names at the moment: QSettings writes a new file and renames it over the old
// one, so a write that took effect always leaves another file under the name.
struct FileIdentity {
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;

    static FileIdentity Of(const QString& Path) {
        struct stat Info {};
        if (::stat(QFile::encodeName(Path).constData(), &Info) != 0 || !S_ISREG(Info.st_mode)) return {};
        return {true, Info.st_dev, Info.st_ino};
    }
    bool operator==(const FileIdentity&) const = default;
};
#endif

} // namespace

TRegIniFile::TRegIniFile(const QString& FileName) : FFileName(FileName), FSettings(OpenStore(FileName)) {}

TRegIniFile::~TRegIniFile() {
    try {
        UpdateFile();
    } catch (...) {
        // Releasing the store must not fail; the previous settings stay.
    }
}

QString TRegIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) const {
    const QString Key = SettingsKey(Section, Ident);
    if (const auto Pending = FPending.constFind(Key); Pending != FPending.constEnd()) return *Pending;
    // Only text counts: a number or list in the registry, or an INI value that QSettings decodes
    // as something else ("a, b", "@Rect(...)", "@ByteArray(...)"), gives the default.
    const QVariant Value = FSettings->value(Key);
    if (Value.typeId() != QMetaType::QString) return Default;
    return Value.toString();
}

int TRegIniFile::ReadInteger(const QString& Section, const QString& Ident, int Default) const {
    bool Converted = false;
    const int Value = ReadString(Section, Ident, QString()).toInt(&Converted, 10);
    return Converted ? Value : Default;
}

bool TRegIniFile::ReadBool(const QString& Section, const QString& Ident, bool Default) const {
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

// Held back until UpdateFile: QSettings would otherwise write the file again on its own the next
// time the event loop runs.
void TRegIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value) {
    FPending.insert(SettingsKey(Section, Ident), Value);
}

void TRegIniFile::WriteInteger(const QString& Section, const QString& Ident, int Value) {
    WriteString(Section, Ident, QString::number(Value));
}

void TRegIniFile::WriteBool(const QString& Section, const QString& Ident, bool Value) {
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TRegIniFile::UpdateFile() {
    if (FPending.isEmpty()) return true;
    try {
        for (auto It = FPending.constBegin(); It != FPending.constEnd(); ++It)
            FSettings->setValue(It.key(), It.value());
#ifdef Q_OS_WIN
        FSettings->sync();
        const bool Written = FSettings->status() == QSettings::NoError;
#else
        // QSettings reports only the first error it met, so after a malformed or unreadable file
        // its status says nothing about this write; the file itself does.
        if (!ClearLeftLock(FSettings->fileName())) return false;
        const FileIdentity Before = FileIdentity::Of(FSettings->fileName());
        FSettings->sync();
        const FileIdentity After = FileIdentity::Of(FSettings->fileName());
        const bool Written = After.Exists && !(After == Before);
#endif
        if (Written) FPending.clear();
        return Written;
    } catch (...) {
        return false;
    }
}
