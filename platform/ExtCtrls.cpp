/*
 * Backs a picture control with a QLabel and a group frame with a QGroupBox. Each constructor hands
 * its widget to the base class, and later methods cast Handle() back to that type, so the widget
 * and the casts must change together.
 */
#include "platform/ExtCtrls.h"

#include <QGroupBox>
#include <QLabel>

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner, new QLabel), FPicture(new TPicture) {
    static_cast<QLabel*>(Handle())->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage() { delete FPicture; }

const TClassInfo& TImage::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TImage>("TImage", &TGraphicControl::StaticClassInfo())
            .Creatable()
            .Prop<bool>("Stretch", &TImage::Stretch, &TImage::SetStretch, false)
            .Build();
    return info;
}

// The pixmap goes to two places, FPicture for callers and the label for the screen; both must be
// set together.
void TImage::SetPicture(const QPixmap& Pixmap) {
    FPicture->SetGraphic(Pixmap);
    static_cast<QLabel*>(Handle())->setPixmap(Pixmap);
}

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner, new QGroupBox) { SetBounds(0, 0, 185, 105); }

const TClassInfo& TGroupBox::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TGroupBox>("TGroupBox", &TWinControl::StaticClassInfo()).Creatable().Build();
    return info;
}

void TGroupBox::TextChanged() { static_cast<QGroupBox*>(Handle())->setTitle(Caption()); }
