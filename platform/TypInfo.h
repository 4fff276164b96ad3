#pragma once
// Run-time type information: classes registered by name, their published properties with
// stored defaults, and the published fields and methods of forms. The form-description reader
// and writer work only through this.

#include "platform/Classes.h"

#include <any>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeindex>

// A value as the form description spells it.
struct TValueNode;
struct TItemNode;
struct TPropAssignment {
    QString Path; // "Left", "Font.Height"
    std::shared_ptr<TValueNode> Value;
    int Line = 0;
};
struct TItemNode {
    std::vector<TPropAssignment> Props;
    int Line = 0;
};
enum class TValueKind { vaInt, vaFloat, vaString, vaIdent, vaSet, vaCollection, vaList, vaBinary };
struct TValueNode {
    TValueKind Kind = TValueKind::vaInt;
    qint64 Int = 0;
    double Float = 0;
    QString Str;                  // string, or identifier
    QStringList Set;              // set members, or list items (strings)
    std::vector<TItemNode> Items; // collection items
    QByteArray Bytes;             // a binary block: { hex digits }
    int Line = 0;
};

// What a property reader may ask of the reader driving it.
class TReaderContext {
public:
    virtual ~TReaderContext() = default;
    virtual TComponent* Root() const = 0;
    // References are resolved once the whole description is read.
    virtual void AddFixup(int Line, const QString& ComponentName, std::function<void(TComponent*)> Apply) = 0;
    // Not virtual itself: a compiler that does not carry [[noreturn]] through a virtual call
    // would otherwise warn after every Error in a function that returns a value.
    [[noreturn]] void Error(int Line, const QString& Message) {
        RaiseError(Line, Message);
        std::abort(); // RaiseError always throws
    }

protected:
    virtual void RaiseError(int Line, const QString& Message) = 0; // throws the read error
};

class TWriterContext {
public:
    virtual ~TWriterContext() = default;
    virtual TComponent* Root() const = 0;
};

struct TPropInfo {
    QString Name;
    std::function<void(TPersistent*, const TValueNode&, TReaderContext&)> Read;
    // The value to write, or nothing when it equals the stored default.
    std::function<std::optional<TValueNode>(const TPersistent*, TWriterContext&)> Write;
    // For a property that holds an object of its own (Font, Bands): that object.
    std::function<TPersistent*(TPersistent*)> Object;
    bool IsCollection = false;
};

struct TClassInfo {
    QString Name;
    const TClassInfo* Parent = nullptr;
    std::function<TComponent*(TComponent* Owner)> Create; // empty for abstract classes
    std::vector<TPropInfo> Props;
    std::map<QString, std::function<bool(TObject* Root, TComponent*)>> Fields;
    std::map<QString, std::any> Methods; // name -> TMethod<...>::Code

    const TPropInfo* FindProp(const QString& PropName) const;
    bool InheritsFrom(const QString& ClassName) const;
    const std::any* FindMethod(const QString& MethodName) const;
    // The published name of a method, for the writer; empty when none.
    template <class M> QString MethodName(typename M::Code Code) const {
        for (const TClassInfo* c = this; c; c = c->Parent)
            for (const auto& [name, code] : c->Methods)
                if (auto p = std::any_cast<typename M::Code>(&code); p && *p == Code) return name;
        return {};
    }
    bool AssignField(TObject* Root, const QString& FieldName, TComponent* Value) const;
};

// The registry of classes the reader may create.
void RegisterClass(const TClassInfo& Info);
const TClassInfo* FindClass(const QString& ClassName);

// ---------------------------------------------------------------------------------------------
// Enumerations the descriptions spell by name.
template <class E> struct TEnumInfo; // specialise with: static constexpr std::array Names = {...};

#define DECLARE_ENUM_NAMES(E, ...)                                                                           \
    template <> struct TEnumInfo<E> {                                                                        \
        static constexpr std::array<std::string_view, std::size({__VA_ARGS__})> Names = {__VA_ARGS__};       \
    };

