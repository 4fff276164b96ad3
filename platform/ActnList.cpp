/*
 * Carries a command from a menu item, button or key to its handler, and the command's state back
 * to whatever shows it. A TActionLink enters itself in its action's client list; a setter that
 * changes a value calls Change(), which runs the callback of each link in that list. In the other
 * direction, a link or TActionList::IsShortCut calls Execute(), which in TCustomAction refreshes
 * the state before running a handler or a target. Actions and lists, like actions and links, point
 * at each other, so each destructor clears the pointers held by the other side. Live lists are
 * also kept in one shared vector, which All() hands out.
 */
#include "platform/ActnList.h"
#include "platform/ImgList.h"

#include <algorithm>

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

// Clearing FAction makes a link's later SetAction(nullptr) return at once instead of unregistering
// from a destroyed action.
TBasicAction::~TBasicAction() {
    for (TActionLink* link : FClients)
        link->FAction = nullptr;
    FClients.clear();
}

// Built on the first call and then kept; the parent's info is passed in, so each class adds only
// its own entries.
const TClassInfo& TBasicAction::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TBasicAction>("TBasicAction", &TComponent::StaticClassInfo())
                                       .Event("OnExecute", &TBasicAction::OnExecute)
                                       .Event("OnUpdate", &TBasicAction::OnUpdate)
                                       .Build();
    return info;
}

// Looks only at whether a handler is assigned; the enabled state is checked in
// TCustomAction::Execute().
bool TBasicAction::Execute() {
    if (!OnExecute) return false;
    OnExecute(this);
    return true;
}

bool TBasicAction::Update() {
    if (!OnUpdate) return false;
    OnUpdate(this);
    return true;
}

void TBasicAction::Change() {
    // The loop runs over a copy because a callback may link or unlink clients, which would
    // invalidate iterators into FClients. A link added meanwhile is not called in this round.
    const auto clients = FClients;
    for (TActionLink* link : clients)
        if (link->FOnChange) link->FOnChange(this);
}

// No check for duplicates: TActionLink::SetAction() returns early for the same action, so a link
// is entered once.
void TBasicAction::RegisterChanges(TActionLink* Link) { FClients.push_back(Link); }

void TBasicAction::UnRegisterChanges(TActionLink* Link) {
    FClients.erase(std::remove(FClients.begin(), FClients.end(), Link), FClients.end());
}

// ---------------------------------------------------------------------------------------------
TContainedAction::TContainedAction(TComponent* AOwner) : TBasicAction(AOwner) {}

TContainedAction::~TContainedAction() { SetActionList(nullptr); }

const TClassInfo& TContainedAction::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TContainedAction>("TContainedAction", &TBasicAction::StaticClassInfo())
            .Prop<QString>("Category", &TContainedAction::Category, &TContainedAction::SetCategory, QString())
            .Build();
    return info;
}

// Leaves the old list before joining the new one, so an action is in one list at most. It joins at
// the end, and that order decides which action IsShortCut() finds first.
void TContainedAction::SetActionList(TActionList* Value) {
    if (Value == FActionList) return;
    if (FActionList) {
        auto& v = FActionList->FActions;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    FActionList = Value;
    if (Value) Value->FActions.push_back(this);
}

TComponent* TContainedAction::GetParentComponent() const { return FActionList; }

// A parent that is null or not an action list is ignored, and the action stays in the list it has.
void TContainedAction::SetParentComponent(TComponent* Value) {
    if (auto* list = dynamic_cast<TActionList*>(Value)) SetActionList(list);
}

// ---------------------------------------------------------------------------------------------
TCustomAction::TCustomAction(TComponent* AOwner) : TContainedAction(AOwner) {}

const TClassInfo& TCustomAction::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TCustomAction>("TCustomAction", &TContainedAction::StaticClassInfo())
            .Prop<QString>("Caption", &TCustomAction::Caption, &TCustomAction::SetCaption, QString())
            .Prop<QString>("Hint", &TCustomAction::Hint, &TCustomAction::SetHint, QString())
            .Prop<int>("ImageIndex", &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex,
                       TDefault::ImageIndex)
            .Prop<TShortCut>("ShortCut", &TCustomAction::ShortCut, &TCustomAction::SetShortCut,
                             TDefault::ShortCut)
            .Prop<TShortCutList>("SecondaryShortCuts", &TCustomAction::SecondaryShortCuts,
                                 &TCustomAction::SetSecondaryShortCuts, TShortCutList())
            .Prop<bool>("Enabled", &TCustomAction::Enabled, &TCustomAction::SetEnabled, TDefault::Enabled)
            .Prop<bool>("Checked", &TCustomAction::Checked, &TCustomAction::SetChecked, TDefault::Checked)
            .Prop<bool>("Visible", &TCustomAction::Visible, &TCustomAction::SetVisible, TDefault::Visible)
            .Build();
    return info;
}

// The first taker wins: OnUpdate, then a target that accepts the action. The result is false when
// neither exists, even if the action has just been disabled.
bool TCustomAction::Update() {
    if (TBasicAction::Update()) return true;
    if (TObject* target = FindTarget(); target && HandlesTarget(target)) {
        UpdateTarget(target);
        return true;
    }
    // A standard action (one that looks for a target) with nothing to act on is disabled;
    // a plain action without an update handler stays as it is.
    if (FDisableIfNoHandler && !OnExecute && !OnUpdate) SetEnabled(false);
    return false;
}

