#pragma once
// The standard edit actions: Cut, Copy and Paste on whichever edit control has the focus.

#include "platform/ActnList.h"

class TCustomEdit;

class TEditAction : public TAction {
    DECLARE_CLASSINFO
public:
    explicit TEditAction(TComponent* AOwner);
    // The control the action works on: set, or else the focused edit control.
    TCustomEdit* Control() const { return FControl; }
    void SetControl(TCustomEdit* Value) { FControl = Value; }

protected:
    TObject* FindTarget() override;
    bool HandlesTarget(TObject* Target) override;

private:
    TCustomEdit* FControl = nullptr;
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
