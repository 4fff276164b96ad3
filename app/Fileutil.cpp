#include "app/Fileutil.h"
#include "platform/FileSearch.h"

QString FindLongName(const QString& path) {
    TSearchRec found;
    // The name exactly as given: a user's '?' or '*' is part of the name, never a pattern.
    if (FindEntry(path, faAnyFile, found) != 0) return {};
    const QString name = found.Name;
    FindClose(found);
    return name;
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
