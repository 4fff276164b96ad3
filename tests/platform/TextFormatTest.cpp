/*
 * Checks how a file's encoding, line breaks and byte-order mark are worked out from its bytes, how
 * a text is turned back into file bytes, and which form the memo receives. Tables fix the chosen
 * edge cases. Slow byte-by-byte rules written here then serve as the measure for the faster code,
 * on texts built around its block limits and on random ones. The random generators have fixed
 * seeds, so a failing text comes up again on the next run.
 */
#include "platform/TextFormat.h"
#include "platform/MemoText.h"
#include "tests/support/AnsiText.h"

#include <QList>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <random>

using namespace TextFormat;

namespace {

// A u8 literal is made of char8_t, which QByteArray does not take, hence the cast. The length is
// found by looking for the terminating zero, so texts with NUL bytes must be built with an
// explicit size instead.
QByteArray U8(const char8_t* Text) { return QByteArray(reinterpret_cast<const char*>(Text)); }

// The UTF-8 pass's rule byte by byte: UTF-8 when the bytes decode strictly (Qt's decoder agrees on
// what is malformed) and hold a multi-byte character or begin with the mark; LF with an LF and
// no CR.
TTextFormat ReferenceFormat(const QByteArray& Bytes) {
    // The mark is set aside first, because it must not count as a multi-byte character of the text
    // itself.
    const bool bom = Bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray rest = Bytes.mid(bom ? 3 : 0);
    const QString decoded = QString::fromUtf8(rest);
    // Qt replaces malformed bytes with U+FFFD, so that character is a sign of damage unless the
    // bytes EF BF BD spell it themselves.
    const bool valid = !decoded.contains(QChar(0xFFFD)) || rest.contains("\xEF\xBF\xBD");
    // Settles texts that hold both a real U+FFFD and a broken byte. A lone FF decodes to U+FFFD
    // and encodes back as three bytes, so the round trip no longer matches.
    const bool strictlyValid = valid && decoded.toUtf8() == rest;
    bool high = false;
    for (char c : rest)
        high = high || static_cast<unsigned char>(c) >= 0x80;
    TTextFormat f;
    // Pure ASCII without a mark reads the same either way and counts as teAnsi.
    f.Encoding = strictlyValid && (bom || high) ? teUtf8 : teAnsi;
    // A mark ahead of malformed bytes is not taken as a mark.
    f.ByteOrderMark = strictlyValid && bom;
    // One CR anywhere is enough for lbCrLf, and so is a text without breaks.
    f.LineBreak = Bytes.contains('\n') && !Bytes.contains('\r') ? lbLf : lbCrLf;
    return f;
}

// A row with the bytes and the three parts of the format they must yield.
struct DetectionCase {
    const char* Name;
    QByteArray Bytes;
    TTextEncoding Encoding;
    TTextLineBreak LineBreak;
    bool Bom;
};

void ExpectDetected(const DetectionCase& c) {
    SCOPED_TRACE(c.Name);
    const TDetection d = Detect(c.Bytes);
    EXPECT_EQ(d.Format.Encoding, c.Encoding);
    EXPECT_EQ(d.Format.LineBreak, c.LineBreak);
    EXPECT_EQ(d.Format.ByteOrderMark, c.Bom);
}

} // namespace

// The whole detection; the UTF-8 pass under it agrees with the rule.
TEST(TextFormatTest, DetectsEncodingAndLineBreaksFromTheBytes) {
    // The malformed rows each break one rule of strict UTF-8: C0 AF spells a slash in two bytes
    // where one would do, ED A0 80 spells a surrogate, and F4 90 80 80 goes one past the last code
    // point. All fall back to teAnsi, as does a text too short to judge, but their line breaks are
    // still told apart.
    const DetectionCase cases[] = {
        {"empty", "", teAnsi, lbCrLf, false},
        {"ASCII with CR LF", "one\r\ntwo\r\n", teAnsi, lbCrLf, false},
        {"ASCII with LF only", "one\ntwo\n", teAnsi, lbLf, false},
        {"ASCII without a break", "one", teAnsi, lbCrLf, false},
        {"Windows-1251 Cyrillic", Ansi(u8"Привет, мир\r\n"), teAnsi, lbCrLf, false},
        {"Windows-1251 Cyrillic with LF only", Ansi(u8"Привет\nмир\n"), teAnsi, lbLf, false},
        {"CP866 Cyrillic", "\x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0\r\n", teCp866, lbCrLf, false},
        {"KOI8-R Cyrillic", "\xF0\xD2\xC9\xD7\xC5\xD4, \xCD\xC9\xD2\n", teKoi8R, lbLf, false},
        {"too short to tell", "\xCF\xF0\xE8", teAnsi, lbCrLf, false},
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
        ExpectDetected(c);
        // The scan is held to the narrower rule, which knows just UTF-8 and teAnsi. For the CP866
        // and KOI8-R rows it must answer teAnsi, although Detect names the code page.
        EXPECT_EQ(ScanUtf8(c.Bytes).Format, ReferenceFormat(c.Bytes)) << c.Name;
    }
}

