// The long-path resolver on names inside a sandbox folder of known files, against a plain
// reading of its rule: each component after a separator becomes the first entry, in byte order,
// of the folder written before it that the component matches ('*' any run, '?' one character, a
// leading '.' only by itself); a component without wildcards, or one nothing matches, stays.
#include "app/Fileutil.h"
#include "fuzz/FuzzSupport.h"

#include <QDir>
#include <QFile>

namespace {

// Matches Name against Pattern where only '*' and '?' are wildcards.
bool Matches(QByteArrayView Pattern, QByteArrayView Name) {
    if (Pattern.isEmpty()) return Name.isEmpty();
    if (Pattern[0] == '*') {
        for (qsizetype skip = 0; skip <= Name.size(); ++skip)
            if (Matches(Pattern.sliced(1), Name.sliced(skip))) return true;
        return false;
    }
    if (Name.isEmpty()) return false;
    if (Pattern[0] != '?' && Pattern[0] != Name[0]) return false;
    return Matches(Pattern.sliced(1), Name.sliced(1));
}

bool HasWildcard(const QString& Name) { return Name.contains(u'*') || Name.contains(u'?'); }

QString Expected(const QString& Folder, const QString& Name) {
    if (!HasWildcard(Name)) return Name;
    const QByteArray pattern = QFile::encodeName(Name);
    QByteArray best;
    bool found = false;
    for (const QString& entry :
         QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QByteArray e = QFile::encodeName(entry);
        if (e.startsWith('.') && !pattern.startsWith('.')) continue;
        // A pattern as deep as the longest entry name takes no time worth fearing.
        if (!Matches(pattern, e)) continue;
        if (!found || e < best) best = e, found = true;
    }
    return found ? QFile::decodeName(best) : Name;
}

void Lay(const QString& Root) {
    const char* const files[] = {
        "Readme.txt",          "readme.md",   "a[1].txt",    "a1.txt",        ".hidden",
        "star*name",           "q?mark",      "back\\slash", "Кириллица.txt", "folder/inner.txt",
        "folder/Sub/deep.txt", "folder/.dot", "empty/"};
    for (const char* f : files) {
        const QString path = Root + u'/' + QString::fromUtf8(f);
        if (path.endsWith(u'/')) {
            QDir().mkpath(path);
            continue;
        }
        QDir().mkpath(path.left(path.lastIndexOf(u'/')));
        Fuzz::PutFile(path, "x");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static const QString root = [] {
        const QString r = Fuzz::Sandbox() + QStringLiteral("/tree");
        Lay(r);
        return r;
    }();
    if (Size > 256) return 0;
    const QString relative = QString::fromUtf8(Fuzz::Bytes(Data, Size));
    // Names from the command line hold no NUL; ".." would lead out of the sandbox.
    if (relative.contains(QChar(0))) return 0;
    const QStringList parts = relative.split(u'/');
    if (parts.contains(QStringLiteral(".."))) return 0;
    // At most a few wildcards per component: the plain matcher above is exponential in them.
    for (const QString& p : parts)
        if (p.count(u'*') > 4) return 0;

    const QString result = ShortToLongPath(root + u'/' + relative);
    QString expected = root;
    QString written = root;
    for (const QString& part : parts) {
        expected += u'/' + (part.isEmpty() ? part : Expected(written, part));
        written += u'/' + part;
    }
    Fuzz::Check(result == expected, "ShortToLongPath", (relative + QStringLiteral(" -> ") + result).toUtf8());
    return 0;
}
