#pragma once
// The standard edit actions: Cut, Copy and Paste on whichever edit control has the focus.

#include "platform/ActnList.h"

#include <memory>

class TCustomEdit;
class TLineEditTarget;

// The target is the control set with SetControl, or else the edit control that has the focus:
// a TCustomEdit, or a Qt line edit that no control wraps (the text fields of the Find and
// Replace dialogs). With neither, the action is disabled.
class TEditAction : public TAction {
    DECLARE_CLASSINFO
public:
    explicit TEditAction(TComponent* AOwner);
    ~TEditAction() override; // where the line-edit target is a whole type
    TCustomEdit* Control() const { return FControl; }
    void SetControl(TCustomEdit* Value);

protected:
    TObject* FindTarget() override;
    bool HandlesTarget(TObject* Target) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TCustomEdit* FControl = nullptr;
    std::unique_ptr<TLineEditTarget> FLineEdit;
};

class TEditCut : public TEditAction {
    DECLARE_CLASSINFO
public:
    using TEditAction::TEditAction;

protected:
    void UpdateTarget(TObject* Target) override;
    void ExecuteTarget(TObject* Target) override;
};

class TEditCopy : public TEditAction {
    DECLARE_CLASSINFO
public:
    using TEditAction::TEditAction;

protected:
    void UpdateTarget(TObject* Target) override;
    void ExecuteTarget(TObject* Target) override;
};

class TEditPaste : public TEditAction {
    DECLARE_CLASSINFO
public:
    using TEditAction::TEditAction;

protected:
    void UpdateTarget(TObject* Target) override;
    void ExecuteTarget(TObject* Target) override;
};
