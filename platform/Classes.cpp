#include "platform/Classes.h"
#include "platform/TypInfo.h"

#include <algorithm>

QString TObject::ClassName() const { return ClassInfo().Name; }

const TClassInfo& TObject::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TObject>("TObject", nullptr).Build();
    return info;
}

// ---------------------------------------------------------------------------------------------
void TPersistent::Assign(const TPersistent* Source) {
    if (Source) {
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

TComponent::~TComponent() {
    Destroying();
    // Whoever asked to hear of our end forgets us now.
    auto notifies = std::move(FFreeNotifies);
    for (TComponent* c : notifies) {
        c->RemoveNotification(this);
        c->Notification(this, opRemove);
    }
    // Owned components go last to first, each removing itself from our list.
    while (!FComponents.empty()) {
        TComponent* c = FComponents.back();
        delete c;
        if (!FComponents.empty() && FComponents.back() == c) FComponents.pop_back();
    }
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Destroying() { FComponentState.Include(csDestroying); }

void TComponent::SetName(const QString& NewName) {
    if (NewName == FName) return;
    if (FOwner && !NewName.isEmpty()) {
        TComponent* other = FOwner->FindComponent(NewName);
        if (other && other != this)
            throw EComponentError(QStringLiteral("A component named %1 already exists").arg(NewName));
    }
    FName = NewName;
}

TComponent* TComponent::FindComponent(const QString& AName) const {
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
    if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
    if (it == FComponents.end()) return;
    FComponents.erase(it);
    AComponent->FOwner = nullptr;
    // Every sibling and the owner hear that the component is gone, so that references to it
    // are cleared.
    if (!FComponentState.Contains(csDestroying)) {
        for (std::size_t i = 0; i < FComponents.size(); ++i)
            FComponents[i]->Notification(AComponent, opRemove);
    }
    Notification(AComponent, opRemove);
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
        FFreeNotifies.push_back(AComponent);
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

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::SetLoading(bool Value) {
    Value ? FComponentState.Include(csLoading) : FComponentState.Exclude(csLoading);
}
void TComponent::SetReading(bool Value) {
    Value ? FComponentState.Include(csReading) : FComponentState.Exclude(csReading);
}
void TComponent::SetDesigning(bool Value) {
    Value ? FComponentState.Include(csDesigning) : FComponentState.Exclude(csDesigning);
}

const TClassInfo& TComponent::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TComponent>("TComponent", &TPersistent::StaticClassInfo())
            .Prop<QString>("Name", &TComponent::Name, &TComponent::SetName, QString())
            .Prop<int>("Tag", &TComponent::Tag, &TComponent::SetTag, 0)
            .Build();
    return info;
}

// ---------------------------------------------------------------------------------------------
TCollectionItem::TCollectionItem(TCollection* Collection) : FCollection(Collection) {}

TCollectionItem::~TCollectionItem() {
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
    OnUpdate = nullptr;
    Clear();
}

TCollectionItem* TCollection::Add() {
    TCollectionItem* item = FFactory(this);
    FItems.push_back(item);
    Changed();
    return item;
}

void TCollection::Clear() {
    while (!FItems.empty())
        Delete(Count() - 1);
}

void TCollection::Delete(int Index) {
    TCollectionItem* item = FItems.at(Index);
    FItems.erase(FItems.begin() + Index);
    item->FCollection = nullptr;
    delete item;
    Changed();
}

void TCollection::Changed() {
    if (OnUpdate) OnUpdate();
}