template <class E> std::optional<E> EnumFromName(const QString& Name) {
    const auto& names = TEnumInfo<E>::Names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (Name.compare(QLatin1String(names[i].data(), qsizetype(names[i].size())), Qt::CaseInsensitive) ==
            0)
            return static_cast<E>(i);
    return std::nullopt;
}
template <class E> QString EnumName(E Value) {
    const auto& n = TEnumInfo<E>::Names[std::size_t(Value)];
    return QString::fromLatin1(n.data(), qsizetype(n.size()));
}

// ---------------------------------------------------------------------------------------------
// How each property type is read from and written to a value node.
template <class V, class = void> struct TPropType;

template <> struct TPropType<int> {
    static int Read(const TValueNode& v, TReaderContext& r);
    static TValueNode Write(int v);
};
template <> struct TPropType<bool> {
    static bool Read(const TValueNode& v, TReaderContext& r);
    static TValueNode Write(bool v);
};
template <> struct TPropType<QString> {
    static QString Read(const TValueNode& v, TReaderContext& r);
    static TValueNode Write(const QString& v);
};
template <> struct TPropType<QByteArray> {
    static QByteArray Read(const TValueNode& v, TReaderContext& r);
    static TValueNode Write(const QByteArray& v);
};
template <> struct TPropType<QStringList> {
    static QStringList Read(const TValueNode& v, TReaderContext& r);
    static TValueNode Write(const QStringList& v);
};
template <class E> struct TPropType<E, std::enable_if_t<std::is_enum_v<E>>> {
    static E Read(const TValueNode& v, TReaderContext& r) {
        if (v.Kind == TValueKind::vaIdent)
            if (auto e = EnumFromName<E>(v.Str)) return *e;
        r.Error(v.Line, QStringLiteral("Invalid property value '%1'").arg(v.Str));
        return E{};
    }
    static TValueNode Write(E e) {
        TValueNode n;
        n.Kind = TValueKind::vaIdent;
        n.Str = EnumName(e);
        return n;
    }
};
template <class E> struct TPropType<TSet<E>> {
    static TSet<E> Read(const TValueNode& v, TReaderContext& r) {
        if (v.Kind != TValueKind::vaSet)
            r.Error(v.Line, QStringLiteral("Invalid property value: a set expected"));
        TSet<E> s;
        for (const QString& m : v.Set) {
            auto e = EnumFromName<E>(m);
            if (!e) r.Error(v.Line, QStringLiteral("Invalid property value '%1'").arg(m));
            s.Include(*e);
        }
        return s;
    }
    static TValueNode Write(TSet<E> s) {
        TValueNode n;
        n.Kind = TValueKind::vaSet;
        for (std::size_t i = 0; i < TEnumInfo<E>::Names.size(); ++i)
            if (s.Contains(E(i))) n.Set << EnumName(E(i));
        return n;
    }
};

