// The Convert menu: the ten conversions on the selection or the whole text, and the repair of
// text that was read in the wrong encoding.
#include "app/Convert.h"
#include "app/Main.h"
#include "platform/CodePage.h"
#include "platform/CodePageRepair.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/Encodings.h"
#include "platform/StdCtrls.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <span>

namespace {

// One write-back of the working copy taken from the selection (length L at S) or, with none, from
// the whole text; neither form is undoable. A selection of the whole text goes back as the whole
// text: the same result, and on a large document a fraction of the cost of replacing the
// selection in place.
void WriteBack(TMemo& Memo, qsizetype S, qsizetype L, QByteArrayView Text) {
    if (L != 0 && !(S == 0 && L == Memo.GetTextLen()))
        Memo.SetSelText(Text);
    else
        Memo.SetTextBuf(Text);
}

} // namespace

// One handler serves the twenty items of the Convert menu and of ConvertMnu; the clicked item's
// Tag tells the conversion. The main menu's items keep the enabled state of the last UpdateMenus,
// so a click may come with no document open: then there is nothing to convert.
void TMainF::Convert(TObject* Sender) {
    auto* item = dynamic_cast<TComponent*>(Sender);
    TMemo* memo = ActiveMemo();
    if (!memo || !item || !IsConversionTag(item->Tag())) return;

    // The selection, to be restored at the end.
    const qsizetype S = memo->SelStart();
    const qsizetype L = memo->SelLength();

    // One working copy: the selected text, or the whole text when nothing is selected (the
    // whole-text buffer carries its own length, so no separate length query is needed).
    QByteArray text = L != 0 ? memo->SelText() : memo->GetTextBuf();

    // Converted in place; every conversion keeps the length in characters (a UTF-8 document's
    // characters may change their length in bytes).
    if (memo->TextIsUtf8())
        ConvertUtf8InPlace(item->Tag(), text, memo->Lines()->Encoding());
    else
        ConvertInPlace(item->Tag(), std::span<char>(text.data(), size_t(text.size())));

    WriteBack(*memo, S, L, text);

    // Marked modified even when nothing changed or the text is empty.
    memo->SetModified(true);

    // As the length is unchanged, the same characters are selected again, now converted.
    memo->SetSelStart(S);
    memo->SetSelLength(L);
}

namespace {

// The start of a text as a message shows it: from its first character that is no blank or line
// break, at most four lines and 160 characters, cut short with "…"; a tab shows as a blank and
// any other control character as U+FFFD.
QString PreviewOf(QByteArrayView Utf8) {
    constexpr qsizetype MaxCharacters = 160;
    constexpr int MaxLines = 4;
    qsizetype start = 0;
    while (start < Utf8.size() &&
           (Utf8[start] == ' ' || Utf8[start] == '\t' || Utf8[start] == '\r' || Utf8[start] == '\n'))
        ++start;
    // Enough bytes for the characters shown (a line break two of them) and one more.
    const QByteArrayView rest = Utf8.sliced(start);
    const qsizetype read = std::min(rest.size(), 4 * (MaxCharacters + 2 * MaxLines + 1));
    const QList<uint> codes = QString::fromUtf8(rest.first(read)).toUcs4();
    QString preview;
    qsizetype shown = 0;
    int lines = 1;
    bool cut = read < rest.size();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        char32_t c = codes[i];
        if (c == '\r' && i + 1 < codes.size() && codes[i + 1] == '\n') continue;
        if (c == '\r' || c == '\n') {
            if (++lines > MaxLines) {
                cut = true;
                break;
            }
            preview += QLatin1Char('\n');
            continue;
        }
        if (shown == MaxCharacters) {
            cut = true;
            break;
        }
        if (c == '\t')
            c = ' ';
        else if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            c = 0xFFFD;
        preview += QString::fromUcs4(&c, 1);
        ++shown;
    }
    while (preview.endsWith(QLatin1Char('\n')))
        preview.chop(1);
    if (cut) preview += QChar(0x2026);
    return preview;
}

QString EncodingNameOf(TTextEncoding Encoding) { return QLatin1String(TextFormat::EncodingName(Encoding)); }

// The tab's name, as the repair's messages name the file.
QString FileOf(const TMainF& Form) { return Form.PageControl1->ActivePage()->Caption(); }

