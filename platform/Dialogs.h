#pragma once
// The common dialogs, message boxes, and the one seam through which every modal interaction
// goes: the real Qt windows by default, a scripted double in tests.

#include "platform/Graphics.h"

#include <QPointer>

// Pointers and references are all this header needs of these classes, so their definitions stay
// out of it.
class TCustomForm;
class TCommonDialog;
class QWidget;

// Message-box flags and answers, as the host's message box has them.
constexpr unsigned MB_OK = 0x00, MB_OKCANCEL = 0x01, MB_YESNOCANCEL = 0x03, MB_YESNO = 0x04;
constexpr unsigned MB_ICONSTOP = 0x10, MB_ICONERROR = MB_ICONSTOP, MB_ICONQUESTION = 0x20,
                   MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = MB_ICONEXCLAMATION, MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_DEFBUTTON1 = 0x000, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200;
// The codes are not consecutive, so they cannot serve as an index.
constexpr int IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;

struct TMessageBoxRequest {
    QString Text;
    QString Caption;
    unsigned Flags = MB_OK;
    // May stay null; the request does not own the form.
    TCustomForm* Owner = nullptr;
};

class TInteraction {
public:
    // Lets an implementation be deleted through a TInteraction pointer.
    virtual ~TInteraction() = default;
    virtual int MessageBox(const TMessageBoxRequest& Request) = 0;
    // A modal common dialog (open, save, font); true when the user confirmed it.
    virtual bool ExecuteDialog(TCommonDialog& Dialog) = 0;
    // A form shown modally; returns its modal result.
    virtual int ShowModal(TCustomForm& Form) = 0;
};

// The message box of the window Owner (the main form when null).
int MessageBox(TCustomForm* Owner, const QString& Text, const QString& Caption, unsigned Flags);

class TCommonDialog : public TComponent {
    DECLARE_CLASSINFO
public:
    explicit TCommonDialog(TComponent* AOwner);
    // Shows the dialog; true when the user confirmed it.
    virtual bool Execute();
};

enum class TOpenOption {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofNoNetworkButton,
    ofNoLongNames,
    ofOldStyleDialog,
    ofNoDereferenceLinks,
    ofEnableIncludeNotify,
    ofEnableSizing
};
using enum TOpenOption;
using TOpenOptions = TSet<TOpenOption>;
DECLARE_ENUM_NAMES(TOpenOption, "ofReadOnly", "ofOverwritePrompt", "ofHideReadOnly", "ofNoChangeDir",
                   "ofShowHelp", "ofNoValidate", "ofAllowMultiSelect", "ofExtensionDifferent",
                   "ofPathMustExist", "ofFileMustExist", "ofCreatePrompt", "ofShareAware",
                   "ofNoReadOnlyReturn", "ofNoTestFileCreate", "ofNoNetworkButton", "ofNoLongNames",
                   "ofOldStyleDialog", "ofNoDereferenceLinks", "ofEnableIncludeNotify", "ofEnableSizing")

class TOpenDialog : public TCommonDialog {
    DECLARE_CLASSINFO
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault {
        static constexpr int FilterIndex = 1;
        static constexpr TOpenOptions Options = TOpenOptions{ofHideReadOnly, ofEnableSizing};
    };

    explicit TOpenDialog(TComponent* AOwner);
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    const QString& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const QString& Value) { FInitialDir = Value; }
    // "Description|patterns|Description|patterns…"
    const QString& Filter() const { return FFilter; }
    void SetFilter(const QString& Value) { FFilter = Value; }
    int FilterIndex() const { return FFilterIndex; }
    // Stored as given, without a check against the number of pairs in Filter.
    void SetFilterIndex(int Value) { FFilterIndex = Value; }
    const QString& DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const QString& Value) { FDefaultExt = Value; }
    TOpenOptions Options() const { return FOptions; }
    // Replaces the whole set. Options() returns a copy, so adding one option means reading the
    // set, changing it and setting it again.
    void SetOptions(TOpenOptions Value) { FOptions = Value; }
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value) { FTitle = Value; }
    // Whether the dialog chooses a file to write (Save) rather than one to read.
    virtual bool IsSaveDialog() const { return false; }

private:
    QString FFileName;
    QString FInitialDir;
    QString FFilter;
    int FFilterIndex = TDefault::FilterIndex;
    QString FDefaultExt;
    TOpenOptions FOptions{TDefault::Options};
    QString FTitle;
};

// Adds no state of its own. A cast to TOpenDialog succeeds for this class too, so ask IsSaveDialog
// to tell reading from writing.
class TSaveDialog : public TOpenDialog {
    DECLARE_CLASSINFO
public:
    using TOpenDialog::TOpenDialog;
    bool IsSaveDialog() const override { return true; }
};

