#pragma once
// Controls: every control owns one Qt widget, its handle. Property writers push state into the
// widget; the widget's events come back as messages through the control's WindowProc.

#include "platform/Graphics.h"

#include <QPointer>
#include <QRect>

class QWidget;
class TWinControl;
class TPopupMenu;
class TBasicAction;
class TActionLink;
class ControlBridge;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
using enum TAlign;
DECLARE_ENUM_NAMES(TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom")

enum class TCursor { crDefault, crArrow, crIBeam, crHandPoint, crHourGlass, crDrag };
using enum TCursor;
DECLARE_ENUM_NAMES(TCursor, "crDefault", "crArrow", "crIBeam", "crHandPoint", "crHourGlass", "crDrag")

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;
DECLARE_ENUM_NAMES(TAlignment, "taLeftJustify", "taRightJustify", "taCenter")

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;
enum class TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using enum TShiftStateItem;
using TShiftState = TSet<TShiftStateItem>;

// Dragging one control onto another: how it starts, and what the controls are told.
enum class TDragMode { dmManual, dmAutomatic };
using enum TDragMode;
DECLARE_ENUM_NAMES(TDragMode, "dmManual", "dmAutomatic")
enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };
using enum TDragState;
class TDragObject : public TObject {};

using TMouseEvent = TMethod<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TMethod<TObject*, TShiftState, int, int>;
using TDragDropEvent = TMethod<TObject*, TObject*, int, int>;
using TDragOverEvent = TMethod<TObject*, TObject*, int, int, TDragState, bool&>;
using TEndDragEvent = TMethod<TObject*, TObject*, int, int>;
using TStartDragEvent = TMethod<TObject*, TDragObject*&>;

// What a control does with input and children; csMenuEvents marks the control that takes the
// form's keyboard menu (a menu bar made of a tool bar). csOpaque: the control paints all of its
// area, so nothing behind it is painted first; csReplicatable: it can be painted anywhere else
// too (its drawing depends on nothing but itself).
enum class TControlStyleItem {
    csAcceptsControls,
    csCaptureMouse,
    csClickEvents,
    csSetCaption,
    csDoubleClicks,
    csMenuEvents,
    csOpaque,
    csReplicatable
};
using enum TControlStyleItem;
using TControlStyle = TSet<TControlStyleItem>;

// A keyboard shortcut: a Qt key with its modifiers, as QKeySequence holds one key.
enum TShortCut : int { scNone = 0 };
QString ShortCutToText(TShortCut ShortCut);
TShortCut TextToShortCut(const QString& Text);
template <> struct TPropType<TShortCut, void> {
    static TShortCut Read(const TValueNode& v, TReaderContext& r);
    static TValueNode Write(TShortCut v);
};
// More keys for the same command (the class library's SecondaryShortCuts), written in a
// description as a list of their texts: ('Ctrl+W').
using TShortCutList = std::vector<TShortCut>;
template <> struct TPropType<TShortCutList, void> {
    static TShortCutList Read(const TValueNode& v, TReaderContext& r);
    static TValueNode Write(const TShortCutList& v);
};
// Whether the key pressed is the shortcut. A symbol that takes Shift on the keyboard comes with
// Shift held (Ctrl++ arrives as Ctrl+Shift++ where + is Shift and =), so a symbol's shortcut also
// answers to it pressed with Shift; a letter's does not (Ctrl+Shift+S is not Ctrl+S).
bool ShortCutMatches(TShortCut ShortCut, TShortCut Pressed);
bool ShortCutMatches(TShortCut ShortCut, const TShortCutList& More, TShortCut Pressed);
// The shortcut and the others beside it, as a menu shows them: "Ctrl+F4, Ctrl+W".
QString ShortCutsToText(TShortCut ShortCut, const TShortCutList& More);

