#pragma once
// Search > Go to Line: a small dialog that asks for a line number between 1 and the document's
// line count, which it shows, and takes no other: OK stays disabled while the number is out of
// that range, so Enter moves nowhere.

#include "platform/Forms.h"

class TButton;
class TEdit;
class TLabel;

#define TGOTOLINEF_FIELDS(F)                                                                                 \
    F(TLabel, Prompt)                                                                                        \
    F(TEdit, LineEdit)                                                                                       \
    F(TButton, OkBtn)                                                                                        \
    F(TButton, CancelBtn)

#define TGOTOLINEF_HANDLERS(M)                                                                               \
    M(LineEditChange, TObject* Sender)                                                                       \
    M(FormKeyPress, TObject* Sender, char& Key)

class TGoToLineF : public TForm {
    DECLARE_CLASSINFO
public:
    explicit TGoToLineF(TComponent* AOwner);

    PUBLISHED_MEMBERS(TGOTOLINEF_FIELDS, TGOTOLINEF_HANDLERS)

    // The document's lines, and the line the number field starts with (selected, so that typing
    // replaces it).
    void SetLines(qsizetype Count, qsizetype Current);
    // The line chosen, from 1; 0 while the field holds no line of the document.
    qsizetype Line() const;
    // Centres the dialog over its owner's window.
    void PlaceOver(const TCustomForm& Owner);

private:
    qsizetype FCount = 1;
};
