#pragma once
// A label that behaves like a hyperlink: one font normally, another while the mouse is over
// it, a third while a button is held down on it; a click opens its Command through the desktop:
// a web address or a file with the desktop's opener, a program as a program.

#include "platform/Controls.h"

class TURLLabel : public TGraphicControl {
    DECLARE_CLASSINFO
    DECLARE_MESSAGE_MAP
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault : TGraphicControl::TDefault {
        static constexpr TAlignment Alignment = taLeftJustify;
        static constexpr bool ShowAccelChar = true;
        static constexpr bool Transparent = false;
        static constexpr bool WordWrap = false;
        // What the label publishes of a control's with defaults of its own.
        static constexpr bool AutoSize = true;
        static constexpr TColor Color = clWindow;
        static constexpr bool ParentColor = true;
    };

    explicit TURLLabel(TComponent* AOwner);
    ~TURLLabel() override;

    TFont* HoverFont() const { return FHoverFont.get(); }
    TFont* ActiveFont() const { return FActiveFont.get(); }
    // Copy Value's attributes into the label's own font; the label keeps no hold on Value. Shown
    // from the next repaint on: neither repaints nor resizes the label.
    void SetHoverFont(const TFont* Value);
    void SetActiveFont(const TFont* Value);
    const QString& Command() const { return FCommand; }
    void SetCommand(const QString& Value) { FCommand = Value; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    // The control the caption's access letter would move the focus to; not owned.
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    bool Pressed() const { return FPressed; }
    // The font of the label's state: pressed, else hover, else its own.
    TFont* StateFont() const;

    void Click() override;
    // Draws the caption in Rect on the canvas, or with DT_CALCRECT measures it into Rect.
    virtual void DoDrawText(QRect& Rect, int Flags);

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    virtual void AdjustFont();
    void Loaded() override;
    void AdjustBounds();
    void Paint() override;
    void TextChanged() override { AdjustFont(); }
    void FontChanged() override { AdjustFont(); }
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMMouseEnter(TMessage& Message);
    void CMMouseLeave(TMessage& Message);

private:
    QString FCommand;
    std::unique_ptr<TFont> FHoverFont;
    std::unique_ptr<TFont> FActiveFont;
    bool FHover = false;
    bool FPressed = false;
    TAlignment FAlignment = TDefault::Alignment;
    bool FShowAccelChar = TDefault::ShowAccelChar;
    bool FTransparent = TDefault::Transparent;
    bool FWordWrap = TDefault::WordWrap;
    TWinControl* FFocusControl = nullptr;
};
