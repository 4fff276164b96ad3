/*
 * Turns file names from system bytes into QStrings and back, and builds paths from such names.
 * Both directions walk the name one code point at a time and share one escape range for bytes that
 * are not UTF-8. Names that come from the system, such as the current folder or a directory entry,
 * are decoded first, joined as QStrings and encoded again just before a system call.
 */
#include "platform/FileNames.h"
#include "platform/Utf8.h"

#include <QFile>

#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char16_t EscapeBase = 0xDC00;

// A byte below 0x80 is valid UTF-8 by itself, so only 0x80 to 0xFF need an escape: byte 0xE9 is
// held as U+DCE9.
bool IsEscape(char16_t c) { return c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF; }

} // namespace

QByteArray EncodeFileName(const QString& Name) {
    if (Name.contains(QChar(0))) return {};
    QByteArray bytes;
    bytes.reserve(Name.size() * 3);
    const char16_t* p = reinterpret_cast<const char16_t*>(Name.utf16());
    const char16_t* end = p + Name.size();
    while (p < end) {
        char32_t u = *p++;
        // The low half of a real pair is not mistaken for an escape, because the branch below
        // takes both halves in one round.
        if (IsEscape(char16_t(u))) {
            bytes += char(u - EscapeBase);
            continue;
        }
        // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (u >= 0xD800 && u <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF)
            u = 0x10000 + ((u - 0xD800) << 10) + (*p++ - 0xDC00);
        else if (u >= 0xD800 && u <= 0xDFFF)
            u = 0xFFFD; // a lone surrogate that stands for no byte: no name holds it
        char buffer[4];
        char* o = buffer;
        Utf8::Put(o, u);
        bytes.append(buffer, o - buffer);
    }
    return bytes;
}

QString DecodeFileName(QByteArrayView Bytes) {
    QString name;
    name.reserve(Bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(Bytes.data());
    const auto* end = p + Bytes.size();
    while (p < end) {
        const unsigned char* start = p;
        const char32_t u = Utf8::Decode(p, end);
        if (u == Utf8::Invalid) {
            // Each byte of a malformed stretch stands for itself; what follows is read anew.
            for (const unsigned char* b = start; b < p; ++b)
                name += QChar(char16_t(EscapeBase + *b));
            continue;
        }
        if (u >= 0x10000) {
            name += QChar(char16_t(0xD800 + ((u - 0x10000) >> 10)));
            name += QChar(char16_t(0xDC00 + ((u - 0x10000) & 0x3FF)));
        } else {
            name += QChar(char16_t(u));
        }
    }
    return name;
}

bool IsPlainFileName(const QString& Name) {
    for (QChar c : Name)
        if (IsEscape(c.unicode())) return false;
    // A name holding NUL fails here, since EncodeFileName gives no bytes for it and Qt does.
    return QFile::encodeName(Name) == EncodeFileName(Name);
}

QString DisplayFileName(const QString& Name) {
    QString shown = Name;
    for (QChar& c : shown)
        if (IsEscape(c.unicode())) c = QChar(0xFFFD);
    return shown;
}

QString AbsoluteFileName(const QString& Path) {
    if (Path.startsWith(u'/') || Path.isEmpty()) return Path;
    // With a null buffer getcwd allocates one of the needed length by malloc, so it must go back
    // through free.
    std::unique_ptr<char, void (*)(void*)> current(::getcwd(nullptr, 0), std::free);
    if (!current) return Path;
    QString folder = DecodeFileName(current.get());
    // In the root the folder already ends with a slash; a second one would give "//name".
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder + Path;
}

std::optional<QString> ResolveShownFileName(const QString& Shown) {
    if (Shown.isEmpty() || Shown.contains(QChar(0))) return Shown;
    const QStringList parts = Shown.split(u'/');
    QString resolved = parts[0];
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString& part = parts[i];
        // An absolute path splits into an empty first part, so "/a/b" looks for "a" in "/" and
        // then for "b" in "/a".
        const QString folder = resolved.isEmpty() ? QStringLiteral("/") : resolved;
        const QString candidate = resolved + u'/' + part;
        struct stat st;
        // Only a name Qt may have spoilt needs looking for; one that exists as written is itself.
        if (part.isEmpty() || !part.contains(QChar(0xFFFD)) ||
            ::lstat(EncodeFileName(candidate).constData(), &st) == 0) {
            resolved = candidate;
            continue;
        }
        // Bytes E8 and E9 before ".txt" both show as U+FFFD, so two such entries make the name
        // ambiguous. No match, or a folder that cannot be opened, keeps the component as written.
        std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(EncodeFileName(folder).constData()), ::closedir);
        QString found;
        int matches = 0;
        if (dir)
            while (const dirent* entry = ::readdir(dir.get()))
                if (QFile::decodeName(entry->d_name) == part) {
                    found = DecodeFileName(entry->d_name);
                    ++matches;
                }
        if (matches > 1) return std::nullopt;
        resolved += u'/' + (matches == 1 ? found : part);
    }
    return resolved;
}

QString FileNameFromEnvironment(const char* Variable) {
    const char* value = std::getenv(Variable);
    return value ? DecodeFileName(value) : QString();
}
