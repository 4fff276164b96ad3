/*
 * Looks up published properties, methods, fields and classes by name, and converts int, bool,
 * string, string-list and byte-array values to and from value nodes. Member lookups start at the
 * class itself and climb the Parent chain, so the nearest declaration wins. Classes are found
 * through one shared registry, which must be filled by RegisterClass before FindClass can answer.
 * Each reader checks the node's Kind first and reports a mismatch through the context's Error,
 * which does not return.
 */
#include "platform/TypInfo.h"

#include <QHash>

const TPropInfo* TClassInfo::FindProp(const QString& PropName) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        for (const TPropInfo& p : c->Props)
            // Case folding maps each unit to one unit: names of other lengths never match.
            if (p.Name.size() == PropName.size() && p.Name.compare(PropName, Qt::CaseInsensitive) == 0)
                return &p;
    return nullptr;
}

bool TClassInfo::InheritsFrom(const QString& ClassName) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (c->Name.compare(ClassName, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Names in a description are identifiers, matched regardless of case like every other name.
template <class Map> static auto FindNamed(const Map& Names, const QString& Name) {
    // The exact spelling is tried first through the map's ordering; only a miss costs the scan,
    // where "okclick" still finds "OkClick". With no match the result is Names.end(), which
    // callers must test.
    auto it = Names.find(Name);
    if (it != Names.end()) return it;
    for (it = Names.begin(); it != Names.end(); ++it)
        if (it->first.compare(Name, Qt::CaseInsensitive) == 0) return it;
    return it;
}

const std::any* TClassInfo::FindMethod(const QString& MethodName) const {
    for (const TClassInfo* c = this; c; c = c->Parent) {
        auto it = FindNamed(c->Methods, MethodName);
        if (it != c->Methods.end()) return &it->second;
    }
    return nullptr;
}

// False means the nearest matching field refused the component because its type did not fit;
// parents are not tried after that.
bool TClassInfo::AssignField(TObject* Root, const QString& FieldName, TComponent* Value) const {
    for (const TClassInfo* c = this; c; c = c->Parent) {
        auto it = FindNamed(c->Fields, FieldName);
        if (it != c->Fields.end()) return it->second(Root, Value);
    }
    return true; // a component without a field of its own is fine
}

namespace {
// Built on first use, so classes can be registered even during static initialisation.
QHash<QString, const TClassInfo*>& Registry() {
    static QHash<QString, const TClassInfo*> registry;
    return registry;
}
} // namespace

// Only the address is kept, so Info must outlive the registry's use of it. A second class whose
// name differs only by case replaces the first.
void RegisterClass(const TClassInfo& Info) { Registry().insert(Info.Name.toLower(), &Info); }

const TClassInfo* FindClass(const QString& ClassName) {
    return Registry().value(ClassName.toLower(), nullptr);
}

// ---------------------------------------------------------------------------------------------
int TPropType<int>::Read(const TValueNode& v, TReaderContext& r) {
    if (v.Kind != TValueKind::vaInt)
        r.Error(v.Line, QStringLiteral("Invalid property value: an integer expected"));
    // Checked while the value is still 64 bits wide: 2147483648 is an error here instead of being
    // changed by the cast below.
    if (v.Int < INT32_MIN || v.Int > INT32_MAX) r.Error(v.Line, QStringLiteral("Integer value out of range"));
    return int(v.Int);
}
TValueNode TPropType<int>::Write(int value) {
    TValueNode n;
    n.Kind = TValueKind::vaInt;
    n.Int = value;
    return n;
}

bool TPropType<bool>::Read(const TValueNode& v, TReaderContext& r) {
    if (v.Kind == TValueKind::vaIdent) {
        if (v.Str.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (v.Str.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    }
    // Numbers end here too: a vaInt node holding 1 is not accepted as True.
    r.Error(v.Line, QStringLiteral("Invalid property value: True or False expected"));
}
TValueNode TPropType<bool>::Write(bool value) {
    TValueNode n;
    n.Kind = TValueKind::vaIdent;
    n.Str = value ? QStringLiteral("True") : QStringLiteral("False");
    return n;
}

QString TPropType<QString>::Read(const TValueNode& v, TReaderContext& r) {
    if (v.Kind != TValueKind::vaString)
        r.Error(v.Line, QStringLiteral("Invalid property value: a string expected"));
    return v.Str;
}
TValueNode TPropType<QString>::Write(const QString& value) {
    TValueNode n;
    n.Kind = TValueKind::vaString;
    n.Str = value;
    return n;
}

QStringList TPropType<QStringList>::Read(const TValueNode& v, TReaderContext& r) {
    if (v.Kind != TValueKind::vaList)
        r.Error(v.Line, QStringLiteral("Invalid property value: a list of strings expected"));
    return v.Set;
}
TValueNode TPropType<QStringList>::Write(const QStringList& value) {
    TValueNode n;
    // Items travel in Set, the member sets use too, so Kind alone tells a list from a set.
    n.Kind = TValueKind::vaList;
    n.Set = value;
    return n;
}

QByteArray TPropType<QByteArray>::Read(const TValueNode& v, TReaderContext& r) {
    if (v.Kind != TValueKind::vaBinary)
        r.Error(v.Line, QStringLiteral("Invalid property value: a binary block expected"));
    return v.Bytes;
}
TValueNode TPropType<QByteArray>::Write(const QByteArray& value) {
    TValueNode n;
    n.Kind = TValueKind::vaBinary;
    n.Bytes = value;
    return n;
}
