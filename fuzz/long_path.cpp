// The long-path resolver on names inside a sandbox folder of known files: on Linux every
// component is looked up exactly as written ('*' and '?' are ordinary characters, and there are
// no short aliases), so any name comes back as it was given, also where a pattern reading of it
// would match another entry. The name's bytes come through the file-name codec and back unchanged,
// whether they are UTF-8 or not.
#include "app/Fileutil.h"
#include "fuzz/FuzzSupport.h"
#include "platform/FileNames.h"

#include <QDir>

namespace {

void Lay(const QString& Root) {
    const char* const files[] = {
        "Readme.txt",          "readme.md",   "a[1].txt",    "a1.txt",        ".hidden",
        "star*name",           "q?mark",      "back\\slash", "Кириллица.txt", "folder/inner.txt",
        "folder/Sub/deep.txt", "folder/.dot", "empty/",      "a!.txt",        "why1.txt"};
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
    const QByteArray bytes = Fuzz::Bytes(Data, Size);
    // Names from the command line hold no NUL; ".." would lead out of the sandbox.
    if (bytes.contains('\0')) return 0;
    if (bytes.split('/').contains("..")) return 0;
    const QString relative = DecodeFileName(bytes);
    Fuzz::Check(EncodeFileName(relative) == bytes, "the file-name codec", bytes);
    const QString path = root + u'/' + relative;
    const QString result = ShortToLongPath(path);
    Fuzz::Check(result == path, "ShortToLongPath",
                EncodeFileName(relative + QStringLiteral(" -> ") + result));
    return 0;
}
