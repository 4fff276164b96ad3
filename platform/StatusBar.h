#pragma once
// The status bar: a row of panels along the bottom of a form, each with a text, a width and an
// alignment (the class library's TStatusBar, TStatusPanels and TStatusPanel). The last panel
// takes the room the others leave; a panel whose text is wider than its width grows to show it
// whole, rather than cut it off as the class library's would.

#include "platform/Controls.h"

class QLabel;

class TStatusPanel : public TCollectionItem {
    DECLARE_CLASSINFO
public:
    explicit TStatusPanel(TCollection* Collection);

    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);

private:
    QString FText;
    int FWidth = 50;
    TAlignment FAlignment = taLeftJustify;
};

class TStatusBar;

class TStatusPanels : public TCollection {
public:
    explicit TStatusPanels(TStatusBar* Owner);
    TStatusPanel* Items(int Index) const { return static_cast<TStatusPanel*>(TCollection::Items(Index)); }
    TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
};

class TStatusBar : public TWinControl {
    DECLARE_CLASSINFO
public:
    explicit TStatusBar(TComponent* AOwner);
    ~TStatusBar() override;

    TStatusPanels* Panels() const { return FPanels; }
    // The grip at the right end by which the window is sized.
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool Value);
    // The text a panel shows as it is on screen now (for tests that look).
    QString ShownText(int Index) const;

protected:
    QSize AutoSizeExtent() const override;
    void FontChanged() override;

private:
    void UpdatePanels();
    TStatusPanels* FPanels;
    std::vector<QLabel*> FLabels;
    std::vector<int> FWidths;
    bool FSizeGrip = true;
};
