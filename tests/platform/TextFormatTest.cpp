#include "platform/TextFormat.h"
#include "platform/MemoText.h"
#include "tests/support/AnsiText.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <random>

using namespace TextFormat;

namespace {

QByteArray U8(const char8_t* Text) { return QByteArray(reinterpret_cast<const char*>(Text)); }

// The rule byte by byte: UTF-8 when the bytes decode strictly (Qt's decoder agrees on what is
// malformed) and hold a multi-byte character or begin with the mark; LF with an LF and no CR.
TTextFormat ReferenceFormat(const QByteArray& Bytes) {
    const bool bom = Bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray rest = Bytes.mid(bom ? 3 : 0);
    const QString decoded = QString::fromUtf8(rest);
    const bool valid = !decoded.contains(QChar(0xFFFD)) || rest.contains("\xEF\xBF\xBD");
    const bool strictlyValid = valid && decoded.toUtf8() == rest;
    bool high = false;
    for (char c : rest)
        high = high || static_cast<unsigned char>(c) >= 0x80;
    TTextFormat f;
    f.Encoding = strictlyValid && (bom || high) ? teUtf8 : teAnsi;
    f.ByteOrderMark = strictlyValid && bom;
    f.LineBreak = Bytes.contains('\n') && !Bytes.contains('\r') ? lbLf : lbCrLf;
    return f;
}

struct DetectionCase {
    const char* Name;
    QByteArray Bytes;
    TTextEncoding Encoding;
    TTextLineBreak LineBreak;
    bool Bom;
};

} // namespace

TEST(TextFormatTest, DetectsEncodingAndLineBreaksFromTheBytes) {
    const DetectionCase cases[] = {
        {"empty", "", teAnsi, lbCrLf, false},
        {"ASCII with CR LF", "one\r\ntwo\r\n", teAnsi, lbCrLf, false},
        {"ASCII with LF only", "one\ntwo\n", teAnsi, lbLf, false},
        {"ASCII without a break", "one", teAnsi, lbCrLf, false},
        {"Windows-1251 Cyrillic", Ansi(u8"Привет, мир\r\n"), teAnsi, lbCrLf, false},
        {"Windows-1251 Cyrillic with LF only", Ansi(u8"Привет\nмир\n"), teAnsi, lbLf, false},
        {"CP866 Cyrillic", "\x8F\xE0\xA8\xA2\xA5\xE2\r\n", teAnsi, lbCrLf, false},
        {"UTF-8 Cyrillic", U8(u8"Привет, мир\r\n"), teUtf8, lbCrLf, false},
        {"UTF-8 Cyrillic with LF only", U8(u8"Привет\nмир\n"), teUtf8, lbLf, false},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + U8(u8"Привет\r\n"), teUtf8, lbCrLf, true},
        {"a byte-order mark before ASCII", "\xEF\xBB\xBFplain\n", teUtf8, lbLf, true},
        {"a byte-order mark alone", "\xEF\xBB\xBF", teUtf8, lbCrLf, true},
        {"UTF-8 with one invalid byte", U8(u8"Привет") + "\xFF" + U8(u8"мир\n"), teAnsi, lbLf, false},
        {"a byte-order mark before invalid UTF-8", "\xEF\xBB\xBF\xC0\xE0\r\n", teAnsi, lbCrLf, false},
        {"three- and four-byte characters", U8(u8"€ 中 😀\n"), teUtf8, lbLf, false},
        {"an overlong form", "a\xC0\xAF\n", teAnsi, lbLf, false},
        {"a surrogate", "a\xED\xA0\x80\n", teAnsi, lbLf, false},
        {"past U+10FFFF", "a\xF4\x90\x80\x80\n", teAnsi, lbLf, false},
        {"a sequence cut at the end", U8(u8"мир") + "\xD0", teAnsi, lbCrLf, false},
        {"mixed breaks", "one\r\ntwo\nthree", teAnsi, lbCrLf, false},
        {"a lone CR", "one\rtwo", teAnsi, lbCrLf, false},
        {"LF CR", "one\n\rtwo", teAnsi, lbCrLf, false},
        {"NUL bytes and LF", QByteArray("a\0b\nc", 5), teAnsi, lbLf, false},
        {"binary", QByteArray("\x00\x9C\xFE\x01\x80\r", 6), teAnsi, lbCrLf, false},
    };
    for (const DetectionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TDetection d = Detect(c.Bytes);
        EXPECT_EQ(d.Format.Encoding, c.Encoding);
        EXPECT_EQ(d.Format.LineBreak, c.LineBreak);
        EXPECT_EQ(d.Format.ByteOrderMark, c.Bom);
        EXPECT_EQ(d.Format, ReferenceFormat(c.Bytes));
    }
}

