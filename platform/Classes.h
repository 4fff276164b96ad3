#pragma once
// The class library's foundation: objects with message dispatch, comparable method references,
// persistent objects, components with owners, collections and the exception classes.

#include "platform/Messages.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <vector>

struct TClassInfo;

// ---------------------------------------------------------------------------------------------
// Sets of enumeration values, as the class library's `set of`.
template <class E> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items) {
        for (E e : items)
            Include(e);
    }
    static constexpr TSet FromBits(std::uint64_t bits) {
        TSet s;
        s.FBits = bits;
        return s;
    }
    constexpr bool Contains(E e) const { return FBits & Bit(e); }
    constexpr TSet& Include(E e) {
        FBits |= Bit(e);
        return *this;
    }
    constexpr TSet& Exclude(E e) {
        FBits &= ~Bit(e);
        return *this;
    }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr std::uint64_t Bits() const { return FBits; }
    constexpr TSet operator+(TSet o) const { return FromBits(FBits | o.FBits); }
    constexpr TSet operator-(TSet o) const { return FromBits(FBits & ~o.FBits); }
    constexpr TSet operator*(TSet o) const { return FromBits(FBits & o.FBits); }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr std::uint64_t Bit(E e) { return std::uint64_t(1) << static_cast<int>(e); }
    std::uint64_t FBits = 0;
};

// Every class the reader can name declares its type information with this.
#define DECLARE_CLASSINFO                                                                                    \
public:                                                                                                      \
    static const TClassInfo& StaticClassInfo();                                                              \
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

// A form's published members, named once. Its header keeps two lists: the fields, one
// F(Type, Name) each, set by the form-description reader to the component of that name; and the
// methods, one M(Name, Parameters...) each, that the description binds to events by name.
// PUBLISHED_MEMBERS(Fields, Methods) inside the class declares every member of both lists, and
// the class builder's Published() registers each under its own name, so a name in the table
// cannot drift from its member and a new member is one line in a list.
#define PUBLISHED_FIELD_DECLARATION(Type, Name) Type* Name = nullptr;
#define PUBLISHED_METHOD_DECLARATION(Name, ...) void Name(__VA_ARGS__);
#define PUBLISHED_FIELD_ENTRY(Type, Name) .Field(#Name, &Self::Name)
#define PUBLISHED_METHOD_ENTRY(Name, ...) .Method(#Name, &Self::Name)
#define PUBLISHED_MEMBERS(FIELDS, METHODS)                                                                   \
    FIELDS(PUBLISHED_FIELD_DECLARATION)                                                                      \
    METHODS(PUBLISHED_METHOD_DECLARATION)                                                                    \
    template <class Builder> static void PublishMembers(Builder& Into) {                                     \
        using Self = typename Builder::Class;                                                                \
        Into FIELDS(PUBLISHED_FIELD_ENTRY) METHODS(PUBLISHED_METHOD_ENTRY);                                  \
    }

// ---------------------------------------------------------------------------------------------
class TObject {
public:
    virtual ~TObject() = default;
    // Finds the handler for Message.Msg in this class's message map, then in its ancestors';
    // with none, DefaultHandler runs.
    virtual void Dispatch(TMessage& Message) { DefaultHandler(Message); }
    virtual void DefaultHandler(TMessage&) {}
    static const TClassInfo& StaticClassInfo();
    virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }
    QString ClassName() const;
};

// A message map is a small table from message number to handler; a class without one
// inherits its ancestor's. Use inside the class body and in the .cpp file:
//   DECLARE_MESSAGE_MAP
//   BEGIN_MESSAGE_MAP(TMyControl, TWinControl)
//     MESSAGE_HANDLER(CM_MOUSEENTER, CMMouseEnter)
//   END_MESSAGE_MAP
#define DECLARE_MESSAGE_MAP                                                                                  \
public:                                                                                                      \
    void Dispatch(TMessage& Message) override;

#define BEGIN_MESSAGE_MAP(Class, Base)                                                                       \
    void Class::Dispatch(TMessage& Message) {                                                                \
        using MessageMapBase = Base;                                                                         \
        switch (Message.Msg) {
#define MESSAGE_HANDLER(Number, Handler)                                                                     \
    case Number:                                                                                             \
        Handler(Message);                                                                                    \
        return;
#define END_MESSAGE_MAP                                                                                      \
    default: MessageMapBase::Dispatch(Message);                                                              \
        }                                                                                                    \
        }

