#pragma once
// Actions: commands with a caption, picture, shortcut and an enabled state that an update
// handler keeps; menu items and buttons linked to an action show its state and run it.

#include "platform/Controls.h"
#include "platform/ImgList.h"

#include <functional>

class TActionList;
class TCustomImageList;
class TActionLink;

class TBasicAction : public TComponent {
    DECLARE_CLASSINFO
public:
    explicit TBasicAction(TComponent* AOwner);
    ~TBasicAction() override;

    // Runs the update handler first; the execute handler runs only if the action is then
    // enabled. True when the action was carried out.
    virtual bool Execute();
    // Runs the update handler; true when something (a handler or a target) took care of it.
    virtual bool Update();
    TComponent* ActionComponent() const { return FActionComponent; }
    void SetActionComponent(TComponent* Value) { FActionComponent = Value; }

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

protected:
    friend class TActionLink;
    void Change();
    void RegisterChanges(TActionLink* Link);
    void UnRegisterChanges(TActionLink* Link);

private:
    std::vector<TActionLink*> FClients;
    TComponent* FActionComponent = nullptr;
};

class TContainedAction : public TBasicAction {
    DECLARE_CLASSINFO
public:
    explicit TContainedAction(TComponent* AOwner);
    ~TContainedAction() override;
    void SetActionList(TActionList* Value);
    const QString& Category() const { return FCategory; }
    void SetCategory(const QString& Value) { FCategory = Value; }
    // A description names its action list as the parent of each action, and the reader hands
    // the parent over only to components that say they have one, before any list is set.
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;

private:
    TActionList* FActionList = nullptr;
    QString FCategory;
};

class TCustomAction : public TContainedAction {
    DECLARE_CLASSINFO
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault {
        static constexpr int ImageIndex = -1;
        static constexpr TShortCut ShortCut = scNone;
        static constexpr bool Enabled = true;
        static constexpr bool Checked = false;
        static constexpr bool Visible = true;
    };

    explicit TCustomAction(TComponent* AOwner);

    bool Execute() override;
    bool Update() override;

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value);
    // More keys that run the action, shown beside ShortCut.
    const TShortCutList& SecondaryShortCuts() const { return FSecondaryShortCuts; }
    void SetSecondaryShortCuts(const TShortCutList& Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    // With no update handler and no target, a standard action disables itself.
    void SetDisableIfNoHandler(bool Value) { FDisableIfNoHandler = Value; }

protected:
    // Standard actions act on a target control (the focused edit control).
    virtual bool HandlesTarget(TObject* Target) { return false; }
    virtual void UpdateTarget(TObject* Target) {}
    virtual void ExecuteTarget(TObject* Target) {}
    virtual TObject* FindTarget() { return nullptr; }

private:
    QString FCaption;
    QString FHint;
    int FImageIndex = TDefault::ImageIndex;
    TShortCut FShortCut = TDefault::ShortCut;
    TShortCutList FSecondaryShortCuts;
    bool FEnabled = TDefault::Enabled;
    bool FChecked = TDefault::Checked;
    bool FVisible = TDefault::Visible;
    bool FDisableIfNoHandler = true;
};

class TAction : public TCustomAction {
    DECLARE_CLASSINFO
public:
    explicit TAction(TComponent* AOwner);
};

class TActionList : public TComponent {
    DECLARE_CLASSINFO
public:
    explicit TActionList(TComponent* AOwner);
    ~TActionList() override;

    TContainedAction* Actions(int Index) const { return FActions.at(Index); }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    // Runs the action whose shortcut this is; true when it was carried out.
    bool IsShortCut(TShortCut ShortCut);
    // The idle-time update: every action's update handler.
    void UpdateActions();
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

    // Every action list alive, for the application's idle-time update.
    static const std::vector<TActionList*>& All();

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TContainedAction;
    std::vector<TContainedAction*> FActions;
    TCustomImageList* FImages = nullptr;
};

// Ties a client (a control, a menu item, a tool button) to an action.
class TActionLink {
public:
    TActionLink(TComponent* Client, std::function<void(TBasicAction*)> OnChange);
    ~TActionLink();
    TBasicAction* Action() const { return FAction; }
    void SetAction(TBasicAction* Value);
    bool Execute(TComponent* Sender);

private:
    friend class TBasicAction;
    TComponent* FClient;
    TBasicAction* FAction = nullptr;
    std::function<void(TBasicAction*)> FOnChange;
};