// The block-wise part of the UTF-8 pass takes sixteen bytes at a time: a sequence, a CR LF or a fault that
// straddles two blocks, at every offset, must come out as the byte-wise rule says.
TEST(TextFormatTest, AgreesWithTheRuleAtEveryOffsetAndOnRandomTexts) {
    // Characters of two, three and four bytes, each kind of break, a sequence without its second
    // byte, a byte that UTF-8 never uses, and plain ASCII.
    const QByteArray pieces[] = {U8(u8"ж"), U8(u8"中"), U8(u8"😀"), "\r\n", "\n", "\r", "\xD0", "\xFF", "a"};
    for (const QByteArray& piece : pieces)
        for (int offset = 0; offset < 40; ++offset)
            for (const QByteArray& tail :
                 {U8(u8"жжжжжжжжжжжжжжжжжжжж"), QByteArray(20, 'x'), QByteArray("\n")}) {
                // Offsets 0 to 39 bring the piece to every position in a block of sixteen and
                // across the first two block limits. A four-byte character at offset 14, for
                // example, has two bytes on either side. The tails follow it with multi-byte text,
                // plain ASCII or a single LF.
                const QByteArray bytes = QByteArray(offset, 'x') + piece + tail;
                SCOPED_TRACE(bytes.toHex().toStdString());
                EXPECT_EQ(ScanUtf8(bytes).Format, ReferenceFormat(bytes));
            }
    std::mt19937 random(1251);
    for (int n = 0; n < 3000; ++n) {
        QByteArray bytes;
        const int length = int(random() % 80);
        for (int i = 0; i < length; ++i)
            bytes += pieces[random() % std::size(pieces)];
        SCOPED_TRACE(bytes.toHex().toStdString());
        const TDetection d = ScanUtf8(bytes);
        EXPECT_EQ(d.Format, ReferenceFormat(bytes));
        // The counts are checked only where the scan reports valid UTF-8; for other texts this
        // test demands nothing of them.
        if (d.ValidUtf8) {
            // Counts code points, so the emoji is one character although QString stores it in two
            // units.
            EXPECT_EQ(d.Characters, QString::fromUtf8(bytes).toUcs4().size());
            // Every CR and every LF must belong to a CR LF. "\n\r" has one of each but no pair and
            // gives false; a text with no breaks gives true.
            EXPECT_EQ(d.PairedBreaks,
                      bytes.count('\r') == bytes.count("\r\n") && bytes.count('\n') == bytes.count("\r\n"));
        }
    }
}

// With lbCrLf the text is written untouched, lone CR included. With lbLf a CR LF, a lone CR and a
// lone LF each become one LF, so the CR LF and CR before "stamp" leave two. The mark is written
// even for an empty text, but not for teAnsi, whatever the flag says.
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

namespace {
// A file's bytes read as UTF-8, as the memo reads them.
MemoText::TSource Utf8Source(const QByteArray& Bytes, qsizetype Capacity) {
    // Detection supplies the line breaks, then the encoding is forced to UTF-8, because malformed
    // bytes would otherwise be detected as another encoding. The mark is read from the bytes for
    // the same reason: detection drops it when the rest is malformed.
    TTextFormat format = Detect(Bytes).Format;
    format.Encoding = teUtf8;
    format.ByteOrderMark = Bytes.startsWith(TextFormat::Utf8Bom);
    return MemoText::TSource::ForFile(Bytes, format, Detect(Bytes), Capacity);
}
} // namespace

