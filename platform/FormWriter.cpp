/*
 * Turns a live component tree into form text by walking the class information of each object. For
 * each component the header line goes out first, then its properties, then its children one level
 * deeper, then `end`. Properties pass through an intermediate list: CollectProperties gathers name
 * and value pairs, flattening sub-objects and calling CollectItems for collections, and
 * WriteAssignment prints each pair by the kind of its value. The output gathers in a single
 * string, so the order of the calls is the order of the text.
 */
#include "platform/FormWriter.h"

#include "platform/Classes.h"
#include "platform/TypInfo.h"

#include <QSet>

#include <vector>

namespace {

// Printable ASCII goes in quotes; every other UTF-16 unit is written as #code, so that the text
// stays ASCII and reads back unit for unit.
QString QuoteString(const QString& Value) {
    // `quoted` tells whether a quote is open, so runs of printable text share one pair and a code
    // closes it first: a, line feed, b gives 'a'#10'b'. A quote inside the text is doubled, so
    // It's becomes 'It''s'.
    QString out;
    bool quoted = false;
    for (const QChar c : Value) {
        const char16_t u = c.unicode();
        if (u >= 32 && u < 127) {
            if (!quoted) out += u'\'';
            quoted = true;
            out += c;
            if (u == u'\'') out += c;
        } else {
            if (quoted) out += u'\'';
            quoted = false;
            out += u'#' + QString::number(u);
        }
    }
    // Closes a quote still open at the end; an empty string still needs '' to be a value at all.
    if (quoted || out.isEmpty()) out += quoted ? QStringLiteral("'") : QStringLiteral("''");
    return out;
}

// Seventeen significant digits are enough to restore a double exactly. A whole number gets a
// fraction so that it still looks like a float: 3 becomes 3.0, while 1e+20 stays as it is.
QString FloatText(double Value) {
    QString s = QString::number(Value, 'g', 17);
    if (!s.contains(u'.') && !s.contains(u'e')) s += QStringLiteral(".0");
    return s;
}

class TFormWriter final : public TWriterContext {
public:
    explicit TFormWriter(TComponent* Root) : FRoot(Root) {}
    TComponent* Root() const override { return FRoot; }
    // FOut is not cleared first, so one writer serves one call.
    QString Write() {
        WriteComponent(FRoot, 0);
        return FOut;
    }

private:
    void WriteComponent(TComponent* Component, int Depth);
    void CollectProperties(TPersistent* Object, const QString& Prefix, std::vector<TPropAssignment>& Out);
    TValueNode CollectItems(TCollection* Collection);
    void WriteAssignment(const TPropAssignment& Assignment, int Depth);
    // Each line ends in exactly one newline; the chop(1) calls in WriteAssignment rely on that to
    // put a closing bracket on the line before.
    void Line(int Depth, const QString& Text) { FOut += QString(Depth * 2, u' ') + Text + u'\n'; }

