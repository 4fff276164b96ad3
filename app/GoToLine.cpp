/*
 * Checks the typed line number at each edit and again on Enter. Both go through Line(), which
 * tests the text against the count that SetLines stored.
 */
#include "app/GoToLine.h"
#include "platform/StdCtrls.h"

#include <QCoreApplication>

#include <algorithm>

TGoToLineF::TGoToLineF(TComponent* AOwner) : TForm(AOwner) {
    ReadDescription(QStringLiteral(":/GoToLineF.dfm"));
    AfterConstruction();
}

const TClassInfo& TGoToLineF::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TGoToLineF>("TGoToLineF", &TForm::StaticClassInfo()).Published().Build();
    return info;
}

void TGoToLineF::SetLines(qsizetype Count, qsizetype Current) {
    // An empty document still counts as one line, so 1 stays a valid answer.
    FCount = std::max<qsizetype>(1, Count);
    Prompt->SetCaption(QCoreApplication::translate("GoToLineF", "&Line number (1 to %1):").arg(FCount));
    LineEdit->SetText(QString::number(Current));
    LineEdit->SelectAll();
    // Called directly so that OK fits the new range even when the text is unchanged.
    LineEditChange(LineEdit);
}

qsizetype TGoToLineF::Line() const {
    bool ok = false;
    const qlonglong line = LineEdit->Text().toLongLong(&ok);
    return ok && line >= 1 && line <= FCount ? qsizetype(line) : 0;
}

void TGoToLineF::PlaceOver(const TCustomForm& Owner) {
    // An owner at 100 and 800 wide places a 300 wide dialog at 350.
    SetLeft(Owner.Left() + (Owner.Width() - Width()) / 2);
    SetTop(Owner.Top() + (Owner.Height() - Height()) / 2);
}

void TGoToLineF::LineEditChange(TObject*) { OkBtn->SetEnabled(Line() != 0); }

void TGoToLineF::FormKeyPress(TObject*, char& Key) {
    // Enter is OK only for a line of the document; Escape cancels.
    if (Key == 13) {
        if (Line() != 0) SetModalResult(mrOk);
        // Enter is consumed even when the number is refused.
        Key = 0;
    } else if (Key == 27) {
        SetModalResult(mrCancel);
        Key = 0;
    }
}
