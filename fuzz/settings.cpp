// The settings reader on any store file: the main window reads it as at start-up (font,
// tool bar, bounds, state, stay-on-top) without a fault, and the font read is one the memo can
// take; every value read agrees with its text, and a boolean is its integer not being 0.
#include "app/Main.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QDir>

namespace {
TMainF* Form = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::StartQt(true);
    PrepareProgram();
    new TApplication(nullptr);
    QDir().mkpath(Fuzz::Sandbox() + QStringLiteral("/config/Scribora"));
    Form = new TMainF(Application);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static const QString file = Fuzz::Sandbox() + QStringLiteral("/config/Scribora/Scribora.ini");
    Fuzz::PutFile(file, Fuzz::Bytes(Data, Size));
    static const char* const names[] = {
        "Font_Charset", "Font_Color",     "Font_Height",    "Font_Name",  "Font_Size", "Font_Bold",
        "Font_Italic",  "Font_Underline", "Font_StrikeOut", "Font_Pitch", "Toolbar",   "Left",
        "Top",          "Width",          "Height",         "StayOnTop",  "State",     "WordWrap"};
    Form->ReadSettings();
    // A height of 0 leaves the size to the face's default, in points.
    const QFont font = Form->FontDialog->Font()->ToQFont();
    Fuzz::Check(font.pixelSize() > 0 || font.pointSizeF() > 0, "the font read has no size");
    Form->SetFormStyle(fsNormal);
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
        Fuzz::Check(store.ReadBool(QStringLiteral("Scribora"), name, true) ==
                        (store.ReadInteger(QStringLiteral("Scribora"), name, 1) != 0),
                    "ReadBool", name.toUtf8());
    }
    return 0;
}
