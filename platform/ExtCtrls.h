#pragma once
// A picture control and a group frame.

#include "platform/Controls.h"

class TImage : public TGraphicControl {
    DECLARE_CLASSINFO
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;
    TPicture* Picture() const { return FPicture; }
    // The picture is drawn at the top left corner, not stretched.
    void SetPicture(const QPixmap& Pixmap);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value) { FStretch = Value; }

private:
    TPicture* FPicture;
    bool FStretch = false;
};

class TGroupBox : public TWinControl {
    DECLARE_CLASSINFO
public:
    explicit TGroupBox(TComponent* AOwner);

protected:
    void TextChanged() override;
};
