/*
 * Shows a collection of panels as a row of labels inside a QStatusBar. A panel setter that changes
 * a value reports it through Changed, and the collection's OnUpdate runs UpdatePanels, which
 * brings the labels in step. Labels and remembered widths are kept by panel position, so entry i
 * of each belongs to panel i once an update has run.
 */
#include "platform/StatusBar.h"

#include <QLabel>
#include <QStatusBar>

TStatusPanel::TStatusPanel(TCollection* Collection) : TCollectionItem(Collection) {}

const TClassInfo& TStatusPanel::StaticClassInfo() {
    // The defaults here repeat the initial values of the fields (width 50, left alignment); change
    // both together.
    static const TClassInfo info =
        TClassBuilder<TStatusPanel>("TStatusPanel", &TCollectionItem::StaticClassInfo())
            .Prop<QString>("Text", &TStatusPanel::Text, &TStatusPanel::SetText, QString())
            .Prop<int>("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth, 50)
            .Prop<TAlignment>("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment,
                              taLeftJustify)
            .Build();
    return info;
}

void TStatusPanel::SetText(const QString& Value) {
    // Set at every idle moment by its users: a text that stays costs nothing.
    if (Value == FText) return;
    FText = Value;
    Changed();
}

void TStatusPanel::SetWidth(int Value) {
    if (Value == FWidth) return;
    FWidth = Value;
    Changed();
}

void TStatusPanel::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Changed();
}

// The factory makes each new item a TStatusPanel, which the unchecked casts in Items and Add rely
// on.
TStatusPanels::TStatusPanels(TStatusBar* Owner)
    : TCollection(Owner, TStatusPanel::StaticClassInfo(),
                  [](TCollection* c) { return new TStatusPanel(c); }) {}

// ---------------------------------------------------------------------------------------------
TStatusBar::TStatusBar(TComponent* AOwner)
    : TWinControl(AOwner, new QStatusBar), FPanels(new TStatusPanels(this)) {
    FPanels->OnUpdate = [this] {
        if (!ComponentState().Contains(csDestroying)) UpdatePanels();
    };
    SetAlign(alBottom);
    SetAutoSize(true);
    SetBounds(0, 0, 150, 19);
}

TStatusBar::~TStatusBar() {
    Destroying();
    // Unhooked before the delete, so that panels going away with the collection cannot call
    // UpdatePanels on a half-destroyed bar.
    FPanels->OnUpdate = nullptr;
    delete FPanels;
}

const TClassInfo& TStatusBar::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TStatusBar>("TStatusBar", &TWinControl::StaticClassInfo())
            .Creatable()
            .Object<TStatusPanels>("Panels", &TStatusBar::Panels)
            .Prop<bool>("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip, true)
            .Build();
    return info;
}

void TStatusBar::SetSizeGrip(bool Value) {
    FSizeGrip = Value;
    static_cast<QStatusBar*>(Handle())->setSizeGripEnabled(Value);
}

// Reads the label rather than the panel, so it tells what the last update put on screen; an index
// outside the row gives an empty string.
QString TStatusBar::ShownText(int Index) const {
    return Index >= 0 && Index < int(FLabels.size()) ? FLabels[std::size_t(Index)]->text() : QString();
}

QSize TStatusBar::AutoSizeExtent() const { return QSize(-1, Handle()->sizeHint().height()); }

void TStatusBar::FontChanged() {
    TWinControl::FontChanged();
    // The bar's height comes from its size hint, which depends on the font.
    AdjustSize();
}

void TStatusBar::UpdatePanels() {
    auto* bar = static_cast<QStatusBar*>(Handle());
    // The row is laid out anew only when the panels or their widths change; a new text alone
    // (every caret move) is one label's.
    std::vector<int> widths;
    for (int i = 0; i < FPanels->Count(); ++i)
        widths.push_back(FPanels->Items(i)->Width());
    // Comparing whole lists also catches an added or removed panel: {50, 50} differs from {50, 50,
    // 50}. Panels that trade places at equal widths keep their labels and only get new texts
    // below.
    if (widths != FWidths) {
        FWidths = widths;
        // Deleting a label also takes it out of the bar's layout, so no separate removal is
        // needed.
        for (QLabel* label : FLabels)
            delete label;
        FLabels.clear();
        for (int i = 0; i < FPanels->Count(); ++i) {
            auto* label = new QLabel(bar);
            label->setObjectName(QStringLiteral("Panel%1").arg(i));
            // Text that looks like markup is shown as typed instead of being rendered as rich
            // text.
            label->setTextFormat(Qt::PlainText);
            // A panel is as wide as it is told, and wider while its text needs it: a figure
            // cut short (a column of eight digits, a longer word of a translation) misleads.
            // The last one takes what room is left.
            const bool last = i + 1 == FPanels->Count();
            // With a width of 50, a text needing 30 leaves a fixed panel at 50, and one needing 80
            // widens it to 80, as the fixed policy follows the label's size hint but not below
            // this minimum.
            label->setMinimumWidth(widths[std::size_t(i)]);
            label->setSizePolicy(last ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Preferred);
            bar->addWidget(label, last ? 1 : 0);
            FLabels.push_back(label);
        }
    }
    // Runs on every update, rebuilt row or not; the width check above guarantees one label per
    // panel here.
    for (int i = 0; i < FPanels->Count(); ++i) {
        const TStatusPanel* panel = FPanels->Items(i);
        QLabel* label = FLabels[std::size_t(i)];
        if (label->text() != panel->Text()) label->setText(panel->Text());
        const Qt::Alignment horizontal = panel->Alignment() == taRightJustify ? Qt::AlignRight
                                         : panel->Alignment() == taCenter     ? Qt::AlignHCenter
                                                                              : Qt::AlignLeft;
        label->setAlignment(horizontal | Qt::AlignVCenter);
    }
}