TEST(TextFormatTest, TheMemosFormOfUtf8HasCrLfBreaksAndNoMalformedBytes) {
    // Unchanged says whether the source may pass the bytes on as they are; skipping a leading mark
    // does not count as a change. In the last row the CR is the final byte of one stretch and its
    // LF the first byte of the next, so treating each stretch alone would make two breaks of them.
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
        {"a cut sequence is one U+FFFD, what follows is read anew", "\xE2\x82" + U8(u8"ж\r\n"),
         U8(u8"\uFFFDж\r\n"), false},
        {"the mark is no character", "\xEF\xBB\xBF" + U8(u8"ж\r\n"), U8(u8"ж\r\n"), true},
        {"a CR LF that two stretches share stays one break",
         QByteArray(MemoText::TSource::Stretch - 1, 'a') + "\r\n\xFF\n",
         QByteArray(MemoText::TSource::Stretch - 1, 'a') + U8(u8"\r\n\uFFFD\r\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MemoText::TSource t = Utf8Source(c.Bytes, 1 << 24);
        ASSERT_FALSE(t.TooLarge());
        EXPECT_EQ(t.Copies(), c.Unchanged);
        // The size is told before the text is read, so it has to agree exactly with what ReadAll
        // then delivers.
        EXPECT_EQ(t.Size(), c.Memo.size());
        EXPECT_EQ(t.ReadAll(), c.Memo);
    }
    // The capacity counts characters, each CR LF as two.
    const QByteArray three = U8(u8"жз\n");
    // Two letters and a break make four characters, although the file has five bytes and the
    // memo's form six. A capacity of four is therefore just enough and three is not.
    EXPECT_FALSE(Utf8Source(three, 4).TooLarge());
    EXPECT_TRUE(Utf8Source(three, 3).TooLarge());
}

// Breaks mended at any place, a stretch's end included, sixteen bytes at a time or one by one.
TEST(TextFormatTest, TheMemosFormOfUtf8AgreesWithMendingEachBreakAlone) {
    std::mt19937 random(20270103);
    const QByteArray pieces[] = {"a", "word ", U8(u8"ж"), U8(u8"中"), "\r", "\n", "\r\n", "\n\r"};
    for (int n = 0; n < 2000; ++n) {
        QByteArray bytes;
        const int length = int(random() % 300);
        // Odd rounds draw from the first four pieces, which hold no breaks, so those texts must
        // come through unchanged. Even rounds draw from all of them.
        while (bytes.size() < length)
            bytes += pieces[random() % (n % 2 ? 4 : std::size(pieces))];
        // Every hundredth text gets a run of x up to 39 bytes shorter than a stretch, so that the
        // stretch ends among the random pieces. These rounds are even and can therefore have
        // breaks at that limit.
        if (n % 100 == 0)
            bytes.prepend(QByteArray(MemoText::TSource::Stretch - qsizetype(random() % 40), 'x'));
        QByteArray expected;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            // The LF of a pair is skipped after the pair has been written as one break. "\n\r" is
            // no pair and becomes two breaks.
            const bool pair = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
            if (bytes[i] == '\r' || bytes[i] == '\n')
                expected += "\r\n";
            else
                expected += bytes[i];
            if (pair) ++i;
        }
        // The run of x in front may be very long, so the trace shows just the end, where the
        // random pieces are.
        SCOPED_TRACE(bytes.right(300).toHex().toStdString());
        MemoText::TSource source = Utf8Source(bytes, 1 << 24);
        ASSERT_EQ(source.Size(), expected.size());
        ASSERT_EQ(source.Characters(), QString::fromUtf8(expected).toUcs4().size());
        ASSERT_EQ(source.ReadAll(), expected);
    }
}

namespace {

// Works on QString's 16-bit units, so a character past U+FFFF comes out as two surrogates in the
// right order. No mark is added; rows that need one put it in front.
QByteArray Utf16(const char8_t* Text, bool BigEndian) {
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(Text));
    QByteArray out;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        // Little-endian puts the low byte first: Ж, U+0416, becomes 16 04, and 04 16 in
        // big-endian.
        out += BigEndian ? char(u >> 8) : char(u & 0xFF);
        out += BigEndian ? char(u & 0xFF) : char(u >> 8);
    }
    return out;
}

} // namespace

