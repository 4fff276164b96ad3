#pragma once
// A label drawn not with a system font but with glyphs cut from a picture: a bitmap font whose
// cells a list of strings maps to characters. Several lines, left, right or centred, over its
// background or on its own colour, sized to its text, blinking, and scrolling text wider than the
// label. The caption is rendered once into an image of its own whenever the text, the font or the
// colours change; painting only copies that image, and blinking and scrolling only change where
// or whether it is copied.

#include "components/ThreadTimer.h"
#include "platform/Bitmap.h"
#include "platform/Controls.h"
#include "platform/StringList.h"

#include <atomic>
#include <memory>

class TKelLabel : public TGraphicControl {
    DECLARE_CLASSINFO
    DECLARE_MESSAGE_MAP
public:
    // The published properties' stored defaults, each written once: the fields (and the
    // constructor, for what the label inherits with another default) start there and the writer
    // leaves a property at its default out.
    struct TDefault : TGraphicControl::TDefault {
        static constexpr TAlignment Alignment = taLeftJustify;
        static constexpr bool Blink = false;
        static constexpr int BlinkInterval = 200;
        static constexpr bool Scroll = false;
        static constexpr int ScrollInterval = 200;
        static constexpr int ScrollBy = 1;
        static constexpr bool Transparent = false;
        static constexpr bool AutoSize = true;
        static constexpr TColor Color = clWindow;
        static constexpr bool ParentColor = true;
    };

    explicit TKelLabel(TComponent* AOwner);
    ~TKelLabel() override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    // The glyph sheet: a grid of as many rows as FontEqu has lines and as many columns as its
    // longest line has characters. Setting it copies Value.
    TBitmap* Font() const { return FFont.get(); }
    void SetFont(TBitmap* Value);
    // Line j names the characters of row j, left to right; the first line that holds a character
    // decides where its glyph is.
    TStrings* FontEqu() const { return FFontEqu.get(); }
    void SetFontEqu(TStrings* Value);
    bool Blink() const { return FBlink; }
    void SetBlink(bool Value);
    int BlinkInterval() const { return FBlinkInterval; }
    void SetBlinkInterval(int Value);
    bool Scroll() const { return FScroll; }
    void SetScroll(bool Value);
    int ScrollInterval() const { return FScrollInterval; }
    void SetScrollInterval(int Value);
    // Pixels the text moves left at each scroll tick (a negative value moves it right).
    int ScrollBy() const { return FScrollBy.load(); }
    void SetScrollBy(int Value) { FScrollBy.store(Value); }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    void SetAutoSize(bool Value) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    HPALETTE GetPalette() const override;

    // Where the image is drawn when left-aligned or scrolling, in the label's coordinates, and
    // whether the blink has the text hidden now.
    int ScrollPos() const { return FScrollPos.load(); }
    bool BlinkHidden() const { return FBlinkHidden.load(); }

    // The ticks of the blink and scroll timers, on their workers: each changes one value and asks
    // the main thread for a repaint.
    void BlinkTimerTimer(TObject* Sender);
    void ScrollTimerTimer(TObject* Sender);

protected:
    using TGraphicControl::FontChanged;
    void Paint() override;
    virtual void AdjustBounds();
    virtual void DrawInternalBitmap();
    virtual void CalcLetterMetrics();
    virtual QString GetLabelCaption() const { return Caption(); }
    // x: the image's width, y: its height, in pixels.
    virtual QPoint GetInternalBitmapSize(const QString& Text) const;
    virtual void DrawOneLine(const QString& Line, int Y);
    void FontChanged(TObject* Sender);
    void TextColorChanged(TMessage& Message);
    void CMSysColorChange(TMessage& Message);
    void StopWork() override;

private:
    TColor BackColor() const;
    // The repaint a tick asks for, carried out on the main thread; one waits at a time.
    void RequestRepaint(TObject* Sender, std::atomic<bool>& Pending);
    std::unique_ptr<TTimerThread> StartTimer(int Interval, void (TKelLabel::*Tick)(TObject*));
    void StopTimer(std::unique_ptr<TTimerThread>& Timer, std::atomic<bool>& Pending);

    std::unique_ptr<TBitmap> FFont;
    std::unique_ptr<TBitmap> FInternalBitmap;
    std::unique_ptr<TStrings> FFontEqu;
    std::unique_ptr<TTimerThread> FBlinkTimer;
    std::unique_ptr<TTimerThread> FScrollTimer;
    int FLetterHeight = 0;
    int FLetterWidth = 0;
    bool FTransparent = TDefault::Transparent;
    bool FBlink = TDefault::Blink;
    bool FScroll = TDefault::Scroll;
    int FBlinkInterval = TDefault::BlinkInterval;
    int FScrollInterval = TDefault::ScrollInterval;
    // Read by the workers at each tick.
    std::atomic<int> FScrollBy{TDefault::ScrollBy};
    std::atomic<int> FScrollPos{0};
    std::atomic<bool> FBlinkHidden{false};
    TAlignment FAlignment = TDefault::Alignment;
    // What a scroll tick compares, kept for the worker, since the image and the bounds are the
    // main thread's.
    std::atomic<int> FImageWidth{0};
    std::atomic<int> FClientWidth{0};
    std::atomic<bool> FBlinkRepaintPending{false};
    std::atomic<bool> FScrollRepaintPending{false};
    // The background the image was rendered on, so a parent's new colour renders it again.
    TColor FRenderedColor = clNone;
};

// The caption's lines: cut at every CR and LF (a CR LF or LF CR pair is one break), each line
// ending with its break character, the pair's second belonging to no line; a break at the very end
// starts no empty line.
QStringList KelLabelLines(const QString& Text);
