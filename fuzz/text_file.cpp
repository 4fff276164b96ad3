// The file loader and the line-break normaliser against the byte-by-byte rule: a lone CR or LF
// becomes CR LF, a CR LF pair stays, every other byte is kept; the memo's form of the bytes
// is that text decoded from Windows-1251 (or any other 8-bit code page, each of which gives every
// byte back), or for a UTF-8 document the text itself; the UTF-8 pass of the format's detection
// agrees with a byte-wise reading; whatever encoding the whole detection finds (UTF-16, a
// Cyrillic code page), the file read in it and saved in the detected format gives the file's
// bytes back when the file kept to that format.
#include "fuzz/FuzzSupport.h"
#include "platform/CodePage.h"
#include "platform/CyrillicDetector.h"
#include "platform/Encodings.h"
#include "platform/MemoText.h"
#include "platform/TextFile.h"
#include "platform/TextFormat.h"
#include "platform/Utf8.h"

namespace {
QByteArray Normalised(const QByteArray& In) {
    QByteArray out;
    for (qsizetype i = 0; i < In.size(); ++i) {
        if (In[i] == '\r' && i + 1 < In.size() && In[i + 1] == '\n') {
            out += "\r\n";
            ++i;
        } else if (In[i] == '\r' || In[i] == '\n') {
            out += "\r\n";
        } else {
            out += In[i];
        }
    }
    return out;
}
// The UTF-8 pass's rule, one code point at a time.
TTextFormat ReferenceFormat(const QByteArray& Bytes, bool& Valid, qsizetype& Characters) {
    const bool bom = Bytes.startsWith("\xEF\xBB\xBF");
    const auto* p = reinterpret_cast<const unsigned char*>(Bytes.constData()) + (bom ? 3 : 0);
    const auto* const end = reinterpret_cast<const unsigned char*>(Bytes.constData()) + Bytes.size();
    Valid = true;
    Characters = 0;
    bool multi = false;
    while (p < end) {
        const unsigned char* start = p;
        if (Utf8::Decode(p, end) == Utf8::Invalid) Valid = false;
        multi = multi || p - start > 1;
        ++Characters;
    }
    TTextFormat f;
    f.Encoding = Valid && (bom || multi) ? teUtf8 : teAnsi;
    f.ByteOrderMark = Valid && bom;
    f.LineBreak = Bytes.contains('\n') && !Bytes.contains('\r') ? lbLf : lbCrLf;
    return f;
}

// The file kept to one form of breaks: only CR LF pairs, or only LFs (counted in the encoding's
// own characters).
bool OneFormOfBreaks(const QByteArray& Normalised, QByteArrayView Text, TTextLineBreak LineBreak) {
    return Text == Normalised || LineBreak == lbLf;
}

void CheckWholeDetection(const QByteArray& Bytes, const QByteArray& Expected) {
    const TextFormat::TDetection d = TextFormat::Detect(Bytes);
    const TTextFormat f = d.Format;
    if (f.Encoding == teUtf8) return; // the UTF-8 pass's own road, checked above
    const CyrillicDetector::TJudgement j = CyrillicDetector::Judge(Bytes);
    Fuzz::Check(TextFormat::IsEightBit(j.Best) && TextFormat::IsEightBit(j.Encoding) &&
                    (j.Encoding == teAnsi || j.Encoding == j.Best),
                "Judge answers a code page", Bytes);
    if (TextFormat::IsUtf16(f.Encoding)) {
        const bool big = f.Encoding == teUtf16Be;
        const qsizetype skip = f.ByteOrderMark ? 2 : 0;
        Fuzz::Check(Encodings::IsValidUtf16(QByteArrayView(Bytes).sliced(skip), big), "UTF-16 is valid",
                    Bytes);
        MemoText::TSource memo = MemoText::TSource::ForFile(Bytes, f, d, 1 << 24);
        Fuzz::Check(!memo.TooLarge(), "UTF-16 source", Bytes);
        const qsizetype size = memo.Size();
        const QByteArray text = memo.ReadAll();
        Fuzz::Check(text.size() == size, "UTF-16 source size", Bytes);
        const QByteArray units = Encodings::Utf8ToUtf16(text, big);
        const QByteArray unitsAsRead =
            Encodings::Utf8ToUtf16(Encodings::Utf16ToUtf8(QByteArrayView(Bytes).sliced(skip), big), big);
        Fuzz::Check(unitsAsRead == QByteArrayView(Bytes).sliced(skip), "UTF-16 round trip", Bytes);
        if (units == unitsAsRead || f.LineBreak == lbLf)
            Fuzz::Check(TextFormat::ToFileBytes(text, f) == Bytes, "UTF-16 ToFileBytes", Bytes);
        return;
    }
    // Every 8-bit code page reads every byte as a character of its own and gives it back.
    for (const TTextEncoding e : TextFormat::AllEncodings) {
        if (!TextFormat::IsEightBit(e) || e == teAnsi) continue;
        const Encodings::TCodePage& page = Encodings::CodePageOf(e);
        MemoText::TSource memo =
            MemoText::TSource::ForFile(Bytes, {e, lbCrLf, false}, TextFormat::ScanUtf8(Bytes), 1 << 24);
        const qsizetype size = memo.Size();
        const QByteArray text = memo.ReadAll();
        Fuzz::Check(page.Decode(Expected) == text && text.size() == size, "the memo's text in a code page",
                    Bytes);
        Fuzz::Check(page.CountLacking(text) == 0 && page.Encode(text) == Expected, "code page round trip",
                    Bytes);
        if (e == f.Encoding && OneFormOfBreaks(Expected, Bytes, f.LineBreak))
            Fuzz::Check(TextFormat::ToFileBytes(text, f) == Bytes, "code page ToFileBytes", Bytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static const QString path = Fuzz::Sandbox() + QStringLiteral("/text.txt");
    const QByteArray bytes = Fuzz::Bytes(Data, Size);
    const QByteArray expected = Normalised(bytes);
    // Capacities either side of the normalised length, and one that takes everything.
    const qsizetype capacities[] = {expected.size(), expected.size() - 1, bytes.size(), 1 << 24};

    QByteArray inPlace = bytes;
    TextFile::NormalizeLineBreaks(inPlace);
    Fuzz::Check(inPlace == expected, "NormalizeLineBreaks", bytes);
    Fuzz::Check(TextFile::NormalizedLength(bytes) == expected.size(), "NormalizedLength", bytes);

    bool valid = false;
    qsizetype characters = 0;
    const TextFormat::TDetection detection = TextFormat::ScanUtf8(bytes);
    Fuzz::Check(detection.Format == ReferenceFormat(bytes, valid, characters), "Detect format", bytes);
    Fuzz::Check(detection.ValidUtf8 == valid, "Detect validity", bytes);
    if (valid) {
        Fuzz::Check(detection.Characters == characters, "Detect characters", bytes);
        const qsizetype skip = detection.Format.ByteOrderMark ? 3 : 0;
        const QByteArray text = expected.mid(skip);
        const bool paired = text.size() == bytes.size() - skip;
        Fuzz::Check(detection.PairedBreaks == paired, "Detect paired breaks", bytes);
        TTextFormat utf8 = detection.Format;
        utf8.Encoding = teUtf8;
        MemoText::TSource memo = MemoText::TSource::ForFile(bytes, utf8, detection, 1 << 24);
        Fuzz::Check(!memo.TooLarge() && memo.Size() == text.size() && memo.ReadAll() == text,
                    "the memo's text of UTF-8", bytes);
        // A file in the one form of its kind comes back as it was: only CR LF pairs, or only LFs.
        if (paired || detection.Format.LineBreak == lbLf)
            Fuzz::Check(TextFormat::ToFileBytes(text, detection.Format) ==
                            (detection.Format.Encoding == teUtf8 ? bytes : bytes.mid(skip)),
                        "ToFileBytes round trip", bytes);
    }

    CheckWholeDetection(bytes, expected);

    Fuzz::PutFile(path, bytes);
    const TextFile::TReadResult raw = TextFile::ReadBytes(path, 1 << 24);
    Fuzz::Check(raw.Status == TextFile::rsOpened && raw.Text == bytes, "ReadBytes", bytes);
    const QByteArray utf8 = CodePage::AnsiToUtf8(expected);
    bool ascii = true;
    for (char c : expected)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    for (const qsizetype capacity : capacities) {
        if (capacity < 0) continue;
        const bool fits = expected.size() <= capacity;
        const TextFile::TReadResult read = TextFile::Read(path, capacity);
        Fuzz::Check(read.Status == (fits ? TextFile::rsOpened : TextFile::rsTooLarge), "Read status", bytes);
        if (fits) Fuzz::Check(read.Text == expected, "Read text", bytes);

        MemoText::TSource memo = MemoText::TSource::ForFile(bytes, {}, TextFormat::ScanUtf8(bytes), capacity);
        Fuzz::Check(memo.TooLarge() == !fits, "the memo's text: capacity", bytes);
        if (!fits) continue;
        Fuzz::Check(memo.Size() == utf8.size() && memo.ReadAll() == utf8, "the memo's text", bytes);
        Fuzz::Check(memo.Ascii() == ascii, "the memo's text: ascii", bytes);
    }
    return 0;
}
