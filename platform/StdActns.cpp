/*
 * Lets Cut, Copy and Paste work alike on the program's own edit controls and on bare Qt line
 * edits. FindTarget names the field as a TObject, wrapping a QLineEdit in the one TLineEditTarget
 * the action owns, and HandlesTarget tells whether a given target is still the field to act on.
 * UpdateTarget and ExecuteTarget of the subclasses turn the target into a TEditField, which hides
 * its kind, and then set the enabled state or do the edit.
 */
#include "platform/StdActns.h"
#include "platform/StdCtrls.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>

// A focused Qt line edit, as a target the action list can hand around.
class TLineEditTarget : public TObject {
public:
    // Goes null by itself when Qt destroys the line edit, so a target kept after its dialog has
    // closed leads to no dead widget.
    QPointer<QLineEdit> Editor;
};

namespace {
// Either kind of target, asked the same questions.
struct TEditField {
    TCustomEdit* Edit = nullptr;
    QLineEdit* Line = nullptr;

    // At most one of the two pointers is set. A null target, one of another kind, or a line edit
    // already gone gives an empty field, which reports no selection and read-only and ignores all
    // three edits.
    static TEditField Of(TObject* Target) {
        if (auto* edit = dynamic_cast<TCustomEdit*>(Target)) return {edit, nullptr};
        if (auto* line = dynamic_cast<TLineEditTarget*>(Target)) return {nullptr, line->Editor.data()};
        return {};
    }
    bool HasSelection() const { return Edit ? Edit->SelLength() > 0 : Line && Line->hasSelectedText(); }
    bool ReadOnly() const { return Edit ? Edit->ReadOnly() : !Line || Line->isReadOnly(); }
    void Cut() const {
        if (Edit)
            Edit->CutToClipboard();
        else if (Line)
            Line->cut();
    }
    void Copy() const {
        if (Edit)
            Edit->CopyToClipboard();
        else if (Line)
            Line->copy();
    }
    void Paste() const {
        if (Edit)
            Edit->PasteFromClipboard();
        else if (Line)
            Line->paste();
    }
};

bool ClipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}
} // namespace

TEditAction::TEditAction(TComponent* AOwner)
    : TAction(AOwner), FLineEdit(std::make_unique<TLineEditTarget>()) {
    SetDisableIfNoHandler(true);
}

TEditAction::~TEditAction() = default;

const TClassInfo& TEditAction::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TEditAction>("TEditAction", &TAction::StaticClassInfo()).Build();
    return info;
}

void TEditAction::SetControl(TCustomEdit* Value) {
    if (Value == FControl) return;
    // The old control's notification is withdrawn before the new one's is asked for. Notification
    // relies on it to clear FControl when the control goes, so that FindTarget does not return a
    // dead one.
    if (FControl) FControl->RemoveFreeNotification(this);
    FControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TEditAction::Notification(TComponent* AComponent, TOperation Operation) {
    TAction::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FControl) FControl = nullptr;
}

TObject* TEditAction::FindTarget() {
    if (FControl) return FControl;
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return nullptr;
    if (auto* edit = dynamic_cast<TCustomEdit*>(TControl::FromWidget(focus))) return edit;
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        // The wrapper is reused: the next line edit found replaces this one, and a target returned
        // earlier then names the new editor too.
        FLineEdit->Editor = line;
        return FLineEdit.get();
    }
    return nullptr;
}

bool TEditAction::HandlesTarget(TObject* Target) {
    QWidget* focus = QApplication::focusWidget();
    // The focus may sit in a widget inside the control's handle, so a focused descendant counts as
    // well.
    if (auto* edit = dynamic_cast<TCustomEdit*>(Target))
        return FControl == edit || edit->Focused() || edit->Handle()->isAncestorOf(focus);
    if (auto* line = dynamic_cast<TLineEditTarget*>(Target)) return line->Editor && line->Editor == focus;
    return false;
}

const TClassInfo& TEditCut::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TEditCut>("TEditCut", &TEditAction::StaticClassInfo()).Creatable().Build();
    return info;
}
void TEditCut::UpdateTarget(TObject* Target) {
    const TEditField field = TEditField::Of(Target);
    SetEnabled(field.HasSelection() && !field.ReadOnly());
}
void TEditCut::ExecuteTarget(TObject* Target) { TEditField::Of(Target).Cut(); }

const TClassInfo& TEditCopy::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TEditCopy>("TEditCopy", &TEditAction::StaticClassInfo()).Creatable().Build();
    return info;
}
void TEditCopy::UpdateTarget(TObject* Target) { SetEnabled(TEditField::Of(Target).HasSelection()); }
void TEditCopy::ExecuteTarget(TObject* Target) { TEditField::Of(Target).Copy(); }

const TClassInfo& TEditPaste::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TEditPaste>("TEditPaste", &TEditAction::StaticClassInfo()).Creatable().Build();
    return info;
}
void TEditPaste::UpdateTarget(TObject* Target) {
    // No selection is asked for here, unlike Cut and Copy: pasting at a bare caret inserts.
    SetEnabled(ClipboardHasText() && !TEditField::Of(Target).ReadOnly());
}
void TEditPaste::ExecuteTarget(TObject* Target) { TEditField::Of(Target).Paste(); }
