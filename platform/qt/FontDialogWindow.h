#pragma once
// The Font dialog's window, laid out as the classic font dialog: face, style and size each an
// edit over a list, the effects (strike-out, underline, colour) and a sample of the result.

#include "platform/Dialogs.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class FontDialogWindow : public QDialog {
public:
    // Shows Dialog's font and obeys its options: the effects only with fdEffects, the sizes
    // bounded by MinFontSize and MaxFontSize with fdLimitSize, only fixed-pitch faces with
    // fdFixedPitchOnly, only scalable ones with fdScalableOnly.
    explicit FontDialogWindow(const TFontDialog& Dialog, QWidget* Parent = nullptr);
    ~FontDialogWindow() override;

    // The font as chosen. What the user left alone keeps its value exactly: a face that is not
    // installed here keeps its name, an untouched size its height. The pitch and the charset,
    // which the dialog does not show, follow a newly chosen installed face: fixed or variable
    // pitch as the face is, and the charset kept when the face has its script.
    void StoreFont(TFont& Font) const;

    // The controls, for tests that drive the window without showing it modally.
    QLineEdit* FaceEdit() const { return FFaceEdit; }
    QListWidget* FaceList() const { return FFaceList; }
    QListWidget* StyleList() const { return FStyleList; }
    QLineEdit* SizeEdit() const { return FSizeEdit; }
    QListWidget* SizeList() const { return FSizeList; }
    QGroupBox* Effects() const { return FEffects; }
    QCheckBox* StrikeOut() const { return FStrikeOut; }
    QCheckBox* Underline() const { return FUnderline; }
    QComboBox* ColorBox() const { return FColorBox; }
    QLabel* Sample() const { return FSample; }
    QPushButton* OkButton() const;

private:
    void BuildFaces(TFontDialogOptions Options);
    void BuildSizes();
    void BuildColors(TColor Current);
    void ShowFont(const TFont& Font);
    void FaceTyped(const QString& Text);
    void SizeTyped(const QString& Text);
    // The size typed, or 0 when it is no whole number within the limits.
    int ChosenSize() const;
    void Refresh();

    std::unique_ptr<TFont> FInitial;
    QString FInitialSize;
    int FMinSize = 1;
    int FMaxSize = 1638;
    bool FWithEffects = true;
    bool FEchoGuard = false;

    QLineEdit* FFaceEdit;
    QListWidget* FFaceList;
    QLineEdit* FStyleEdit;
    QListWidget* FStyleList;
    QLineEdit* FSizeEdit;
    QListWidget* FSizeList;
    QGroupBox* FEffects;
    QCheckBox* FStrikeOut;
    QCheckBox* FUnderline;
    QComboBox* FColorBox;
    QLabel* FSample;
    QDialogButtonBox* FButtons;
};
