/*
 * Gives components their ownership tree and an orderly end, and collections their items. EndLife
 * marks and stops the whole tree, runs BeforeDestruction, tells those that asked to hear, frees
 * the children and then informs the owner. The destroying operator delete calls it before any
 * destructor, so virtual calls still reach the derived class. Copying starts at Assign and falls
 * back on the source's AssignTo, which raises unless overridden. Items and collections point at
 * each other, and whichever code removes an item undoes both links.
 */
#include "platform/Classes.h"
#include "platform/Guard.h"
#include "platform/Thread.h"
#include "platform/TypInfo.h"

#include <algorithm>

QString TObject::ClassName() const { return ClassInfo().Name; }

const TClassInfo& TObject::StaticClassInfo() {
    // Built on first call; descendants pass their parent's info by calling its function, so a
    // parent is ready before its child whatever order the files are initialised in.
    static const TClassInfo info = TClassBuilder<TObject>("TObject", nullptr).Build();
    return info;
}

// ---------------------------------------------------------------------------------------------
void TPersistent::Assign(const TPersistent* Source) {
    if (Source) {
        // The second chance for a pair of classes: the source may know how to write itself into
        // this object. An AssignTo that cannot must go to the inherited one, which raises; calling
        // Assign on Dest again could loop for ever.
        Source->AssignTo(this);
        return;
    }
    throw EConvertError(QStringLiteral("Cannot assign a nil to a %1").arg(ClassName()));
}

void TPersistent::AssignTo(TPersistent* Dest) const {
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(ClassName(), Dest->ClassName()));
}

const TClassInfo& TPersistent::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TPersistent>("TPersistent", &TObject::StaticClassInfo()).Build();
    return info;
}

// ---------------------------------------------------------------------------------------------
TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

// Out of line, as the destroying delete is: the compiler sees a pair from one class.
void* TComponent::operator new(std::size_t Size) { return ::operator new(Size); }
void TComponent::operator delete(void* Block) { ::operator delete(Block); }

void TComponent::operator delete(TComponent* Component, std::destroying_delete_t) {
    // Taken while the object is whole: the cast gives the start of the complete object, which the
    // TComponent part need not share, and it no longer works once the destructor has run.
    void* block = dynamic_cast<void*>(Component);
    Component->EndLife();
    Component->~TComponent();
    ::operator delete(block);
}

TComponent::~TComponent() {
    // Does the work for a component that ends without delete, such as a local variable; after
    // delete it returns at once. By now the derived parts are gone, so a class that needs them
    // calls EndLife in its own destructor, as TApplication does.
    EndLife();
    if (FOwner) FOwner->Unlink(this);
}

void TComponent::EndLife() noexcept {
    if (FLifeEnded) return;
    FLifeEnded = true;
    Destroying();
    Guarded(this, [this] { BeforeDestruction(); });
    // Whoever asked to hear of our end forgets us now.
    const auto notifies = std::move(FFreeNotifies);
    // The list was moved out first, so a listener that calls RemoveFreeNotification during the
    // walk changes the emptied member and not the list being walked.
    for (TComponent* c : notifies) {
        c->RemoveNotification(this);
        Guarded(c, [&] { c->Notification(this, opRemove); });
    }
    Guarded(this, [this] { DestroyComponents(); });
    // A call queued for this component has nothing left to run on.
    TThread::RemoveQueuedEvents(this);
    if (FOwner) FOwner->NotifyRemoval(this);
}

void TComponent::Destroying() {
    if (ComponentState().Contains(csDestroying)) return;
    // The whole tree is marked before any part of it stops, so that whatever a stopping worker
    // still delivers finds every part of it going.
    std::function<void(TComponent*)> mark = [&mark](TComponent* c) {
        // State is set before going down, so a component reached twice is handled once.
        if (c->ComponentState().Contains(csDestroying)) return;
        c->IncludeState(csDestroying);
        c->ForEachFreedWith(mark);
    };
    std::function<void(TComponent*)> stop = [&stop](TComponent* c) {
        // Stopping needs a flag of its own, as csDestroying is already set on the tree by the time
        // this pass starts.
        if (c->FWorkStopped) return;
        c->FWorkStopped = true;
        Guarded(c, [c] { c->StopWork(); });
        c->ForEachFreedWith(stop);
    };
    mark(this);
    stop(this);
}

void TComponent::ForEachFreedWith(const TGetChildProc& Proc) const {
    for (TComponent* c : FComponents)
        Proc(c);
}

void TComponent::DestroyComponents() { FreeLastToFirst(FComponents); }

void TComponent::SetName(const QString& NewName) {
    if (NewName == FName) return;
    if (FOwner && !NewName.isEmpty()) {
        TComponent* other = FOwner->FindComponent(NewName);
        // Names compare without case, so changing "Edit1" to "edit1" finds the component itself,
        // which is allowed.
        if (other && other != this)
            throw EComponentError(QStringLiteral("A component named %1 already exists").arg(NewName));
    }
    FName = NewName;
}