// ---------------------------------------------------------------------------------------------
// A method reference: an (object, member function) pair, comparable, so that hooks can be
// chained and unhooked by value the way the components expect.
template <class... Args> struct TMethod {
    using Code = void (TObject::*)(Args...);
    TObject* Data = nullptr;
    Code Func = nullptr;

    TMethod() = default;
    TMethod(std::nullptr_t) {}
    template <class T>
    TMethod(T* object, void (T::*func)(Args...)) : Data(object), Func(static_cast<Code>(func)) {}
    TMethod(TObject* object, Code func) : Data(object), Func(func) {}

    explicit operator bool() const { return Func != nullptr && Data != nullptr; }
    void operator()(Args... args) const { (Data->*Func)(std::forward<Args>(args)...); }
    bool operator==(const TMethod& o) const { return Data == o.Data && Func == o.Func; }
};

using TNotifyEvent = TMethod<TObject*>;
using TWndMethod = TMethod<TMessage&>;

// ---------------------------------------------------------------------------------------------
class Exception : public std::exception {
public:
    explicit Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}
    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

#define SCRIBORA_EXCEPTION(Name, Base)                                                                       \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
    };
SCRIBORA_EXCEPTION(EStreamError, Exception)
SCRIBORA_EXCEPTION(EFOpenError, EStreamError)
SCRIBORA_EXCEPTION(EFCreateError, EStreamError)
// A file that is there but cannot be opened for reading (no read access, not a regular file),
// told apart from one that is missing; Reason is the system's words for it.
class EFNotReadable : public EFOpenError {
public:
    EFNotReadable(QString message, QString reason)
        : EFOpenError(std::move(message)), FReason(std::move(reason)) {}
    const QString& Reason() const { return FReason; }

private:
    QString FReason;
};
SCRIBORA_EXCEPTION(EReadError, EStreamError)
SCRIBORA_EXCEPTION(EInvalidOperation, Exception)
// A text larger than a memo holds: the one kind the too-large road answers (an operation the
// memo refuses, as the class library has it).
SCRIBORA_EXCEPTION(ETextTooLarge, EInvalidOperation)
// The memory to make or hold something could not be had. Said as what it is; never taken for a
// text too large, which a smaller machine would not make it.
SCRIBORA_EXCEPTION(EOutOfMemory, Exception)
SCRIBORA_EXCEPTION(EComponentError, Exception)
SCRIBORA_EXCEPTION(EListError, Exception)
SCRIBORA_EXCEPTION(EConvertError, Exception)
SCRIBORA_EXCEPTION(EMenuError, Exception)

// ---------------------------------------------------------------------------------------------
class TPersistent : public TObject {
public:
    // Copies Source's state; a class that cannot copy from Source raises EConvertError.
    virtual void Assign(const TPersistent* Source);
    DECLARE_CLASSINFO

protected:
    virtual void AssignTo(TPersistent* Dest) const;
};

// ---------------------------------------------------------------------------------------------
enum class TComponentStateItem { csLoading, csReading, csWriting, csDestroying, csDesigning, csUpdating };
using TComponentState = TSet<TComponentStateItem>;
using enum TComponentStateItem;

enum class TOperation { opInsert, opRemove };
using enum TOperation;

class TComponent;
using TGetChildProc = std::function<void(TComponent*)>;

// A component's end, whatever its class, in one order (platform/README.md, "Lifetime"):
//   1. the destroying state: csDestroying on the component, on everything it owns and on every
//      control inside it, then StopWork on each of them, before anything is freed;
//   2. BeforeDestruction, the most derived class's last look at a whole object;
//   3. whoever asked (FreeNotification) hears Notification(opRemove);
//   4. DestroyComponents: what it owns is freed, last to first (a windowed control's controls
//      first), each the same way, while this component's overrides still run;
//   5. its owner and the owner's other components hear Notification(opRemove);
//   6. the destructors, most derived first: each frees what its class alone holds.
// delete (by an owner, a std::unique_ptr or directly) runs steps 1 to 5 before any destructor.
// An object of automatic storage is never deleted: its base destructors run the same steps, once
// its own class's parts have gone.
class TComponent : public TPersistent {
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault {
        static constexpr int Tag = 0;
    };

    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    static void operator delete(TComponent* Component, std::destroying_delete_t);
    static void* operator new(std::size_t Size);
    // For a constructor that raised: the memory goes, nothing was made to be destroyed.
    static void operator delete(void* Block);

