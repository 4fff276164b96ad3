/*
 * Implements a few controls on top of Qt widgets, and a timer component on top of QTimer. Each
 * control's constructor passes a new widget to its base class, and later code casts Handle() back
 * to that widget's type, so the two must be changed together. The timer has no widget; its setters
 * store a value and leave it to Apply to start or stop the QTimer.
 */
#include "platform/ExtCtrls.h"
#include "platform/Guard.h"

#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QWidget>

TImage::TImage(TComponent* AOwner)
    : TGraphicControl(AOwner, new QLabel), FPicture(std::make_unique<TPicture>()) {
    static_cast<QLabel*>(Handle())->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage() = default;

const TClassInfo& TImage::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TImage>("TImage", &TGraphicControl::StaticClassInfo())
            .Creatable()
            .Prop<bool>("Stretch", &TImage::Stretch, &TImage::SetStretch, TDefault::Stretch)
            .Build();
    return info;
}

void TImage::SetPicture(const QPixmap& Pixmap) {
    // The label draws its own pixmap while Picture() hands out FPicture, so both are set together.
    FPicture->SetGraphic(Pixmap);
    static_cast<QLabel*>(Handle())->setPixmap(Pixmap);
}

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner, new QWidget) {
    // The panel shows its own colour behind its controls.
    Handle()->setAutoFillBackground(true);
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

const TClassInfo& TPanel::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TPanel>("TPanel", &TWinControl::StaticClassInfo()).Creatable().Build();
    return info;
}

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner, new QGroupBox) { SetBounds(0, 0, 185, 105); }

const TClassInfo& TGroupBox::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TGroupBox>("TGroupBox", &TWinControl::StaticClassInfo()).Creatable().Build();
    return info;
}

// QGroupBox draws its own title, so the caption has to be copied into it.
void TGroupBox::TextChanged() { static_cast<QGroupBox*>(Handle())->setTitle(Caption()); }

// ---------------------------------------------------------------------------------------------
TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), FTimer(std::make_unique<QTimer>()) {
    // The QTimer is owned by this object and is also the connection's context, so the captured
    // this cannot be used after both are gone.
    QObject::connect(FTimer.get(), &QTimer::timeout, FTimer.get(), [this] {
        // A tick that a modal loop serves while the timer's tree is going runs nothing of it.
        if (ComponentState().Contains(csDestroying)) return;
        Guarded(this, [this] {
            if (OnTimer) OnTimer(this);
        });
    });
    // With the defaults, enabled and 1000 ms, a new timer is already running when the constructor
    // returns.
    Apply();
}

// Defined here because the header only forward-declares QTimer, and unique_ptr needs the full type
// to delete it.
TTimer::~TTimer() = default;

// FEnabled stays as it was, so a later setter call can start the timer again through Apply.
void TTimer::StopWork() { FTimer->stop(); }

const TClassInfo& TTimer::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TTimer>("TTimer", &TComponent::StaticClassInfo())
            .Creatable()
            .Prop<bool>("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, TDefault::Enabled)
            .Prop<int>("Interval", &TTimer::Interval, &TTimer::SetInterval, TDefault::Interval)
            .Event("OnTimer", &TTimer::OnTimer)
            .Build();
    return info;
}

void TTimer::SetEnabled(bool Value) {
    FEnabled = Value;
    Apply();
}

void TTimer::SetInterval(int Value) {
    FInterval = Value;
    Apply();
}

void TTimer::Apply() {
    // Starting a running QTimer restarts it: setting Interval to 1000 again after 900 ms puts the
    // next tick a full 1000 ms away. Zero is kept out because QTimer would then fire on every pass
    // of the event loop.
    if (FEnabled && FInterval > 0)
        FTimer->start(FInterval);
    else
        FTimer->stop();
}