// The message parameters of keys and mouse events, packed as the host packs them.
inline LPARAM MakeLParam(int Lo, int Hi) { return LPARAM((Hi & 0xFFFF) << 16 | (Lo & 0xFFFF)); }
inline int LoWordSigned(LPARAM l) { return short(l & 0xFFFF); }
inline int HiWordSigned(LPARAM l) { return short((l >> 16) & 0xFFFF); }

class TControl : public TComponent {
    DECLARE_CLASSINFO
    DECLARE_MESSAGE_MAP
public:
    // Where a control's properties start, each written once; the published ones are also their
    // stored defaults, and a class that publishes one of the others takes it from here.
    struct TDefault {
        static constexpr TAlign Align = alNone;
        static constexpr bool AutoSize = false;
        static constexpr bool Visible = true;
        static constexpr bool Enabled = true;
        static constexpr bool ShowHint = false;
        static constexpr bool ParentShowHint = true;
        static constexpr TColor Color = clBtnFace;
        static constexpr bool ParentColor = false;
        static constexpr bool ParentFont = true;
        static constexpr TCursor Cursor = crDefault;
        static constexpr TDragMode DragMode = dmManual;
        static constexpr TCursor DragCursor = crDrag;
    };

    TControl(TComponent* AOwner, QWidget* Handle);
    ~TControl() override;

