/*
 * Connects the common dialog components to the code that shows them. Message boxes and the modal
 * dialogs are handed to Application->Interaction(), which does the showing and returns the answer.
 * The find and replace dialogs bypass that route and keep a window of their own, made on demand by
 * Execute and told to refresh when a setter changes their state. Each class also describes its
 * properties and events in a class info that is built once and linked to its base's.
 */
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/qt/FindDialogWindow.h"

int MessageBox(TCustomForm* Owner, const QString& Text, const QString& Caption, unsigned Flags) {
    TMessageBoxRequest r;
    r.Text = Text;
    r.Caption = Caption;
    r.Flags = Flags;
    // MainForm() can be null too, as TFindDialog::Execute allows for, so a request may still carry
    // no owner.
    r.Owner = Owner ? Owner : Application->MainForm();
    return Application->Interaction().MessageBox(r);
}

TCommonDialog::TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}

const TClassInfo& TCommonDialog::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TCommonDialog>("TCommonDialog", &TComponent::StaticClassInfo()).Build();
    return info;
}

bool TCommonDialog::Execute() { return Application->Interaction().ExecuteDialog(*this); }

TOpenDialog::TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

const TClassInfo& TOpenDialog::StaticClassInfo() {
    // Each default has to equal the value its field starts with: a property at its default is left
    // out when written, so a mismatch would give a different value on reading back.
    static const TClassInfo info =
        TClassBuilder<TOpenDialog>("TOpenDialog", &TCommonDialog::StaticClassInfo())
            .Creatable()
            .Prop<QString>("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt, QString())
            .Prop<QString>("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName, QString())
            .Prop<QString>("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter, QString())
            .Prop<int>("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex,
                       TDefault::FilterIndex)
            .Prop<QString>("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir, QString())
            .Prop<TOpenOptions>("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions, TDefault::Options)
            .Prop<QString>("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle, QString())
            .Build();
    return info;
}

const TClassInfo& TSaveDialog::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TSaveDialog>("TSaveDialog", &TOpenDialog::StaticClassInfo()).Creatable().Build();
    return info;
}

TFontDialog::TFontDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFont(std::make_unique<TFont>()) {}

TFontDialog::~TFontDialog() = default;

const TClassInfo& TFontDialog::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TFontDialog>("TFontDialog", &TCommonDialog::StaticClassInfo())
            .Creatable()
            .Object<TFont>("Font", &TFontDialog::Font)
            .Prop<TFontDialogOptions>("Options", &TFontDialog::Options, &TFontDialog::SetOptions,
                                      TDefault::Options)
            .Prop<int>("MinFontSize", &TFontDialog::MinFontSize, &TFontDialog::SetMinFontSize,
                       TDefault::MinFontSize)
            .Prop<int>("MaxFontSize", &TFontDialog::MaxFontSize, &TFontDialog::SetMaxFontSize,
                       TDefault::MaxFontSize)
            .Build();
    return info;
}

TFindDialog::TFindDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

// The window was given a reference to this dialog and must not outlive it. If its parent widget
// has already destroyed it, the QPointer is null and the delete does nothing.
TFindDialog::~TFindDialog() { delete FWindow.data(); }

const TClassInfo& TFindDialog::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TFindDialog>("TFindDialog", &TCommonDialog::StaticClassInfo())
            .Creatable()
            .Prop<QString>("FindText", &TFindDialog::FindText, &TFindDialog::SetFindText, QString())
            .Prop<TFindOptions>("Options", &TFindDialog::Options, &TFindDialog::SetOptions, TDefault::Options)
            .Event("OnFind", &TFindDialog::OnFind)
            .Build();
    return info;
}

void TFindDialog::SetFindText(const QString& Value) {
    // ShowState takes no argument, so the field must hold the new value before the call. Without a
    // window the value is just kept.
    FFindText = Value;
    if (FWindow) FWindow->ShowState();
}

void TFindDialog::SetOptions(TFindOptions Value) {
    FOptions = Value;
    if (FWindow) FWindow->ShowState();
}

// The window is made on first use, in front of the window of the dialog's owner, and lives until
// the dialog goes; closing it hides it.
bool TFindDialog::Execute() {
    // Holds again once the parent has destroyed the window, so a later Execute makes a new one.
    if (!FWindow) {
        // An owner that is not a control, or has no handle yet, falls back to the main form, and
        // without that the window gets no parent.
        const auto* owner = dynamic_cast<const TControl*>(Owner());
        QWidget* parent = owner && owner->Handle()  ? owner->Handle()->window()
                          : Application->MainForm() ? Application->MainForm()->Handle()
                                                    : nullptr;
        // IsReplace() is virtual, so asking here, not in the constructor, gets TReplaceDialog's
        // answer.
        FWindow = new FindDialogWindow(*this, IsReplace(), parent);
    }
    FWindow->Open();
    // Reports only that the window was opened; searches arrive later through OnFind.
    return true;
}

void TFindDialog::CloseDialog() {
    if (FWindow) FWindow->close();
}

QWidget* TFindDialog::Window() const { return FWindow; }

TReplaceDialog::TReplaceDialog(TComponent* AOwner) : TFindDialog(AOwner) {}

const TClassInfo& TReplaceDialog::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TReplaceDialog>("TReplaceDialog", &TFindDialog::StaticClassInfo())
            .Creatable()
            .Prop<QString>("ReplaceText", &TReplaceDialog::ReplaceText, &TReplaceDialog::SetReplaceText,
                           QString())
            .Event("OnReplace", &TReplaceDialog::OnReplace)
            .Build();
    return info;
}

void TReplaceDialog::SetReplaceText(const QString& Value) {
    FReplaceText = Value;
    if (FWindow) FWindow->ShowState();
}