// ---------------------------------------------------------------------------------------------
// Builds a class's type information; used once per class in its StaticClassInfo().
template <class C> class TClassBuilder {
public:
    using Class = C;
    TClassBuilder(const char* Name, const TClassInfo* Parent) {
        FInfo.Name = QString::fromLatin1(Name);
        FInfo.Parent = Parent;
    }
    TClassBuilder& Creatable() {
        if constexpr (std::is_constructible_v<C, TComponent*>)
            FInfo.Create = [](TComponent* Owner) -> TComponent* { return new C(Owner); };
        return *this;
    }
    // A plain property through its reader and writer.
    template <class V, class G, class S> TClassBuilder& Prop(const char* Name, G Get, S Set, V Default) {
        TPropInfo p;
        p.Name = QString::fromLatin1(Name);
        p.Read = [Set](TPersistent* o, const TValueNode& v, TReaderContext& r) {
            (static_cast<C*>(o)->*Set)(TPropType<V>::Read(v, r));
        };
        p.Write = [Get, Default](const TPersistent* o, TWriterContext&) -> std::optional<TValueNode> {
            V value = (static_cast<const C*>(o)->*Get)();
            if (value == Default) return std::nullopt;
            return TPropType<V>::Write(value);
        };
        FInfo.Props.push_back(std::move(p));
        return *this;
    }
    // A property that is always written (no stored default).
    template <class V, class G, class S> TClassBuilder& PropAlways(const char* Name, G Get, S Set) {
        TPropInfo p;
        p.Name = QString::fromLatin1(Name);
        p.Read = [Set](TPersistent* o, const TValueNode& v, TReaderContext& r) {
            (static_cast<C*>(o)->*Set)(TPropType<V>::Read(v, r));
        };
        p.Write = [Get](const TPersistent* o, TWriterContext&) -> std::optional<TValueNode> {
            return TPropType<V>::Write((static_cast<const C*>(o)->*Get)());
        };
        FInfo.Props.push_back(std::move(p));
        return *this;
    }
    // A property a description may set but that is never written, since it follows from others
    // that are (a form's inside from its outside).
    template <class V, class S> TClassBuilder& PropNotStored(const char* Name, S Set) {
        TPropInfo p;
        p.Name = QString::fromLatin1(Name);
        p.Read = [Set](TPersistent* o, const TValueNode& v, TReaderContext& r) {
            (static_cast<C*>(o)->*Set)(TPropType<V>::Read(v, r));
        };
        p.Write = [](const TPersistent*, TWriterContext&) -> std::optional<TValueNode> {
            return std::nullopt;
        };
        FInfo.Props.push_back(std::move(p));
        return *this;
    }
    // A reference to another component, by name, resolved after the whole description is read.
    template <class T> TClassBuilder& Ref(const char* Name, T* (C::*Get)() const, void (C::*Set)(T*)) {
        TPropInfo p;
        p.Name = QString::fromLatin1(Name);
        p.Read = [Set](TPersistent* o, const TValueNode& v, TReaderContext& r) {
            if (v.Kind != TValueKind::vaIdent)
                r.Error(v.Line, QStringLiteral("Invalid property value: a component name expected"));
            C* self = static_cast<C*>(o);
            r.AddFixup(v.Line, v.Str, [self, Set, &r, line = v.Line, name = v.Str](TComponent* target) {
                T* typed = dynamic_cast<T*>(target);
                if (!typed)
                    r.Error(line, QStringLiteral("'%1' is not of the type the property needs").arg(name));
                (self->*Set)(typed);
            });
        };
        p.Write = [Get](const TPersistent* o, TWriterContext&) -> std::optional<TValueNode> {
            T* value = (static_cast<const C*>(o)->*Get)();
            if (!value) return std::nullopt;
            TValueNode n;
            n.Kind = TValueKind::vaIdent;
            n.Str = value->Name();
            return n;
        };
        FInfo.Props.push_back(std::move(p));
        return *this;
    }
    // An event, bound by the name of a published method of the description's root.
    // The field may be one C inherits (a label publishes the control's OnMouseDown).
    template <class B, class... A> TClassBuilder& Event(const char* Name, TMethod<A...> B::*Field) {
        static_assert(std::is_base_of_v<B, C>);
        using M = TMethod<A...>;
        TPropInfo p;
        p.Name = QString::fromLatin1(Name);
        p.Read = [Field](TPersistent* o, const TValueNode& v, TReaderContext& r) {
            static_cast<C*>(o)->*Field = ReadMethod<M>(v, r);
        };
        p.Write = [Field](const TPersistent* o, TWriterContext& w) {
            return WriteMethod<M>(static_cast<const C*>(o)->*Field, w);
        };
        FInfo.Props.push_back(std::move(p));
        return *this;
    }
    // An event kept behind a reader and a writer rather than in a plain field (one that another
    // thread reads while the main thread may set it).
    template <class... A>
    TClassBuilder& Event(const char* Name, TMethod<A...> (C::*Get)() const, void (C::*Set)(TMethod<A...>)) {
        using M = TMethod<A...>;
        TPropInfo p;
        p.Name = QString::fromLatin1(Name);
        p.Read = [Set](TPersistent* o, const TValueNode& v, TReaderContext& r) {
            (static_cast<C*>(o)->*Set)(ReadMethod<M>(v, r));
        };
        p.Write = [Get](const TPersistent* o, TWriterContext& w) {
            return WriteMethod<M>((static_cast<const C*>(o)->*Get)(), w);
        };
        FInfo.Props.push_back(std::move(p));
        return *this;
    }
    // The property added last is written only while Stored says so (a colour taken from the
    // parent is not the control's own to store).
    template <class P> TClassBuilder& StoredIf(P Stored) {
        TPropInfo& p = FInfo.Props.back();
        p.Write = [Stored, write = p.Write](const TPersistent* o,
                                            TWriterContext& w) -> std::optional<TValueNode> {
            if (!(static_cast<const C*>(o)->*Stored)()) return std::nullopt;
            return write(o, w);
        };
        return *this;
    }
    // A property holding an object of its own, read and written through its sub-properties.
    template <class T> TClassBuilder& Object(const char* Name, T* (C::*Get)() const) {
        TPropInfo p;
        p.Name = QString::fromLatin1(Name);
        p.Object = [Get](TPersistent* o) -> TPersistent* { return (static_cast<C*>(o)->*Get)(); };
        p.IsCollection = std::is_base_of_v<TCollection, T>;
        FInfo.Props.push_back(std::move(p));
        return *this;
    }
    // A published field of a form, set by the reader to the component of the same name.
    template <class T> TClassBuilder& Field(const char* Name, T* C::*Member) {
        FInfo.Fields[QString::fromLatin1(Name)] = [Member](TObject* root, TComponent* c) {
            T* typed = dynamic_cast<T*>(c);
            if (!typed) return false;
            static_cast<C*>(root)->*Member = typed;
            return true;
        };
        return *this;
    }
    // A published method of a form, for binding events by name.
    template <class... A> TClassBuilder& Method(const char* Name, void (C::*Func)(A...)) {
        FInfo.Methods[QString::fromLatin1(Name)] = static_cast<typename TMethod<A...>::Code>(Func);
        return *this;
    }
    // Every field and method of the class's PUBLISHED_MEMBERS lists.
    TClassBuilder& Published() {
        C::PublishMembers(*this);
        return *this;
    }
    TClassInfo Build() { return std::move(FInfo); }

private:
    // An event's value in a description is the name of one of the root's published methods.
    template <class M> static M ReadMethod(const TValueNode& v, TReaderContext& r) {
        if (v.Kind != TValueKind::vaIdent)
            r.Error(v.Line, QStringLiteral("Invalid property value: a method name expected"));
        TComponent* root = r.Root();
        const std::any* code = root->ClassInfo().FindMethod(v.Str);
        if (!code) r.Error(v.Line, QStringLiteral("Method '%1' not found").arg(v.Str));
        auto typed = std::any_cast<typename M::Code>(code);
        if (!typed) r.Error(v.Line, QStringLiteral("Method '%1' has the wrong parameters").arg(v.Str));
        return M(root, *typed);
    }
    // Only a handler of the root's own, under a published name, can be written back.
    template <class M> static std::optional<TValueNode> WriteMethod(const M& m, TWriterContext& w) {
        if (!m || m.Data != w.Root()) return std::nullopt;
        TValueNode n;
        n.Kind = TValueKind::vaIdent;
        n.Str = w.Root()->ClassInfo().template MethodName<M>(m.Func);
        if (n.Str.isEmpty()) return std::nullopt;
        return n;
    }
    TClassInfo FInfo;
};
