/*
 * Times one benchmark request on a plain editing widget, so that the editor's own figures have
 * something to be set against. BareWork gets the widget from MakeBare, shows it, loads the file
 * and runs the requested work through the TBare interface; where the result can be checked, a
 * mismatch is written to the outcome's Check. Both widgets decide in Load whether the bytes are
 * UTF-8 and keep the answer for Convert, so Load has to come first.
 */
#include "bench/baselines.h"
#include "bench/generators.h"

#include "app/Convert.h"
#include "platform/CodePage.h"
#include "platform/TextFormat.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <span>

namespace Bench {

namespace {

class TBarePlain : public TBare {
public:
    TBarePlain() { FEdit.setLineWrapMode(QPlainTextEdit::NoWrap); }
    QWidget* Widget() override { return &FEdit; }
    // A UTF-8 file is loaded as what it is, as the program loads it.
    void Load(const QByteArray& Ansi) override {
        FUtf8 = TextFormat::Detect(Ansi).Format.Encoding == teUtf8;
        FEdit.setPlainText(FUtf8 ? QString::fromUtf8(Ansi) : CodePage::AnsiToQString(Ansi));
    }
    bool FindFromStart(const QByteArray& Text) override {
        // The search runs onward from the cursor, hence the move to the start. No flags are
        // passed, so case is ignored, as it is in TBareSci with search flags 0.
        FEdit.moveCursor(QTextCursor::Start);
        return FEdit.find(QString::fromLatin1(Text));
    }
    qsizetype ReplaceAll(const QByteArray& Text, const QByteArray& By) override {
        FEdit.document()->setUndoRedoEnabled(false);
        const QString text = QString::fromLatin1(Text), by = QString::fromLatin1(By);
        QTextCursor cursor(FEdit.document()), last;
        cursor.beginEditBlock();
        qsizetype n = 0;
        // insertText leaves the cursor behind the new text, so the next search starts there and a
        // replacement is never searched again. A search without a hit assigns a null cursor, which
        // ends the loop.
        while (!(cursor = FEdit.document()->find(text, cursor)).isNull()) {
            cursor.insertText(by);
            last = cursor;
            ++n;
        }
        cursor.endEditBlock();
        // By now `cursor` is null, so the place of the final replacement comes from `last`;
        // without any hit that is null too and the widget's cursor stays where it was.
        if (!last.isNull()) FEdit.setTextCursor(last);
        return n;
    }
    void Convert(int Tag) override {
        if (FUtf8) {
            FEdit.setPlainText(QString::fromUtf8(ConvertUtf8Text(Tag, FEdit.toPlainText().toUtf8())));
            return;
        }
        // toPlainText joins lines with LF whatever breaks the file had. The conversion then works
        // inside this array's own buffer, so it cannot change the length.
        QByteArray ansi = CodePage::QStringToAnsi(FEdit.toPlainText());
        ConvertInPlace(Tag, std::span<char>(ansi.data(), size_t(ansi.size())));
        FEdit.setPlainText(CodePage::AnsiToQString(ansi));
    }
    void GoToEnd() override { FEdit.moveCursor(QTextCursor::End); }
    // The document counts a closing paragraph separator that is not part of the text: "ab" gives 3
    // - 1 = 2, an empty document 1 - 1 = 0. A CR LF break counts as one here, but as two bytes in
    // TBareSci.
    qsizetype Length() override { return FEdit.document()->characterCount() - 1; }

private:
    QPlainTextEdit FEdit;
    bool FUtf8 = false;
};

class TBareSci : public TBare {
public:
    TBareSci() {
        FEdit.setUtf8(true);
        for (int m = 0; m < 5; ++m)
            Sci(QsciScintillaBase::SCI_SETMARGINWIDTHN, m, 0L);
        Sci(QsciScintillaBase::SCI_SETEOLMODE, QsciScintillaBase::SC_EOL_CRLF);
    }
    QWidget* Widget() override { return &FEdit; }
    void Load(const QByteArray& Ansi) override {
        FUtf8 = TextFormat::Detect(Ansi).Format.Encoding == teUtf8;
        Fill(FUtf8 ? Ansi : ToUtf8(Ansi));
    }
    bool FindFromStart(const QByteArray& Text) override {
        using B = QsciScintillaBase;
        Sci(B::SCI_SETSEARCHFLAGS, 0);
        // The target must span the whole document before the search; a miss comes back as a
        // negative position.
        Sci(B::SCI_SETTARGETRANGE, 0, Sci(B::SCI_GETLENGTH));
        const long at = Sci(B::SCI_SEARCHINTARGET, Text.size(), Text.constData());
        if (at < 0) return false;
        // Positions are bytes, so the selection ends at the needle's own byte length past the hit.
        Sci(B::SCI_SETSEL, at, at + Text.size());
        Sci(B::SCI_SCROLLCARET);
        return true;
    }
    qsizetype ReplaceAll(const QByteArray& Text, const QByteArray& By) override {
        using B = QsciScintillaBase;
        // Tuned as the fill is: no undo and no modification events, which would each cost
        // QScintilla a count of the characters before the change.
        Sci(B::SCI_SETUNDOCOLLECTION, 0);
        const long mask = Sci(B::SCI_GETMODEVENTMASK);
        Sci(B::SCI_SETMODEVENTMASK, 0);
        Sci(B::SCI_SETSEARCHFLAGS, 0);
        qsizetype n = 0;
        long from = 0;
        while (true) {
            // The target is set anew on each pass because a replacement moves it and may change
            // the document's length.
            Sci(B::SCI_SETTARGETRANGE, from, Sci(B::SCI_GETLENGTH));
            if (Sci(B::SCI_SEARCHINTARGET, Text.size(), Text.constData()) < 0) break;
            Sci(B::SCI_REPLACETARGET, By.size(), By.constData());
            // The target's end now lies behind the inserted text: a hit at 100 replaced by 10
            // bytes continues at 110. This keeps the loop from matching inside its own
            // replacements.
            from = Sci(B::SCI_GETTARGETEND);
            ++n;
        }
        Sci(B::SCI_SETMODEVENTMASK, mask);
        Sci(B::SCI_SETUNDOCOLLECTION, 1);
        Sci(B::SCI_GOTOPOS, from);
        return n;
    }
    void Convert(int Tag) override {
        using B = QsciScintillaBase;
        // The pointer goes straight into the engine's buffer and is valid only until the document
        // changes. Both branches therefore finish their converted copy before Fill swaps the
        // document.
        const char* p = reinterpret_cast<const char*>(Sci(B::SCI_GETCHARACTERPOINTER));
        if (FUtf8) {
            Fill(ConvertUtf8Text(Tag, QByteArrayView(p, Sci(B::SCI_GETLENGTH))));
            return;
        }
        QByteArray ansi = CodePage::Utf8ToAnsi(QByteArrayView(p, Sci(B::SCI_GETLENGTH)));
        ConvertInPlace(Tag, std::span<char>(ansi.data(), size_t(ansi.size())));
        Fill(ToUtf8(ansi));
    }
    void GoToEnd() override { Sci(QsciScintillaBase::SCI_DOCUMENTEND); }
    qsizetype Length() override { return Sci(QsciScintillaBase::SCI_GETLENGTH); }

private:
    long Sci(unsigned Msg, unsigned long W = 0, long L = 0) { return FEdit.SendScintilla(Msg, W, L); }
    // The engine takes addresses as a long, so this overload relies on long being as wide as a
    // pointer.
    long Sci(unsigned Msg, unsigned long W, const void* L) {
        return FEdit.SendScintilla(Msg, W, reinterpret_cast<long>(L));
    }
    static QByteArray ToUtf8(const QByteArray& Ansi) {
        // ASCII bytes are the same in both encodings, so such a text is returned as it is, sharing
        // its data instead of being converted.
        const bool ascii = std::all_of(Ansi.begin(), Ansi.end(), [](char c) { return (c & 0x80) == 0; });
        return ascii ? Ansi : CodePage::AnsiToUtf8(Ansi);
    }
    // The tuned fill: a document sized one byte past the text, modification events and undo off.
    void Fill(const QByteArray& Utf8) {
        using B = QsciScintillaBase;
        const long doc = Sci(B::SCI_CREATEDOCUMENT, Utf8.size() + 1, long(B::SC_DOCUMENTOPTION_DEFAULT));
        Sci(B::SCI_SETDOCPOINTER, 0, doc);
        // Creating the document gave this code one reference and SCI_SETDOCPOINTER added the
        // widget's. Dropping the first leaves the widget as sole owner, so the next Fill frees
        // this document.
        Sci(B::SCI_RELEASEDOCUMENT, 0, doc);
        // Undo collection belongs to the document, so it can only be turned off once the new one
        // is attached.
        Sci(B::SCI_SETUNDOCOLLECTION, 0);
        const long mask = Sci(B::SCI_GETMODEVENTMASK);
        Sci(B::SCI_SETMODEVENTMASK, 0);
        Sci(B::SCI_APPENDTEXT, Utf8.size(), Utf8.constData());
        Sci(B::SCI_SETMODEVENTMASK, mask);
        Sci(B::SCI_SETUNDOCOLLECTION, 1);
        Sci(B::SCI_EMPTYUNDOBUFFER);
    }
    QsciScintilla FEdit;
    bool FUtf8 = false;
};

} // namespace

std::unique_ptr<TBare> MakeBare(TWidget Widget) {
    if (Widget == TWidget::Plain) return std::make_unique<TBarePlain>();
    return std::make_unique<TBareSci>();
}

void ShowBare(TBare& Bare, QSize Size) {
    if (Size.isValid()) Bare.Widget()->resize(Size);
    Bare.Widget()->show();
}

TOutcome BareWork(const TRequest& R) {
    TOutcome o;
    if (R.Work == TWork::Startup) {
        std::unique_ptr<TBare> bare;
        // Construction and showing both lie inside the timed part, unlike in the other kinds of
        // work, where the widget is already on screen.
        TimeWork(o, [&] {
            bare = MakeBare(R.Widget);
            ShowBare(*bare, R.Size);
        });
        if (!Paints()) o.Check = QStringLiteral("not painted");
        bare.release(); // the process ends at once
        return o;
    }
    auto* bare = MakeBare(R.Widget).release();
    ShowBare(*bare, R.Size);
    Settle();
    if (R.Work == TWork::Open) {
        // Paints of the still empty window are cleared first, so that they do not pass for a paint
        // of the loaded text in the check below.
        ResetPaints();
        // Reading the file is timed along with decoding and setting the text.
        TimeWork(o, [&] { bare->Load(ReadFile(R.File)); });
        if (bare->Length() <= 0)
            o.Check = QStringLiteral("empty");
        else if (!Paints())
            o.Check = QStringLiteral("not painted");
        return o;
    }
    // For the remaining work the load is only preparation and stays outside the timing.
    bare->Load(ReadFile(R.File));
    bare->Widget()->setFocus();
    Settle();
    switch (R.Work) {
    case TWork::Find: {
        bool found = false;
        TimeWork(o, [&] { found = bare->FindFromStart(BenchGen::FindNeedle); });
        if (!found) o.Check = QStringLiteral("needle not found");
        break;
    }
    case TWork::Replace: {
        qsizetype n = 0;
        TimeWork(o, [&] { n = bare->ReplaceAll(BenchGen::ReplaceMark, "replaced42"); });
        // The expected number is counted in the file's bytes, read again because the widget's text
        // has already been changed.
        if (n != ReadFile(R.File).count(BenchGen::ReplaceMark)) o.Check = QStringLiteral("wrong count");
        break;
    }
    case TWork::Convert: {
        TimeWork(o, [&] { bare->Convert(R.Tag); });
        break;
    }
    case TWork::Key: {
        bare->GoToEnd();
        Settle();
        const qsizetype before = bare->Length();
        TimeKeystrokes(bare->Widget(), R.Keys, o);
        // Each key must add exactly one to Length: 1000 before and 50 keys must give 1050. In
        // TBareSci, which counts bytes, that holds for one-byte characters only.
        if (bare->Length() != before + R.Keys) o.Check = QStringLiteral("keys not typed");
        break;
    }
    default: break;
    }
    return o;
}

} // namespace Bench