// UTF-16 is taken behind its mark whenever the rest is UTF-16, and without one only where the
// bytes leave no doubt; everything else reads as before.
TEST(TextFormatTest, Utf16IsDecidedByItsBytes) {
    // The two texts differ in their breaks as well, so a row also shows that breaks are found in
    // units of either byte order.
    const QByteArray le = Utf16(u8"Привет, мир\r\nSecond line\r\n", false);
    const QByteArray be = Utf16(u8"Привет, мир\nSecond line\n", true);
    // A mark does not decide alone: the bytes FF FE are also яю in Windows-1251, so the rest must
    // be well-formed UTF-16 too. An odd length or a lone surrogate rules that out. Without a mark
    // a NUL unit is enough to refuse, and so are the bytes 04 04, which give the same letter in
    // both orders.
    const DetectionCase cases[] = {
        {"little-endian with its mark", "\xFF\xFE" + le, teUtf16Le, lbCrLf, true},
        {"big-endian with its mark", "\xFE\xFF" + be, teUtf16Be, lbLf, true},
        {"a mark alone", "\xFF\xFE", teUtf16Le, lbCrLf, true},
        {"little-endian Cyrillic without a mark", le, teUtf16Le, lbCrLf, false},
        {"big-endian without a mark", be, teUtf16Be, lbLf, false},
        {"English without a mark", Utf16(u8"plain text\n", false), teUtf16Le, lbLf, false},
        // A break's byte standing in another unit is no break: U+0A0D and U+0D0A.
        {"units holding the bytes of CR and LF", "\xFF\xFE\x0D\x0A\x0A\x0D", teUtf16Le, lbCrLf, true},
        {"an odd length", le + "x", teAnsi, lbCrLf, false},
        {"a lone surrogate behind the mark", "\xFF\xFE" + le + QByteArray("\x00\xDC", 2), teAnsi, lbCrLf,
         false},
        {"a NUL unit without a mark", le + QByteArray(2, '\0'), teAnsi, lbCrLf, false},
        // Both byte orders read as Cyrillic letters: that is doubt.
        {"Є in either order", QByteArray("\x04\x04\x04\x04", 4), teAnsi, lbCrLf, false},
        {"ASCII", "plain text\r\n", teAnsi, lbCrLf, false},
        {"Windows-1251 that starts like a mark and is no UTF-16", Ansi(u8"яю — так зовут Юлю дома.\r\n"),
         teAnsi, lbCrLf, false},
    };
    for (const DetectionCase& c : cases)
        ExpectDetected(c);
}

TEST(TextFormatTest, FileBytesAreTheTextInItsEncodingWithItsBreaksAndMark) {
    // Breaks are changed as characters and not as bytes: in UTF-16 a CR LF is 0D 00 0A 00, and a
    // single LF in big-endian is 00 0A. The mark follows the encoding's byte order and is left out
    // for a code page even when the format asks for it. Files with NUL bytes are given with their
    // size, since a plain literal would end at the first one.
    struct Case {
        const char* Name;
        QByteArray Text; // the memo's UTF-8
        TTextFormat Format;
        QByteArray File;
    } cases[] = {
        {"KOI8-R", U8(u8"ёж\r\n"), {teKoi8R, lbCrLf, false}, "\xA3\xD6\r\n"},
        {"KOI8-R with LF", U8(u8"ёж\r\nа\rб"), {teKoi8R, lbLf, false}, "\xA3\xD6\n\xC1\n\xC2"},
        {"CP866, no mark for a code page", U8(u8"Ж\r\n"), {teCp866, lbCrLf, true}, "\x86\r\n"},
        {"UTF-16 LE with its mark",
         U8(u8"Ж\r\n"),
         {teUtf16Le, lbCrLf, true},
         QByteArray("\xFF\xFE\x16\x04\r\0\n\0", 8)},
        {"UTF-16 BE with LF", U8(u8"Ж\r\nz"), {teUtf16Be, lbLf, false}, QByteArray("\x04\x16\0\n\0z", 6)},
        {"UTF-16 empty with a mark", "", {teUtf16Be, lbCrLf, true}, "\xFE\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ToFileBytes(c.Text, c.Format), c.File);
    }
}

TEST(TextFormatTest, EveryEncodingHasANameAndAKeyThatReadsBack) {
    // A set keeps equal strings once, so a size equal to the number of encodings proves that no
    // two share a name or a key.
    QSet<QString> names, keys;
    for (const TTextEncoding e : AllEncodings) {
        names.insert(QString::fromLatin1(EncodingName(e)));
        keys.insert(QString::fromLatin1(EncodingKey(e)));
        // The key has to lead back to the same encoding, or a stored document would be read with
        // the wrong one.
        EXPECT_EQ(EncodingFromKey(EncodingKey(e)), e);
    }
    EXPECT_EQ(names.size(), int(std::size(AllEncodings)));
    EXPECT_EQ(keys.size(), int(std::size(AllEncodings)));
    // The keys recovery copies already hold.
    EXPECT_EQ(EncodingFromKey("windows-1251"), teAnsi);
    // These spellings are fixed; changing one would leave keys that are already stored unreadable.
    EXPECT_EQ(EncodingFromKey("utf-8"), teUtf8);
    // An unknown key gives no value instead of a default encoding, so the caller can tell the two
    // apart.
    EXPECT_EQ(EncodingFromKey("lf"), std::nullopt);
}
