#pragma once
// A list of strings that tells of its changes, as a component's list property is one.

#include "platform/TypInfo.h"

class TStrings : public TPersistent {
    DECLARE_CLASSINFO
public:
    int Count() const { return int(FItems.size()); }
    const QString& Strings(int Index) const { return FItems.at(Index); }
    void SetStrings(int Index, const QString& Value);
    int Add(const QString& Value);
    void Delete(int Index);
    void Clear();
    // Every line, as a form description holds them.
    const QStringList& List() const { return FItems; }
    void SetList(const QStringList& Value);
    // The lines joined with CR LF after each; SetText cuts at CR LF, LF or CR.
    QString Text() const;
    void SetText(const QString& Value);
    // Copies another list's lines: one change, one OnChange.
    void Assign(const TPersistent* Source) override;
    // Changes between BeginUpdate and EndUpdate tell of themselves once, at the end.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    TNotifyEvent OnChange;

private:
    void Changed();
    QStringList FItems;
    int FUpdateCount = 0;
    bool FChangedInUpdate = false;
};

using TStringList = TStrings;
