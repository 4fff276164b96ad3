// The settings reader on any store file: every value the program reads at start-up is read
// without a fault, an integer read agrees with the text read, and a boolean is its integer
// not being 0.
#include "fuzz/FuzzSupport.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QDir>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::StartQt(false);
    QCoreApplication::setOrganizationName(QStringLiteral("Scribora"));
    QCoreApplication::setApplicationName(QStringLiteral("Scribora"));
    QDir().mkpath(Fuzz::Sandbox() + QStringLiteral("/config/Scribora"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static const QString file = Fuzz::Sandbox() + QStringLiteral("/config/Scribora/Scribora.ini");
    Fuzz::PutFile(file, Fuzz::Bytes(Data, Size));
    static const char* const names[] = {
        "Font_Charset", "Font_Color", "Font_Height", "Font_Name", "Font_Size", "Font_Bold", "Font_Italic",
        "Font_Underline", "Font_StrikeOut", "Font_Pitch", "Toolbar", "Left", "Top", "Width", "Height",
        "StayOnTop", "State", "WordWrap"};
    const TRegIniFile store(QStringLiteral("Software"));
    for (const char* n : names) {
        const QString name = QLatin1String(n);
        const QString text = store.ReadString(QStringLiteral("Scribora"), name, QStringLiteral("\x01"));
        const int a = store.ReadInteger(QStringLiteral("Scribora"), name, 17);
        const int b = store.ReadInteger(QStringLiteral("Scribora"), name, -17);
        // Both defaults agree exactly when the value converts.
        if (a == b) {
            bool ok = false;
            const int parsed = text.toInt(&ok);
            Fuzz::Check(ok && parsed == a, "ReadInteger against ReadString", (name + u'=' + text).toUtf8());
        }
        Fuzz::Check(store.ReadBool(QStringLiteral("Scribora"), name, true) == (store.ReadInteger(QStringLiteral("Scribora"), name, 1) != 0),
                    "ReadBool", name.toUtf8());
    }
    return 0;
}
