#pragma once
// The per-user settings store, offered as the class library's TRegIniFile: values addressed by a
// section and a name, every one of them held as text.
//
// Where it lives: on Windows the registry key HKEY_CURRENT_USER\<key>, a section being its subkey;
// elsewhere one INI file per application, $XDG_CONFIG_HOME/<organisation>/<application>.ini
// (~/.config when XDG_CONFIG_HOME is unset or not absolute), a section being an INI section. The
// names are QCoreApplication's organizationName and applicationName at the time the store is opened.
//
// The store is read once, when it is opened, and written once, by UpdateFile or on release; writes
// made in between are held in memory and already visible to the reads. The file is replaced whole
// (a new file renamed over the old, every step checked), so a failed write leaves the previous
// settings in place. Only a regular file is read or written (through a symbolic link, the file it
// leads to); anything else in its place (a FIFO, a device, a folder) is never opened nor replaced,
// and Problem says so. A store that cannot be read, is not valid INI or holds a value of another
// type gives the defaults; one read where no private copy of it can be made (no temporary folder,
// a full one, a file-size limit) keeps its values but is not written. Nothing here throws.

#include <QMap>
#include <QString>
#include <memory>

class QSettings;
class QTemporaryDir;

// The folder that holds the per-user store's file, where files the program keeps beside its
// settings go (on Windows, the application's configuration folder).
QString UserSettingsFolder();

class TRegIniFile {
public:
    // Opens the store made on the key (the program uses "Software"). Never fails: an unreadable
    // store reads as empty.
    explicit TRegIniFile(const QString& FileName);
    // Writes what is pending, ignoring a failure: the previous settings then stay.
    ~TRegIniFile();

    TRegIniFile(const TRegIniFile&) = delete;
    TRegIniFile& operator=(const TRegIniFile&) = delete;

    const QString& FileName() const { return FFileName; }
    // Why the store's place holds no store that can be used (it is not a regular file), for the
    // program to tell the user; empty when all is well. Such a store reads as empty and is never
    // written.
    const QString& Problem() const { return FProblem; }
    // The file the store lives in (empty on Windows).
    const QString& StoreFile() const { return FStoreFile; }

    // The stored text, or Default when the value is missing or not text.
    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const;
    // The stored decimal text as an integer, or Default when it is missing or does not convert.
    int ReadInteger(const QString& Section, const QString& Ident, int Default) const;
    // Read as an integer whose default is 1 or 0; true exactly when that integer is not 0.
    bool ReadBool(const QString& Section, const QString& Ident, bool Default) const;

    void WriteString(const QString& Section, const QString& Ident, const QString& Value);
    // Stored as decimal text, "-" first when negative.
    void WriteInteger(const QString& Section, const QString& Ident, int Value);
    // Stored as "1" or "0".
    void WriteBool(const QString& Section, const QString& Ident, bool Value);

    // Writes the pending values in one replacement of the store. False when the store could not be
    // written; the values stay pending, so a later call (or the release) tries again.
    bool UpdateFile();

private:
    QString FFileName;
    QString FStoreFile;
    QString FProblem;
    bool FWritable = true;
    std::unique_ptr<QTemporaryDir> FCopy; // where QSettings holds its private copy
    std::unique_ptr<QSettings> FSettings;
    QMap<QString, QString> FPending; // settings key ("Section/Ident") -> text
};
