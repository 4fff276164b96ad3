#include "app/Fileutil.h"

#include <QFile>

#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <memory>
#include <sys/stat.h>

namespace {

bool HasWildcard(const QString& name) {
    return name.contains(u'*') || name.contains(u'?');
}

// fnmatch also gives '[' and '\' a meaning; a file named "a[1].txt" must match only itself and
// never stand in for "a1.txt".
QByteArray ToPattern(const QByteArray& name) {
    QByteArray pattern;
    pattern.reserve(name.size() * 2);
    for (char c : name) {
        if (c == '[' || c == ']' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern;
}

bool IsDotEntry(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

} // namespace

QString FindLongName(const QString& path) {
    const qsizetype k = path.lastIndexOf(u'/');
    const QString name = k < 0 ? path : path.mid(k + 1);
    if (name.isEmpty()) return {};

    // A name without wildcards can match only itself, so there is no folder to read: it is found
    // exactly when the entry exists, even in a folder that may be passed through but not listed.
    if (!HasWildcard(name)) {
        struct stat st;
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? name : QString();
    }

    const QString folder = k < 0 ? QStringLiteral(".") : k == 0 ? QStringLiteral("/") : path.left(k);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(QFile::encodeName(folder).constData()), ::closedir);
    if (!dir) return {};

    // FNM_PERIOD: as in the shell, a wildcard does not pick a hidden entry; "." and ".." are never
    // the file a name stands for.
    const QByteArray pattern = ToPattern(QFile::encodeName(name));
    QByteArray first;
    bool found = false;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (IsDotEntry(entry->d_name) || ::fnmatch(pattern.constData(), entry->d_name, FNM_PERIOD) != 0)
            continue;
        if (!found || std::strcmp(entry->d_name, first.constData()) < 0) {
            first = entry->d_name;
            found = true;
        }
    }
    return found ? QFile::decodeName(first) : QString();
}

QString ShortToLongPath(const QString& path) {
    QString head = path;
    QString tail;
    for (qsizetype k = head.lastIndexOf(u'/'); k >= 0; k = head.lastIndexOf(u'/')) {
        const QString name = FindLongName(head);
        tail = (name.isEmpty() ? head.mid(k) : u'/' + name) + tail;
        head.truncate(k);
    }
    return head + tail;
}
