#pragma once
// Forms and the application object.

#include "platform/Controls.h"

#include <QMargins>

class FormWidget;
class TMainMenu;
class TInteraction;
class QObject;
class QEvent;
class QEventLoop;

enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
using enum TFormStyle;
DECLARE_ENUM_NAMES(TFormStyle, "fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop")

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
using enum TWindowState;
DECLARE_ENUM_NAMES(TWindowState, "wsNormal", "wsMinimized", "wsMaximized")

enum class TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
using enum TPosition;
DECLARE_ENUM_NAMES(TPosition, "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                   "poScreenCenter", "poMainFormCenter", "poOwnerFormCenter")

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using enum TBorderStyle;
DECLARE_ENUM_NAMES(TBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow",
                   "bsSizeToolWin")

enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using enum TBorderIcon;
using TBorderIcons = TSet<TBorderIcon>;
DECLARE_ENUM_NAMES(TBorderIcon, "biSystemMenu", "biMinimize", "biMaximize", "biHelp")

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using enum TCloseAction;

using TCloseEvent = TMethod<TObject*, TCloseAction&>;
using TCloseQueryEvent = TMethod<TObject*, bool&>;
using TKeyPressEvent = TMethod<TObject*, char&>;

// Modal results, as the message-box answers.
constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7;

class TCustomForm : public TWinControl {
    DECLARE_CLASSINFO
    DECLARE_MESSAGE_MAP
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault : TWinControl::TDefault {
        static constexpr TFormStyle FormStyle = fsNormal;
        static constexpr TWindowState WindowState = wsNormal;
        static constexpr TPosition Position = poDesigned;
        static constexpr TBorderStyle BorderStyle = bsSizeable;
        static constexpr TBorderIcons BorderIcons = TBorderIcons{biSystemMenu, biMinimize, biMaximize};
        static constexpr bool KeyPreview = false;
    };

    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    // Reads the form's description (a file in the program's resources) onto this form.
    void ReadDescription(const QString& FileName);
    // Runs OnCreate; CreateForm calls it once the form is built.
    virtual void AfterConstruction();

    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* Value);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle Value);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState Value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value);
    // With KeyPreview the form sees every typed character before the focused control.
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }
    TIcon* Icon() const { return FIcon.get(); }
    bool Active() const;
    int ModalResult() const { return FModalResult; }
    // A result other than mrNone ends the form's modal showing.
    void SetModalResult(int Value);
    // The loop of the form's modal showing while it runs (set by the interaction that runs it).
    void SetModalLoop(QEventLoop* Loop) { FModalLoop = Loop; }

    // A form's Left, Top, Width and Height are its window's outside, decorations included, as
    // the window manager frames it: what the user sees, sizes and moves, and what the settings
    // keep. While the window is maximised they are the maximised outside; the bounds it comes
    // back to when restored are kept apart and reported again once it is normal (or set to
    // wsNormal while hidden). ClientWidth and ClientHeight are the inside, without them.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    QRect ClientRect() const override;
    int ClientWidth() const { return ClientRect().width(); }
    int ClientHeight() const { return ClientRect().height(); }
    void SetClientWidth(int Value);
    void SetClientHeight(int Value);
    // Where the window stands on the screen, decorations included; before its first showing,
    // where that showing will put it. Empty while it is hidden or minimised, or will start so.
    QRect ScreenBounds() const;
    // The decorations the window manager gave the last window it framed: the best guess for a
    // window it has not framed yet (before the first, a title bar of a usual height).
    static QMargins LikelyDecorations();

    void Show();
    void Hide();
    // The form whose window this form's window belongs to: the first form among its owners, else
    // the main form (none for the main form itself). The window manager keeps the window above
    // that one and minimises and restores it with it.
    TCustomForm* OwnerForm() const;
    // Shows the form modally through the interaction seam and returns its modal result.
    int ShowModal();
    // Asks OnCloseQuery, then runs OnClose and acts on its close action.
    void Close();
    virtual bool CloseQuery();
    // A key pressed anywhere in the form: the form's menus, then its action lists.
    virtual bool IsShortCut(TShortCut ShortCut);
    void ApplyIcon();
    // The form's own components without a parent (menus, action lists, dialogs), then its controls.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

private:
    void ApplyWindowFlags();
    bool FixedSize() const { return FBorderStyle == bsDialog || FBorderStyle == bsSingle; }
    void PlaceWindow();
    QRect FittedRestoreBounds() const;
    void FitRestoreBounds();
    void CentreOnScreen();
    void WMWindowPosChanged(TMessage& Message);
    friend class FormWidget;
    void WindowStateChanged(Qt::WindowStates OldState);
    void ReconcileSoon();
    void TakeNormalBounds();
    // The form's window, which keeps the workarounds for the window manager's own timing.
    FormWidget* Window() const;

