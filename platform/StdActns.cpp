#include "platform/StdActns.h"
#include "platform/StdCtrls.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

TEditAction::TEditAction(TComponent* AOwner) : TAction(AOwner) { SetDisableIfNoHandler(true); }

const TClassInfo& TEditAction::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TEditAction>("TEditAction", &TAction::StaticClassInfo()).Build();
    return info;
}

TObject* TEditAction::FindTarget() {
    if (FControl) return FControl;
    QWidget* focus = QApplication::focusWidget();
    return focus ? dynamic_cast<TCustomEdit*>(TControl::FromWidget(focus)) : nullptr;
}

bool TEditAction::HandlesTarget(TObject* Target) {
    auto* edit = dynamic_cast<TCustomEdit*>(Target);
    return edit && (FControl == edit || edit->Focused() || edit->Handle()->isAncestorOf(QApplication::focusWidget()));
}

const TClassInfo& TEditCut::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TEditCut>("TEditCut", &TEditAction::StaticClassInfo()).Creatable().Build();
    return info;
}
void TEditCut::UpdateTarget(TObject* Target) {
    auto* e = static_cast<TCustomEdit*>(Target);
    SetEnabled(e->SelLength() > 0 && !e->ReadOnly());
}
void TEditCut::ExecuteTarget(TObject* Target) { static_cast<TCustomEdit*>(Target)->CutToClipboard(); }

const TClassInfo& TEditCopy::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TEditCopy>("TEditCopy", &TEditAction::StaticClassInfo()).Creatable().Build();
    return info;
}
void TEditCopy::UpdateTarget(TObject* Target) { SetEnabled(static_cast<TCustomEdit*>(Target)->SelLength() > 0); }
void TEditCopy::ExecuteTarget(TObject* Target) { static_cast<TCustomEdit*>(Target)->CopyToClipboard(); }

const TClassInfo& TEditPaste::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TEditPaste>("TEditPaste", &TEditAction::StaticClassInfo()).Creatable().Build();
    return info;
}
void TEditPaste::UpdateTarget(TObject* Target) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    SetEnabled(data && data->hasText() && !static_cast<TCustomEdit*>(Target)->ReadOnly());
}
void TEditPaste::ExecuteTarget(TObject* Target) { static_cast<TCustomEdit*>(Target)->PasteFromClipboard(); }