// Shows what the repair will do (the pair, the start of its result, and what the document's code
// page will lose of it) and asks whether to do it.
bool ConfirmRepair(TMainF& Form, const TMemo& Memo, bool Selection, CodePageRepair::TPair Pair,
                   QByteArrayView Repaired) {
    const TTextEncoding own = Memo.Lines()->Encoding();
    const qsizetype lacking =
        TextFormat::IsEightBit(own) ? Encodings::CodePageOf(own).CountLacking(Repaired) : 0;
    QString text = (Selection ? TMainF::tr("The selected text in the %1 file looks like %2 read as %3. Read "
                                           "again as %2, it begins:")
                              : TMainF::tr("The text in the %1 file looks like %2 read as %3. Read again as "
                                           "%2, it begins:"))
                       .arg(FileOf(Form), EncodingNameOf(Pair.Actual), EncodingNameOf(Pair.ReadAs)) +
                   QStringLiteral("\n\n") + PreviewOf(Repaired) + QStringLiteral("\n\n");
    if (lacking > 0)
        text += (lacking == 1
                     ? TMainF::tr("It holds 1 character that %1 does not have; it will become \"?\".")
                     : TMainF::tr("It holds %n characters that %1 does not have; they will become \"?\".",
                                  nullptr, int(std::min<qsizetype>(lacking, INT_MAX))))
                    .arg(EncodingNameOf(own)) +
                QLatin1Char('\n');
    text += TMainF::tr("Do you want to repair it?");
    return MessageBox(&Form, text, AppCaption, MB_YESNO | MB_ICONINFORMATION) == IDYES;
}

// Where the caret goes when the whole text is repaired: before the character it stood before.
// Read again in a code page, a text keeps its characters one for one; read again as UTF-8, the
// misread characters are the bytes of the repaired text.
qsizetype CaretInRepaired(qsizetype Caret, CodePageRepair::TPair Pair, QByteArrayView Repaired) {
    if (Pair.Actual != teUtf8) return Caret;
    qsizetype end = std::min(Caret, Repaired.size());
    while (end > 0 && end < Repaired.size() && (static_cast<unsigned char>(Repaired[end]) & 0xC0) == 0x80)
        --end;
    return std::count_if(Repaired.begin(), Repaired.begin() + end,
                         [](char b) { return (static_cast<unsigned char>(b) & 0xC0) != 0x80; });
}

} // namespace

// The repair of text read in the wrong encoding: the pair is chosen by the Cyrillic model, shown
// with the start of its result, and applied only when the user agrees, in one write-back like
// the conversions'.
void TMainF::Repair(TObject*) {
    TMemo* memo = ActiveMemo();
    if (!memo) return;
    const qsizetype S = memo->SelStart();
    const qsizetype L = memo->SelLength();
    const bool selection = L != 0;
    const QByteArray text = selection ? memo->SelText() : memo->GetTextBuf();
    const QByteArray utf8 = memo->TextIsUtf8() ? text : CodePage::AnsiToUtf8(text);

    const std::optional<CodePageRepair::TPair> pair = CodePageRepair::Choose(utf8);
    const std::optional<QByteArray> repaired = pair ? CodePageRepair::Reread(utf8, *pair) : std::nullopt;
    if (!repaired) {
        MessageBox(this,
                   (selection ? tr("The selected text in the %1 file does not look like text read in the "
                                   "wrong encoding: no other reading of it reads plainly better.\nNothing "
                                   "was changed.")
                              : tr("The text in the %1 file does not look like text read in the wrong "
                                   "encoding: no other reading of it reads plainly better.\nNothing was "
                                   "changed."))
                       .arg(FileOf(*this)),
                   AppCaption, MB_ICONINFORMATION);
        return;
    }
    if (!ConfirmRepair(*this, *memo, selection, *pair, *repaired)) return;

    const QByteArray result = memo->TextIsUtf8() ? *repaired : CodePage::Utf8ToAnsi(*repaired);
    WriteBack(*memo, S, L, result);
    memo->SetModified(true);
    // A repaired selection stays selected; with none the caret stays before its character.
    if (selection) {
        memo->SetSelStart(S);
        memo->SetSelLength(memo->CharacterCount(result));
    } else {
        memo->SetSelStart(CaretInRepaired(S, *pair, *repaired));
    }
}