    TComponent* FRoot;
    QString FOut;
};

void TFormWriter::WriteComponent(TComponent* Component, int Depth) {
    const QString& name = Component->Name();
    Line(Depth, QStringLiteral("object ") + (name.isEmpty() ? QString() : name + QStringLiteral(": ")) +
                    Component->ClassName());
    std::vector<TPropAssignment> props;
    CollectProperties(Component, QString(), props);
    for (const TPropAssignment& a : props)
        WriteAssignment(a, Depth + 1);
    // FRoot is passed at every depth, not the component at hand: a form adds its parentless
    // components only when it is itself the root.
    Component->GetChildren([&](TComponent* Child) { WriteComponent(Child, Depth + 1); }, FRoot);
    Line(Depth, QStringLiteral("end"));
}

// Properties in declaration order, the ancestors' first; a property that a descendant publishes
// again (with another default) is written once, through the descendant's definition.
void TFormWriter::CollectProperties(TPersistent* Object, const QString& Prefix,
                                    std::vector<TPropAssignment>& Out) {
    // The component's name is the header's; writing it again would only repeat it.
    static const TPropInfo* const nameProp = TComponent::StaticClassInfo().FindProp(QStringLiteral("Name"));
    const TClassInfo& info = Object->ClassInfo();
    std::vector<const TClassInfo*> chain;
    // Inserting at the front turns the walk from class to parent into ancestors first.
    for (const TClassInfo* c = &info; c; c = c->Parent)
        chain.insert(chain.begin(), c);
    QSet<QString> seen;
    for (const TClassInfo* c : chain) {
        for (const TPropInfo& declared : c->Props) {
            const QString key = declared.Name.toLower();
            if (seen.contains(key)) continue;
            seen.insert(key);
            // The ancestor fixes the position, but the lookup starts at the object's own class and
            // so finds the descendant's definition.
            const TPropInfo* p = info.FindProp(declared.Name);
            // Compared by address, not by name: a sub-object's own property called Name is another
            // record and is still written.
            if (p == nameProp) continue;
            const QString path = Prefix + p->Name;
            if (p->Object) {
                TPersistent* sub = p->Object(Object);
                if (!sub) continue;
                if (!p->IsCollection) {
                    // The prefix grows with each level, so Size inside Font is listed as
                    // Font.Size.
                    CollectProperties(sub, path + u'.', Out);
                    continue;
                }
                auto* collection = dynamic_cast<TCollection*>(sub);
                if (!collection || collection->Count() == 0) continue;
                Out.push_back({path, std::make_shared<TValueNode>(CollectItems(collection)), 0});
                continue;
            }
            if (!p->Read || !p->Write) continue; // what cannot be read back is not written
            // An empty result means there is nothing to write for this property.
            if (std::optional<TValueNode> v = p->Write(Object, *this))
                Out.push_back({path, std::make_shared<TValueNode>(std::move(*v)), 0});
        }
    }
}

TValueNode TFormWriter::CollectItems(TCollection* Collection) {
    TValueNode v;
    v.Kind = TValueKind::vaCollection;
    for (int i = 0; i < Collection->Count(); ++i) {
        TItemNode item;
        // Paths start afresh in each item, as they are relative to it.
        CollectProperties(Collection->Items(i), QString(), item.Props);
        v.Items.push_back(std::move(item));
    }
    return v;
}

void TFormWriter::WriteAssignment(const TPropAssignment& Assignment, int Depth) {
    const TValueNode& v = *Assignment.Value;
    const QString head = Assignment.Path + QStringLiteral(" = ");
    switch (v.Kind) {
    case TValueKind::vaInt: Line(Depth, head + QString::number(v.Int)); break;
    case TValueKind::vaFloat: Line(Depth, head + FloatText(v.Float)); break;
    case TValueKind::vaString: Line(Depth, head + QuoteString(v.Str)); break;
    case TValueKind::vaIdent: Line(Depth, head + v.Str); break;
    case TValueKind::vaSet: Line(Depth, head + u'[' + v.Set.join(QStringLiteral(", ")) + u']'); break;
    case TValueKind::vaList:
        if (v.Set.isEmpty()) {
            Line(Depth, head + QStringLiteral("()"));
            break;
        }
        Line(Depth, head + u'(');
        for (qsizetype i = 0; i < v.Set.size(); ++i)
            Line(Depth + 1,
                 QuoteString(v.Set[i]) + (i + 1 == v.Set.size() ? QStringLiteral(")") : QString()));
        break;
    case TValueKind::vaBinary: {
        // As the picture data of form files: 32 bytes of hex to a line, the brace after the last.
        const QByteArray hex = v.Bytes.toHex().toUpper();
        Line(Depth, head + u'{');
        // Two digits a byte: 40 bytes give 80 digits, so a line of 64 and one of 16 with the
        // brace.
        for (qsizetype i = 0; i < hex.size(); i += 64)
            Line(Depth + 1, QString::fromLatin1(hex.mid(i, 64)) +
                                (i + 64 >= hex.size() ? QStringLiteral("}") : QString()));
        // With no bytes the loop wrote nothing, so the brace joins the opening line as {}.
        if (hex.isEmpty()) {
            FOut.chop(1);
            FOut += QStringLiteral("}\n");
        }
        break;
    }
    case TValueKind::vaCollection:
        Line(Depth, head + u'<');
        for (const TItemNode& item : v.Items) {
            Line(Depth + 1, QStringLiteral("item"));
            for (const TPropAssignment& a : item.Props)
                WriteAssignment(a, Depth + 2);
            Line(Depth + 1, QStringLiteral("end"));
        }
        FOut.chop(1); // the closing '>' follows the last item's end
        FOut += QStringLiteral(">\n");
        break;
    }
}

} // namespace

QString WriteComponentText(TComponent* Root) { return TFormWriter(Root).Write(); }