enum class TFontDialogOption {
    fdAnsiOnly,
    fdTrueTypeOnly,
    fdEffects,
    fdFixedPitchOnly,
    fdForceFontExist,
    fdNoFaceSel,
    fdNoOEMFonts,
    fdNoSimulations,
    fdNoSizeSel,
    fdNoStyleSel,
    fdNoVectorFonts,
    fdShowHelp,
    fdWysiwyg,
    fdLimitSize,
    fdScalableOnly,
    fdApplyButton
};
using enum TFontDialogOption;
using TFontDialogOptions = TSet<TFontDialogOption>;
DECLARE_ENUM_NAMES(TFontDialogOption, "fdAnsiOnly", "fdTrueTypeOnly", "fdEffects", "fdFixedPitchOnly",
                   "fdForceFontExist", "fdNoFaceSel", "fdNoOEMFonts", "fdNoSimulations", "fdNoSizeSel",
                   "fdNoStyleSel", "fdNoVectorFonts", "fdShowHelp", "fdWysiwyg", "fdLimitSize",
                   "fdScalableOnly", "fdApplyButton")

class TFontDialog : public TCommonDialog {
    DECLARE_CLASSINFO
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault {
        static constexpr TFontDialogOptions Options = TFontDialogOptions{fdEffects};
        static constexpr int MinFontSize = 0;
        static constexpr int MaxFontSize = 0;
    };

    explicit TFontDialog(TComponent* AOwner);
    ~TFontDialog() override;
    TFont* Font() const { return FFont.get(); }
    TFontDialogOptions Options() const { return FOptions; }
    void SetOptions(TFontDialogOptions Value) { FOptions = Value; }
    int MinFontSize() const { return FMinFontSize; }
    void SetMinFontSize(int Value) { FMinFontSize = Value; }
    int MaxFontSize() const { return FMaxFontSize; }
    void SetMaxFontSize(int Value) { FMaxFontSize = Value; }

private:
    std::unique_ptr<TFont> FFont;
    TFontDialogOptions FOptions{TDefault::Options};
    int FMinFontSize = TDefault::MinFontSize;
    int FMaxFontSize = TDefault::MaxFontSize;
};

enum class TFindOption {
    frDown,
    frFindNext,
    frHideMatchCase,
    frHideWholeWord,
    frHideUpDown,
    frMatchCase,
    frDisableMatchCase,
    frDisableUpDown,
    frDisableWholeWord,
    frReplace,
    frReplaceAll,
    frWholeWord,
    frShowHelp
};
using enum TFindOption;
using TFindOptions = TSet<TFindOption>;
DECLARE_ENUM_NAMES(TFindOption, "frDown", "frFindNext", "frHideMatchCase", "frHideWholeWord", "frHideUpDown",
                   "frMatchCase", "frDisableMatchCase", "frDisableUpDown", "frDisableWholeWord", "frReplace",
                   "frReplaceAll", "frWholeWord", "frShowHelp")

class FindDialogWindow;

// The modeless Find dialog: it stays open and raises OnFind for each Find Next.
class TFindDialog : public TCommonDialog {
    DECLARE_CLASSINFO
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault {
        static constexpr TFindOptions Options = TFindOptions{frDown};
    };

    explicit TFindDialog(TComponent* AOwner);
    ~TFindDialog() override;
    const QString& FindText() const { return FFindText; }
    void SetFindText(const QString& Value);
    TFindOptions Options() const { return FOptions; }
    void SetOptions(TFindOptions Value);
    // Shows the dialog (or brings it forward) and returns at once.
    bool Execute() override;
    void CloseDialog();
    // The dialog's window while it exists, for tests and for the edit actions.
    QWidget* Window() const;

    TNotifyEvent OnFind;

protected:
    virtual bool IsReplace() const { return false; }
    friend class FindDialogWindow;
    QString FFindText;
    TFindOptions FOptions{TDefault::Options};
    // Parented to the window of the dialog's owner, and deleted with the dialog unless that went
    // first.
    QPointer<FindDialogWindow> FWindow;
};

class TReplaceDialog : public TFindDialog {
    DECLARE_CLASSINFO
public:
    explicit TReplaceDialog(TComponent* AOwner);
    const QString& ReplaceText() const { return FReplaceText; }
    void SetReplaceText(const QString& Value);

    TNotifyEvent OnReplace;

protected:
    bool IsReplace() const override { return true; }
    // Friendship is not inherited: without this line the window could reach FFindText but not
    // FReplaceText.
    friend class FindDialogWindow;
    QString FReplaceText;
};