TComponent* TComponent::FindComponent(const QString& AName) const {
    // Unnamed components may be many, so an empty name finds none of them.
    if (AName.isEmpty()) return nullptr;
    // Case folding maps each unit to one unit, so names of other lengths never match: that test
    // spares most comparisons when a form of many components names each new one.
    for (TComponent* c : FComponents)
        if (c->FName.size() == AName.size() && c->FName.compare(AName, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
    AComponent->FOwner = this;
    FComponents.push_back(AComponent);
    // What a designer owns is being designed too; a component made for a form in the designer
    // knows it from its constructor on.
    if (ComponentState().Contains(csDesigning)) AComponent->SetDesigning(true);
    // When called from the constructor, the derived parts do not exist yet: a handler of opInsert
    // can see no more than a TComponent.
    Notification(AComponent, opInsert);
}

// Takes the component out without freeing it; it lives on with no owner to free it. The others are
// told while it is still in the list.
void TComponent::RemoveComponent(TComponent* AComponent) {
    if (std::find(FComponents.begin(), FComponents.end(), AComponent) == FComponents.end()) return;
    NotifyRemoval(AComponent);
    Unlink(AComponent);
}

void TComponent::NotifyRemoval(TComponent* AComponent) {
    // Every other component and the owner hear that the component goes, so that references to it
    // are cleared; an owner that goes too frees them all and has nothing to clear.
    if (!ComponentState().Contains(csDestroying)) {
        // Walked by index, with the size read anew each time, since a handler may change the list
        // and so invalidate an iterator.
        for (std::size_t i = 0; i < FComponents.size(); ++i)
            if (FComponents[i] != AComponent)
                Guarded(FComponents[i], [&] { FComponents[i]->Notification(AComponent, opRemove); });
    }
    Guarded(this, [&] { Notification(AComponent, opRemove); });
}

void TComponent::Unlink(TComponent* AComponent) {
    auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
    if (it == FComponents.end()) return;
    FComponents.erase(it);
    AComponent->FOwner = nullptr;
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
        FFreeNotifies.push_back(AComponent);
        // Makes the link mutual, so whichever ends first can be forgotten by the other. Adding
        // before calling ends the recursion: A lists B, B lists A, then A finds B listed and
        // stops.
        AComponent->FreeNotification(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    RemoveNotification(AComponent);
    AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent) {
    FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent),
                        FFreeNotifies.end());
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {}

void TComponent::GetChildren(const TGetChildProc& Proc, TComponent* Root) {}

void TComponent::Loaded() { ExcludeState(csLoading); }

void TComponent::SetLoading(bool Value) { Value ? IncludeState(csLoading) : ExcludeState(csLoading); }
void TComponent::SetReading(bool Value) { Value ? IncludeState(csReading) : ExcludeState(csReading); }
void TComponent::SetDesigning(bool Value) { Value ? IncludeState(csDesigning) : ExcludeState(csDesigning); }

const TClassInfo& TComponent::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TComponent>("TComponent", &TPersistent::StaticClassInfo())
            .Prop<QString>("Name", &TComponent::Name, &TComponent::SetName, QString())
            .Prop<int>("Tag", &TComponent::Tag, &TComponent::SetTag, TDefault::Tag)
            .Build();
    return info;
}

// ---------------------------------------------------------------------------------------------
TCollectionItem::TCollectionItem(TCollection* Collection) : FCollection(Collection) {}

TCollectionItem::~TCollectionItem() {
    // Still set when the item is deleted directly, which then takes itself off the list; Delete
    // clears it first.
    if (FCollection) {
        auto& items = FCollection->FItems;
        items.erase(std::remove(items.begin(), items.end(), this), items.end());
        FCollection->Changed();
    }
}

void TCollectionItem::Changed() {
    if (FCollection) FCollection->Changed();
}

const TClassInfo& TCollectionItem::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TCollectionItem>("TCollectionItem", &TPersistent::StaticClassInfo()).Build();
    return info;
}

TCollection::TCollection(TPersistent* Owner, const TClassInfo& ItemClass, TItemFactory Factory)
    : FOwner(Owner), FItemClass(ItemClass), FFactory(std::move(Factory)) {}

TCollection::~TCollection() {
    // Cleared first, since Clear reports every deletion and the owner may be half destroyed by
    // now.
    OnUpdate = nullptr;
    Clear();
}

TCollectionItem* TCollection::Add() {
    TCollectionItem* item = FFactory(this);
    // The base constructor only records the collection; the item enters the list here.
    FItems.push_back(item);
    Changed();
    return item;
}

void TCollection::Clear() {
    // Last to first, so no item has to move up. Each Delete reports a change: clearing three items
    // calls OnUpdate three times.
    while (!FItems.empty())
        Delete(Count() - 1);
}

void TCollection::Delete(int Index) {
    TCollectionItem* item = FItems.at(Index);
    FItems.erase(FItems.begin() + Index);
    // Without this the item's destructor would search the list again and report the change a
    // second time.
    item->FCollection = nullptr;
    delete item;
    Changed();
}

void TCollection::Changed() {
    if (OnUpdate) OnUpdate();
}
