#include "platform/StringList.h"

const TClassInfo& TStrings::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TStrings>("TStrings", &TPersistent::StaticClassInfo())
            .Prop<QStringList>("Strings", &TStrings::List, &TStrings::SetList, QStringList())
            .Build();
    return info;
}

void TStrings::Changed() {
    if (FUpdateCount > 0) {
        FChangedInUpdate = true;
        return;
    }
    if (OnChange) OnChange(this);
}

void TStrings::EndUpdate() {
    if (FUpdateCount == 0 || --FUpdateCount > 0 || !FChangedInUpdate) return;
    FChangedInUpdate = false;
    Changed();
}

void TStrings::SetStrings(int Index, const QString& Value) {
    if (Index < 0 || Index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    FItems[Index] = Value;
    Changed();
}

int TStrings::Add(const QString& Value) {
    FItems << Value;
    Changed();
    return Count() - 1;
}

void TStrings::Delete(int Index) {
    if (Index < 0 || Index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    FItems.removeAt(Index);
    Changed();
}

void TStrings::Clear() {
    if (FItems.isEmpty()) return;
    FItems.clear();
    Changed();
}

void TStrings::SetList(const QStringList& Value) {
    FItems = Value;
    Changed();
}

QString TStrings::Text() const {
    QString text;
    for (const QString& line : FItems)
        text += line + QStringLiteral("\r\n");
    return text;
}

void TStrings::SetText(const QString& Value) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < Value.size(); ++i) {
        if (Value[i] != u'\r' && Value[i] != u'\n') continue;
        lines << Value.mid(start, i - start);
        if (Value[i] == u'\r' && i + 1 < Value.size() && Value[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < Value.size()) lines << Value.mid(start);
    SetList(lines);
}

void TStrings::Assign(const TPersistent* Source) {
    if (auto* s = dynamic_cast<const TStrings*>(Source)) {
        if (s != this) SetList(s->FItems);
        return;
    }
    TPersistent::Assign(Source);
}