public:
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TKeyPressEvent OnKeyPress;

protected:
    // Called after the window was made anew (a change of stay-on-top re-creates it), so that
    // window-level state can be set again.
    virtual void CreateWnd() {}
    void RecreateWnd();
    QSize AutoSizeExtent() const override { return QSize(-1, -1); }
    // OnDestroy, then WM_DESTROY: the window goes before anything the form owns.
    void BeforeDestruction() override;
    void TextChanged() override;
    void VisibleChanged() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    void WMClose(TMessage& Message);
    // The desktop session is about to end: the answer (Result 1 to let it end) is the form's
    // close question's.
    void WMQueryEndSession(TMessage& Message);
    void WMKeyDown(TMessage& Message);
    void WMSysKeyUp(TMessage& Message);
    void WMSysCommand(TMessage& Message);
    void WMDestroy(TMessage& Message);
    void WMCancelMenuKey(TMessage& Message);

private:
    TMainMenu* FMenu = nullptr;
    TFormStyle FFormStyle = TDefault::FormStyle;
    TWindowState FWindowState = TDefault::WindowState;
    TPosition FPosition = TDefault::Position;
    TBorderStyle FBorderStyle = TDefault::BorderStyle;
    TBorderIcons FBorderIcons{TDefault::BorderIcons};
    bool FKeyPreview = TDefault::KeyPreview;
    std::unique_ptr<TIcon> FIcon;
    int FModalResult = mrNone;
    QEventLoop* FModalLoop = nullptr;
    bool FShownOnce = false;
    // The outside the window has when it is neither maximised nor minimised.
    struct {
        int Left, Top, Width, Height;
    } FRestore{0, 0, 0, 0};
    // The decorations around the window as last seen, or as guessed before it is framed.
    QMargins FFrame;
    QSize FAskedInside; // the inside last asked of the window system
    bool FPlacing = false;
    bool FReconcilePending = false;
    bool FRestoring = false;      // back to normal, the window manager's restoring not yet replaced
    bool FMenuKeyPending = false; // Alt is down and no other key and no mouse press came since
    bool FCentring = false;       // centred on the screen at its first showing, not framed since
};

class TForm : public TCustomForm {
    DECLARE_CLASSINFO
public:
    using TCustomForm::TCustomForm;
};

class TApplication : public TComponent {
    DECLARE_CLASSINFO
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    void Initialize();
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value);
    const QString& HelpFile() const { return FHelpFile; }
    void SetHelpFile(const QString& Value) { FHelpFile = Value; }
    QString ExeName() const;
    TIcon* Icon() const { return FIcon.get(); }
    TCustomForm* MainForm() const { return FMainForm; }
    // The command line's arguments after the program's name; tests set their own.
    QStringList Params() const;
    void SetParams(const QStringList& Value);

    // Creates a form of class T owned by the application; the first becomes the main form.
    template <class T> void CreateForm(T*& Reference) {
        Reference = new T(this);
        if (!FMainForm) FMainForm = Reference;
        Reference->AfterConstruction();
    }
    // Shows the main form and runs the message loop until it closes.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // The standard error box for an exception raised while a message was handled.
    void HandleException(TObject* Sender);
    void ShowException(const std::exception& E);

    // The idle-time action update: every action list's update handlers.
    void DoActionIdle();
    TNotifyEvent OnIdle;

    TInteraction& Interaction() const;
    // Tests put a scripted double here; null restores the real dialogs.
    void SetInteraction(TInteraction* Value);

    void FormDestroyed(TCustomForm* Form);

    // The decorations the window manager gave the last window it framed: the best guess for a
    // window it has not framed yet, the program's knowledge of its window manager (none before
    // the first).
    QMargins LastFrame() const { return FLastFrame; }
    void SetLastFrame(const QMargins& Value) { FLastFrame = Value; }

private:
    bool FilterEvent(QObject* Watched, QEvent* Event);
    void CancelModes();
    QString FTitle;
    QString FHelpFile;
    std::unique_ptr<TIcon> FIcon;
    TCustomForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FInIdle = false;
    TInteraction* FInteraction = nullptr;
    std::unique_ptr<TInteraction> FDefaultInteraction;
    std::unique_ptr<class EventFilter> FFilter;
    std::unique_ptr<class PointerGrabWatch> FGrabWatch;
    QStringList FParams;
    bool FParamsSet = false;
    QMargins FLastFrame;
};

extern TApplication* Application;

// Queues a message for a control, delivered once the current handler has returned; dropped when
// the control is freed or being destroyed by then.
void PostMessage(TControl* Control, UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