bool TCustomAction::Execute() {
    // Refreshes FEnabled first, since the state left by the last idle pass may be out of date when
    // a key or click arrives.
    Update();
    if (!FEnabled) return false;
    // An assigned OnExecute replaces the target's own behaviour; the target is tried only without
    // one.
    if (TBasicAction::Execute()) return true;
    if (TObject* target = FindTarget(); target && HandlesTarget(target)) {
        ExecuteTarget(target);
        return true;
    }
    return false;
}

void TCustomAction::SetCaption(const QString& Value) {
    // The setters return on an equal value because update handlers run at every idle pass;
    // otherwise each pass would notify all links with nothing changed.
    if (Value == FCaption) return;
    FCaption = Value;
    Change();
}
void TCustomAction::SetHint(const QString& Value) {
    if (Value == FHint) return;
    FHint = Value;
    Change();
}
void TCustomAction::SetImageIndex(int Value) {
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    Change();
}
void TCustomAction::SetShortCut(TShortCut Value) {
    if (Value == FShortCut) return;
    FShortCut = Value;
    Change();
}
void TCustomAction::SetSecondaryShortCuts(const TShortCutList& Value) {
    if (Value == FSecondaryShortCuts) return;
    FSecondaryShortCuts = Value;
    Change();
}
void TCustomAction::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    Change();
}
void TCustomAction::SetChecked(bool Value) {
    if (Value == FChecked) return;
    FChecked = Value;
    Change();
}
void TCustomAction::SetVisible(bool Value) {
    if (Value == FVisible) return;
    FVisible = Value;
    Change();
}

TAction::TAction(TComponent* AOwner) : TCustomAction(AOwner) { SetDisableIfNoHandler(false); }

const TClassInfo& TAction::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TAction>("TAction", &TCustomAction::StaticClassInfo()).Creatable().Build();
    return info;
}

// ---------------------------------------------------------------------------------------------
namespace {
// A static inside the function exists from its first use, so a list may be constructed before this
// file's globals would be.
std::vector<TActionList*>& LiveActionLists() {
    static std::vector<TActionList*> lists;
    return lists;
}
} // namespace

const std::vector<TActionList*>& TActionList::All() { return LiveActionLists(); }

TActionList::TActionList(TComponent* AOwner) : TComponent(AOwner) { LiveActionLists().push_back(this); }

TActionList::~TActionList() {
    auto& all = LiveActionLists();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // SetActionList(nullptr) erases the action from FActions, so the vector shrinks until the loop
    // ends. The actions are only detached here, not deleted.
    while (!FActions.empty())
        FActions.back()->SetActionList(nullptr);
}

const TClassInfo& TActionList::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TActionList>("TActionList", &TComponent::StaticClassInfo())
            .Creatable()
            .Ref<TCustomImageList>("Images", &TActionList::Images, &TActionList::SetImages)
            .Build();
    return info;
}

// Moves the free notification from the old image list to the new one; Notification() relies on it
// to clear FImages before the pointer dangles.
void TActionList::SetImages(TCustomImageList* Value) {
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (Value) Value->FreeNotification(this);
}

void TActionList::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

bool TActionList::IsShortCut(TShortCut ShortCut) {
    // scNone is what an action without a key stores, so it must not count as a key press.
    if (ShortCut == scNone) return false;
    // The first match settles the result: if that action is disabled, the answer is false and
    // later actions with the same key are not tried.
    for (std::size_t i = 0; i < FActions.size(); ++i)
        if (auto* a = dynamic_cast<TCustomAction*>(FActions[i]);
            a && ShortCutMatches(a->ShortCut(), a->SecondaryShortCuts(), ShortCut))
            return a->Execute();
    return false;
}

void TActionList::UpdateActions() {
    // Goes by index and rereads the size, since a handler may change the list. If the handler at
    // index 2 removes the action at 0, the one at 3 moves to 2 and waits for the next pass.
    for (std::size_t i = 0; i < FActions.size(); ++i)
        FActions[i]->Update();
}

// Reports only actions owned by Root; others in the list are passed over.
void TActionList::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    for (TContainedAction* a : FActions)
        if (a->Owner() == Root) Proc(a);
}

// ---------------------------------------------------------------------------------------------
TActionLink::TActionLink(TComponent* Client, std::function<void(TBasicAction*)> OnChange)
    : FClient(Client), FOnChange(std::move(OnChange)) {}

TActionLink::~TActionLink() { SetAction(nullptr); }

// Does not call FOnChange, so whoever links a client must copy the action's present state itself.
void TActionLink::SetAction(TBasicAction* Value) {
    if (Value == FAction) return;
    if (FAction) FAction->UnRegisterChanges(this);
    FAction = Value;
    if (FAction) {
        FAction->RegisterChanges(this);
        FAction->FreeNotification(FClient);
    }
}

bool TActionLink::Execute(TComponent* Sender) {
    if (!FAction) return false;
    // Sender can be read through ActionComponent() only while the action runs.
    FAction->SetActionComponent(Sender);
    const bool done = FAction->Execute();
    // FAction is tested again because the handler may have cleared the link.
    if (FAction) FAction->SetActionComponent(nullptr);
    return done;
}