    // The Qt widget that shows the control.
    QWidget* Handle() const;
    // A window of its own (a form), rather than a widget inside its parent's.
    bool IsTopLevel() const { return FTopLevel; }

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    QRect BoundsRect() const { return QRect(FLeft, FTop, FWidth, FHeight); }
    virtual QRect ClientRect() const { return QRect(0, 0, FWidth, FHeight); }

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool Value);
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& Value);
    bool ShowHint() const { return FShowHint; }
    // An explicit value unties the control from its parent's.
    void SetShowHint(bool Value);
    // The control takes its parent's ShowHint.
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value);
    bool IsShowHintStored() const { return !FParentShowHint; }
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode Value) { FDragMode = Value; }
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor Value) { FDragCursor = Value; }
    TColor Color() const { return FColor; }
    // An explicit colour unties the control from its parent's.
    void SetColor(TColor Value);
    // The control shows its parent's colour rather than its own.
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    bool IsColorStored() const { return !FParentColor; }
    TFont* Font() const { return FFont.get(); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);
    TBasicAction* Action() const;
    void SetAction(TBasicAction* Value);
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value);

    // The control's window procedure; WndProc is the default, and components hook it by
    // replacing the reference and calling the one they replaced.
    TWndMethod WindowProc;
    virtual void WndProc(TMessage& Message);
    LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);

    virtual void Click();
    virtual void DblClick();
    // Asks for a repaint when the event loop next paints; Repaint paints at once. Both belong to
    // the main thread.
    void Invalidate();
    void Repaint();
    // The colours the control draws with, for a display that has to be told them; every display
    // this host drives shows any colour, so the platform realises none.
    virtual HPALETTE GetPalette() const { return {}; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDrag;
    TStartDragEvent OnStartDrag;

    // The control a widget belongs to, or null; walks up the widget's parents.
    static TControl* FromWidget(const QWidget* Widget);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;
    // The inner widget Qt delivers input to, when it is not the handle itself (a scroll area's
    // viewport); messages from it reach the control too.
    void BridgeWidget(QWidget* Widget);
    virtual void TextChanged() {}
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void VisibleChanged();
    virtual void EnabledChanged();
    // The size the control wants when AutoSize is on; (-1, -1) keeps the current one.
    virtual QSize AutoSizeExtent() const { return QSize(-1, -1); }
    void AdjustSize();
    void RequestAlign();
    // The bounds the control reports, taken as they are (a window that the window manager moved
    // or sized); the widget is not touched.
    void SetBoundsFields(int ALeft, int ATop, int AWidth, int AHeight);
    void DoContextPopup(TMessage& Message);
    virtual void ActionChange(TBasicAction* Sender, bool CheckDefaults);

    // The mouse as the host reports it: each press and release, a double-click's second press
    // as a press with ssDouble, and the moves. They fire OnMouseDown, OnMouseUp, OnMouseMove.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);

    void WMContextMenu(TMessage& Message);
    void WMButtonDown(TMessage& Message);
    void WMLButtonDblClk(TMessage& Message);
    void WMLButtonUp(TMessage& Message);
    void WMRButtonUp(TMessage& Message);
    void WMMouseMove(TMessage& Message);
    void WMSize(TMessage& Message);
    void WMMove(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMColorChanged(TMessage& Message);
    void CMTextChanged(TMessage& Message);
    // The desktop's colours changed: a colour of the desktop's is taken again from them, and a
    // windowed control tells its child controls.
    void CMSysColorChange(TMessage& Message);

    QPointer<QWidget> FHandle;
    TWinControl* FParent = nullptr;
    std::unique_ptr<TActionLink> FActionLink;
    bool FPressed = false;
    bool FTopLevel = false;

private:
    friend class TWinControl;
    friend class TActionLink;
    void FontObjectChanged(TObject* Sender);
    void ApplyShowHint(bool Value);
    ControlBridge* FBridge = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = TDefault::Align;
    bool FAutoSize = TDefault::AutoSize;
    bool FVisible = TDefault::Visible;
    bool FEnabled = TDefault::Enabled;
    bool FShowHint = TDefault::ShowHint;
    bool FParentShowHint = TDefault::ParentShowHint;
    bool FParentColor = TDefault::ParentColor;
    bool FParentFont = TDefault::ParentFont;
    bool FClicked = false; // a left press came, so its release is a click
    TDragMode FDragMode = TDefault::DragMode;
    TCursor FDragCursor = TDefault::DragCursor;
    QString FCaption;
    QString FHint;
    TColor FColor = TDefault::Color;
    std::unique_ptr<TFont> FFont;
    TPopupMenu* FPopupMenu = nullptr;
    TCursor FCursor = TDefault::Cursor;
    TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
};

// A control that holds other controls and lays out the aligned ones.
class TWinControl : public TControl {
    DECLARE_CLASSINFO
public:
    struct TDefault : TControl::TDefault {
        static constexpr bool TabStop = false;
    };

    TWinControl(TComponent* AOwner, QWidget* Handle);
    ~TWinControl() override;

    int ControlCount() const { return int(FControls.size()); }
    TControl* Controls(int Index) const { return FControls.at(Index); }
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);

    bool TabStop() const { return FTabStop; }
    virtual void SetTabStop(bool Value);
    virtual void SetFocus();
    bool Focused() const;
    // Gives the focus to the first control inside, in the order they were placed, that the Tab
    // key reaches; nothing happens when there is none.
    bool SelectFirst();

    // Lays out the aligned child controls: top, bottom, left, right, then the client one.
    virtual void AlignControls();
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

    // Sends Message to every child control, and theirs.
    void Broadcast(TMessage& Message);

protected:
    void ForEachFreedWith(const TGetChildProc& Proc) const override;
    void DestroyComponents() override;
    // The widget the child controls are placed in (the handle, or an inner area).
    virtual QWidget* ClientWidget() const;
    // Puts a new child's widget inside this control's widget.
    virtual void PlaceChildWidget(TControl* AControl);
    virtual void ControlsChanged() {}

private:
    std::vector<TControl*> FControls;
    bool FTabStop = TDefault::TabStop;
    bool FAligning = false;
};

// A control that paints itself (labels, images).
// A control without a window of the host's own. Without a Handle of its own kind it draws
// itself: Paint, on Canvas, whenever it is shown or invalidated.
class TGraphicControl : public TControl {
    DECLARE_CLASSINFO
public:
    explicit TGraphicControl(TComponent* AOwner, QWidget* Handle = nullptr);
    ~TGraphicControl() override;

    TCanvas* Canvas() const { return FCanvas.get(); }

protected:
    virtual void Paint() {}

private:
    std::unique_ptr<TCanvas> FCanvas;
};
