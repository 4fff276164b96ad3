#include "platform/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include "platform/FileNames.h"
#include "platform/FileWriter.h"
#include "platform/TextFile.h"

#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString SettingsKey(const QString& Section, const QString& Ident) { return Section + u'/' + Ident; }

#ifndef Q_OS_WIN
// Computed from the environment at every opening, rather than through QSettings' own per-user
// paths, which are fixed the first time any QSettings is made; by the bytes of the names.
QString UserSettingsFile() {
    QString ConfigHome = FileNameFromEnvironment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid; honouring it would scatter the settings into
    // whatever directory the program was started from.
    if (ConfigHome.isEmpty() || !QDir::isAbsolutePath(ConfigHome)) {
        QString Home = FileNameFromEnvironment("HOME");
        if (Home.isEmpty()) Home = QDir::homePath();
        ConfigHome = Home + QStringLiteral("/.config");
    }
    const QString AppName = QCoreApplication::applicationName();
    QString Organization = QCoreApplication::organizationName();
    if (Organization.isEmpty()) Organization = AppName;
    return ConfigHome + u'/' + Organization + u'/' + AppName + QStringLiteral(".ini");
}

// A settings file is at most this large; a larger one reads as empty.
constexpr qsizetype LargestStore = qsizetype(16) << 20;

bool PutFile(const QString& Path, const QByteArray& Bytes) {
    const int Fd = ::open(EncodeFileName(Path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (Fd < 0) return false;
    const bool Ok = ::write(Fd, Bytes.constData(), size_t(Bytes.size())) == Bytes.size();
    return ::close(Fd) == 0 && Ok;
}

// The file's bytes; Readable is false for a file that is there but cannot be read.
QByteArray FileBytes(const QString& Path, bool* Readable = nullptr) {
    const TextFile::TReadResult Read = TextFile::ReadBytes(Path, LargestStore);
    if (Readable) {
        struct stat Info {};
        *Readable = Read.Status == TextFile::rsOpened || ::stat(EncodeFileName(Path).constData(), &Info) != 0;
    }
    return Read.Status == TextFile::rsOpened ? Read.Text : QByteArray();
}
#endif

} // namespace

#ifdef Q_OS_WIN
QString UserSettingsFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation); }
#else
QString UserSettingsFolder() {
    const QString file = UserSettingsFile();
    return file.left(file.lastIndexOf(u'/'));
}
#endif

#ifdef Q_OS_WIN
TRegIniFile::TRegIniFile(const QString& FileName)
    : FFileName(FileName), FSettings(std::make_unique<QSettings>(
                               QStringLiteral("HKEY_CURRENT_USER\\") + FileName, QSettings::NativeFormat)) {}
#else
// QSettings reads and writes the INI text, on a private copy: the file itself is read and
// written by the layer's own calls, which look at what the file is before it is opened (a FIFO
// would hang the start, a device would be read for ever or replaced), check every step of the
// write (QSettings takes a write cut short for a whole one) and take no lock that could hold
// the closing program.
TRegIniFile::TRegIniFile(const QString& FileName) : FFileName(FileName), FStoreFile(UserSettingsFile()) {
    const QByteArray Target = FileWriter::FollowLinks(EncodeFileName(FStoreFile));
    struct stat Info {};
    if (!Target.isEmpty() && ::stat(Target.constData(), &Info) == 0 && !S_ISREG(Info.st_mode))
        FProblem = S_ISDIR(Info.st_mode)
                       ? QCoreApplication::translate("TRegIniFile", "it is a folder")
                       : QCoreApplication::translate("TRegIniFile", "it is not a regular file");
    if (!FProblem.isEmpty()) return;
    bool Readable = true;
    const QByteArray Bytes = FileBytes(FStoreFile, &Readable);
    FCopy = std::make_unique<QTemporaryDir>();
    const QString Copy = FCopy->isValid() ? FCopy->filePath(QStringLiteral("store.ini")) : QString();
    if (Copy.isEmpty() || !PutFile(Copy, Bytes)) {
        // No private copy (no temporary folder, a full one, a file-size limit smaller than the
        // store): QSettings reads the store itself, a regular file as just seen, and nothing is
        // written, so the user's settings still count and stay as they are.
        if (Readable && IsPlainFileName(FStoreFile))
            FSettings = std::make_unique<QSettings>(FStoreFile, QSettings::IniFormat);
        FWritable = false;
        return;
    }
    // A store that is there but cannot be read is not written either: its values would be lost.
    FWritable = Readable;
    FSettings = std::make_unique<QSettings>(Copy, QSettings::IniFormat);
}
#endif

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
    if (!FSettings) return Default;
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

// Held back until UpdateFile: QSettings would otherwise write on its own the next time the event
// loop runs.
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
    // What is not a regular file is never written: renaming over it would replace it.
    if (!FSettings || !FWritable) return false;
    try {
        for (auto It = FPending.constBegin(); It != FPending.constEnd(); ++It)
            FSettings->setValue(It.key(), It.value());
        FSettings->sync();
#ifdef Q_OS_WIN
        const bool Written = FSettings->status() == QSettings::NoError;
#else
        // The file is replaced whole or not at all: a failure leaves the previous settings. (Its
        // status would tell of the first error QSettings met, a malformed file read, not this.)
        const QByteArray Text = FileBytes(FSettings->fileName());
        const QByteArray Folder = EncodeFileName(FStoreFile.left(FStoreFile.lastIndexOf(u'/')));
        const bool Written = !Text.isEmpty() && FileWriter::ForceFolders(Folder) &&
                             FileWriter::Replace(FStoreFile, {Text}, 0666).Ok;
#endif
        if (Written) FPending.clear();
        return Written;
    } catch (...) {
        return false;
    }
}