    TComponent* Owner() const { return FOwner; }
    const QString& Name() const { return FName; }
    virtual void SetName(const QString& NewName);
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }
    // Readable on any thread: a worker may ask whether what it would touch is going.
    TComponentState ComponentState() const { return TComponentState::FromBits(FComponentState.load()); }

    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int Index) const { return FComponents.at(Index); }
    TComponent* FindComponent(const QString& AName) const;

    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    // The reader's hooks: a component with a parent (a control) is placed under it; the
    // writer asks GetChildren which components to write inside this one.
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent*) {}
    virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);

    // Called by the reader on every component it made, after all properties of the whole
    // description are read and all references resolved.
    virtual void Loaded();
    void SetLoading(bool Value);
    void SetReading(bool Value);
    void SetDesigning(bool Value);

    DECLARE_CLASSINFO

protected:
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    // Step 1, which the base runs: marks the component and everything freed with it as being
    // destroyed, then has each stop its work. Once only.
    void Destroying();
    // What works on its own (a worker thread, a timer) stops here and waits for what is under
    // way, so that it cannot touch a component of the tree once anything is freed.
    virtual void StopWork() {}
    virtual void BeforeDestruction() {}
    virtual void DestroyComponents();
    // Frees the components of List last to first; each takes itself off the list as it goes.
    template <class T> static void FreeLastToFirst(std::vector<T*>& List) {
        while (!List.empty()) {
            T* c = List.back();
            delete c;
            if (!List.empty() && List.back() == c) List.pop_back();
        }
    }
    // Calls Proc on each component freed with this one: what it owns (and, for a windowed
    // control, the controls inside it).
    virtual void ForEachFreedWith(const TGetChildProc& Proc) const;
    // Steps 1 to 5, once; delete runs them first. A destructor of the layer whose class
    // overrides a step calls it first, for an object of automatic storage.
    void EndLife() noexcept;

private:
    void RemoveNotification(TComponent* AComponent);
    // Tells the owner's components and the owner that AComponent goes; it stays listed until its
    // destructor unlinks it.
    void NotifyRemoval(TComponent* AComponent);
    void Unlink(TComponent* AComponent);
    void IncludeState(TComponentStateItem Item) { FComponentState.fetch_or(Bit(Item)); }
    void ExcludeState(TComponentStateItem Item) { FComponentState.fetch_and(~Bit(Item)); }
    static std::uint64_t Bit(TComponentStateItem Item) { return TComponentState{Item}.Bits(); }

    TComponent* FOwner = nullptr;
    QString FName;
    int FTag = TDefault::Tag;
    std::atomic<std::uint64_t> FComponentState{0};
    bool FLifeEnded = false;
    bool FWorkStopped = false;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
};

// ---------------------------------------------------------------------------------------------
// A list of items owned by a persistent object (the cool bar's bands).
class TCollection;

class TCollectionItem : public TPersistent {
public:
    explicit TCollectionItem(TCollection* Collection);
    ~TCollectionItem() override;
    TCollection* Collection() const { return FCollection; }
    DECLARE_CLASSINFO

protected:
    void Changed();

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
};

class TCollection : public TPersistent {
public:
    using TItemFactory = std::function<TCollectionItem*(TCollection*)>;
    TCollection(TPersistent* Owner, const TClassInfo& ItemClass, TItemFactory Factory);
    ~TCollection() override;

    TCollectionItem* Add();
    void Clear();
    void Delete(int Index);
    int Count() const { return int(FItems.size()); }
    TCollectionItem* Items(int Index) const { return FItems.at(Index); }
    TPersistent* GetOwner() const { return FOwner; }
    const TClassInfo& ItemClass() const { return FItemClass; }
    // Called whenever an item is added, removed or changed.
    std::function<void()> OnUpdate;

private:
    friend class TCollectionItem;
    void Changed();
    TPersistent* FOwner;
    const TClassInfo& FItemClass;
    TItemFactory FFactory;
    std::vector<TCollectionItem*> FItems;
};
