#pragma once
// A picture control, a panel, a group frame and the main thread's timer.

#include "platform/Controls.h"

class QTimer;

class TImage : public TGraphicControl {
    DECLARE_CLASSINFO
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault : TGraphicControl::TDefault {
        static constexpr bool Stretch = false;
    };

    explicit TImage(TComponent* AOwner);
    ~TImage() override;
    TPicture* Picture() const { return FPicture.get(); }
    // The picture is drawn at the top left corner, not stretched.
    void SetPicture(const QPixmap& Pixmap);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value) { FStretch = Value; }

private:
    std::unique_ptr<TPicture> FPicture;
    bool FStretch = TDefault::Stretch;
};

// A plain area in its own colour that holds other controls.
class TPanel : public TWinControl {
    DECLARE_CLASSINFO
public:
    explicit TPanel(TComponent* AOwner);
};

class TGroupBox : public TWinControl {
    DECLARE_CLASSINFO
public:
    explicit TGroupBox(TComponent* AOwner);

protected:
    void TextChanged() override;
};

// Fires OnTimer on the main thread every Interval milliseconds while Enabled; an interval of 0
// stops it, as Enabled false does.
class TTimer : public TComponent {
    DECLARE_CLASSINFO
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault {
        static constexpr bool Enabled = true;
        static constexpr int Interval = 1000;
    };

    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    int Interval() const { return FInterval; }
    void SetInterval(int Value);

    TNotifyEvent OnTimer;

protected:
    void StopWork() override;

private:
    void Apply();
    std::unique_ptr<QTimer> FTimer;
    bool FEnabled = TDefault::Enabled;
    int FInterval = TDefault::Interval;
};