// The block-wise part takes sixteen bytes at a time: a sequence, a CR LF or a fault that
// straddles two blocks, at every offset, must come out as the byte-wise rule says.
TEST(TextFormatTest, AgreesWithTheRuleAtEveryOffsetAndOnRandomTexts) {
    const QByteArray pieces[] = {U8(u8"ж"), U8(u8"中"), U8(u8"😀"), "\r\n", "\n", "\r", "\xD0", "\xFF", "a"};
    for (const QByteArray& piece : pieces)
        for (int offset = 0; offset < 40; ++offset)
            for (const QByteArray& tail :
                 {U8(u8"жжжжжжжжжжжжжжжжжжжж"), QByteArray(20, 'x'), QByteArray("\n")}) {
                const QByteArray bytes = QByteArray(offset, 'x') + piece + tail;
                SCOPED_TRACE(bytes.toHex().toStdString());
                EXPECT_EQ(Detect(bytes).Format, ReferenceFormat(bytes));
            }
    std::mt19937 random(1251);
    for (int n = 0; n < 3000; ++n) {
        QByteArray bytes;
        const int length = int(random() % 80);
        for (int i = 0; i < length; ++i)
            bytes += pieces[random() % std::size(pieces)];
        SCOPED_TRACE(bytes.toHex().toStdString());
        const TDetection d = Detect(bytes);
        EXPECT_EQ(d.Format, ReferenceFormat(bytes));
        if (d.ValidUtf8) {
            EXPECT_EQ(d.Characters, QString::fromUtf8(bytes).toUcs4().size());
            EXPECT_EQ(d.PairedBreaks,
                      bytes.count('\r') == bytes.count("\r\n") && bytes.count('\n') == bytes.count("\r\n"));
        }
    }
}

TEST(TextFormatTest, FileBytesTakeTheDocumentsLineBreaksAndMark) {
    struct Case {
        const char* Name;
        QByteArray Text;
        TTextFormat Format;
        QByteArray File;
    } cases[] = {
        {"CR LF is written as held", "a\r\nb\rc", {teAnsi, lbCrLf, false}, "a\r\nb\rc"},
        {"LF: every break one LF, the stamp's lone CR too",
         "a\r\n\rstamp\r\nb\n",
         {teAnsi, lbLf, false},
         "a\n\nstamp\nb\n"},
        {"a mark only ahead of UTF-8", "a\r\n", {teAnsi, lbCrLf, true}, "a\r\n"},
        {"UTF-8 with its mark", U8(u8"ж\r\n"), {teUtf8, lbCrLf, true}, "\xEF\xBB\xBF" + U8(u8"ж\r\n")},
        {"UTF-8 with its mark and LF", U8(u8"ж\r\nз"), {teUtf8, lbLf, true}, "\xEF\xBB\xBF" + U8(u8"ж\nз")},
        {"empty with a mark", "", {teUtf8, lbLf, true}, "\xEF\xBB\xBF"},
        {"NUL kept", QByteArray("a\0\r\n", 4), {teAnsi, lbLf, false}, QByteArray("a\0\n", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ToFileBytes(c.Text, c.Format), c.File);
    }
}

TEST(TextFormatTest, TheMemosFormOfUtf8HasCrLfBreaksAndNoMalformedBytes) {
    struct Case {
        const char* Name;
        QByteArray Bytes;
        QByteArray Memo;
        bool Unchanged;
    } cases[] = {
        {"CR LF only: the bytes themselves", U8(u8"ж\r\nз"), U8(u8"ж\r\nз"), true},
        {"LF breaks become CR LF", U8(u8"ж\nз\n"), U8(u8"ж\r\nз\r\n"), false},
        {"a lone CR becomes CR LF", U8(u8"ж\rз"), U8(u8"ж\r\nз"), false},
        {"a malformed part becomes U+FFFD", "a\xFF" + U8(u8"ж\n"), U8(u8"a\uFFFDж\r\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const MemoText::TMemoText t = MemoText::Utf8ToMemoText(c.Bytes, Detect(c.Bytes), 1000);
        ASSERT_FALSE(t.TooLarge);
        EXPECT_EQ(t.Unchanged, c.Unchanged);
        EXPECT_EQ(t.Unchanged ? c.Bytes : t.Utf8, c.Memo);
    }
    // The capacity counts characters, each CR LF as two.
    const QByteArray three = U8(u8"жз\n");
    EXPECT_FALSE(MemoText::Utf8ToMemoText(three, Detect(three), 4).TooLarge);
    EXPECT_TRUE(MemoText::Utf8ToMemoText(three, Detect(three), 3).TooLarge);
}
