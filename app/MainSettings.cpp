// The remembered settings: seventeen values under the section "Scribora" of the per-user store,
// read once at start-up (before the first document and the first showing) and written once at
// a normal close. Each value read is applied before the next is read: the font's size comes
// after its height and so decides it, and the window's bounds default to what the window has
// at that moment.
#include "app/Main.h"
#include "platform/CoolBar.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/Graphics.h"
#include "platform/Registry.h"

namespace {

const QString Section = QStringLiteral("Scribora");

// The store is made on this key; the section is its subkey.
const QString StoreKey = QStringLiteral("Software");

// An enumeration stored as its ordinal: a number outside the enumeration gives the default, so
// the program never holds a value that no control knows.
template <class E> E ReadOrdinal(const TRegIniFile& Store, const QString& Ident, E Default, E Last) {
    const int Value = Store.ReadInteger(Section, Ident, int(Default));
    return Value >= 0 && Value <= int(Last) ? E(Value) : Default;
}

struct StyleValue {
    const char* Ident;
    TFontStyle Style;
};
constexpr StyleValue StyleValues[] = {
    {"Font_Bold", fsBold},
    {"Font_Italic", fsItalic},
    {"Font_Underline", fsUnderline},
    {"Font_StrikeOut", fsStrikeOut},
};

void ReadFont(const TRegIniFile& Store, TFont* Font) {
    // A character set is a byte; a number beyond one names none.
    const int Charset = Store.ReadInteger(Section, QStringLiteral("Font_Charset"), RUSSIAN_CHARSET);
    Font->SetCharset(Charset >= 0 && Charset <= 255 ? Charset : RUSSIAN_CHARSET);
    Font->SetColor(TColor(Store.ReadInteger(Section, QStringLiteral("Font_Color"), clBlack)));
    Font->SetHeight(Store.ReadInteger(Section, QStringLiteral("Font_Height"), -13));
    Font->SetName(Store.ReadString(Section, QStringLiteral("Font_Name"), QStringLiteral("MS Sans Serif")));
    Font->SetPitch(ReadOrdinal(Store, QStringLiteral("Font_Pitch"), fpDefault, fpFixed));
    // A size beyond what a font can be is taken as the nearest one the font dialog offers.
    Font->SetSize(Store.ReadInteger(Section, QStringLiteral("Font_Size"), 10));
    // The style can only gain what is stored as true; the form's own style stays otherwise.
    for (const StyleValue& Value : StyleValues)
        if (Store.ReadBool(Section, QLatin1String(Value.Ident), false)) {
            TFontStyles Style = Font->Style();
            Style.Include(Value.Style);
            Font->SetStyle(Style);
        }
}

void WriteFont(TRegIniFile& Store, const TFont* Font) {
    Store.WriteInteger(Section, QStringLiteral("Font_Charset"), Font->Charset());
    Store.WriteInteger(Section, QStringLiteral("Font_Color"), int(Font->Color()));
    Store.WriteInteger(Section, QStringLiteral("Font_Height"), Font->Height());
    Store.WriteString(Section, QStringLiteral("Font_Name"), Font->Name());
    Store.WriteInteger(Section, QStringLiteral("Font_Pitch"), int(Font->Pitch()));
    Store.WriteInteger(Section, QStringLiteral("Font_Size"), Font->Size());
    for (const StyleValue& Value : StyleValues)
        Store.WriteBool(Section, QLatin1String(Value.Ident), Font->Style().Contains(Value.Style));
}

} // namespace

void TMainF::ReadSettings() {
    const TRegIniFile Store(StoreKey);
    // Told once, at the start; the close then finds the same and writes nothing there.
    if (!Store.Problem().isEmpty())
        MessageBox(this,
                   tr("Scribora cannot use the settings file %1: %2.\nScribora starts with the default "
                      "settings and does not write them there.")
                       .arg(DisplayFileName(Store.StoreFile()), Store.Problem()),
                   AppCaption, MB_OK | MB_ICONEXCLAMATION);
    ReadFont(Store, FontDialog->Font());
    CoolBar1->Bands()
        ->Items(ToolBarBand)
        ->SetVisible(Store.ReadBool(Section, QStringLiteral("Toolbar"), true));
    SetLeft(Store.ReadInteger(Section, QStringLiteral("Left"), Left()));
    SetTop(Store.ReadInteger(Section, QStringLiteral("Top"), Top()));
    SetWidth(Store.ReadInteger(Section, QStringLiteral("Width"), Width()));
    SetHeight(Store.ReadInteger(Section, QStringLiteral("Height"), Height()));
    SetWindowState(ReadOrdinal(Store, QStringLiteral("State"), WindowState(), wsMaximized));
    // Before the first showing, so the window appears on top from the start.
    if (Store.ReadBool(Section, QStringLiteral("StayOnTop"), false)) SetFormStyle(fsStayOnTop);
    ReadFeatureSettings(Store);
}

void TMainF::WriteSettings() {
    TRegIniFile Store(StoreKey);
    WriteFont(Store, FontDialog->Font());
    Store.WriteInteger(Section, QStringLiteral("State"), int(WindowState()));
    Store.WriteBool(Section, QStringLiteral("Toolbar"), CoolBar1->Bands()->Items(ToolBarBand)->Visible());
    // The bounds written are those of the restored window, also when it was maximised or
    // minimised; hidden first, so the user never sees it restored.
    Hide();
    SetWindowState(wsNormal);
    Store.WriteInteger(Section, QStringLiteral("Left"), Left());
    Store.WriteInteger(Section, QStringLiteral("Top"), Top());
    Store.WriteInteger(Section, QStringLiteral("Width"), Width());
    Store.WriteInteger(Section, QStringLiteral("Height"), Height());
    Store.WriteBool(Section, QStringLiteral("StayOnTop"), FormStyle() == fsStayOnTop);
    WriteFeatureSettings(Store);
    // Releasing the store writes it in one replacement of the old one; a failure leaves the
    // previous settings in place and costs the close nothing else. What is not a regular file
    // is not written at all.
}
