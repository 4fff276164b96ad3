// Documents in the other Cyrillic code pages and in UTF-16: a file opens readable in the encoding
// its bytes show and is saved back byte for byte; every byte of each code page comes back; what
// enters a document keeps to its code page; a change of encoding says what it would lose.
#include "app/Main.h"
#include "app/RecoveryCopy.h"
#include "platform/ActnList.h"
#include "platform/Encodings.h"
#include "platform/Menus.h"
#include "platform/qt/MemoHandle.h"
#include "tests/app/OpenFixture.h"
#include "tests/support/AnsiText.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

QByteArray U8(const char8_t* Text) { return QByteArray(reinterpret_cast<const char*>(Text)); }

QByteArray In(TTextEncoding Encoding, const QByteArray& Utf8) { return InEncoding(Encoding, Utf8); }

// Russian and Ukrainian from Debian's translations of GTK and GLib.
const QByteArray Russian = U8(u8"Нажмите на элемент в палитре, чтобы сделать его текущим цветом.\r\n"
                              u8"Чтобы изменить этот элемент, перетащите сюда образец цвета.\r\n");
const QByteArray Ukrainian =
    U8(u8"Пароль було декілька разів введено неправильно, після наступних відмов ваш доступ буде "
       u8"заблоковано.\r\nЇжак і ґанок.\r\n");

class CodePageDocumentTest : public OpenFixture {
protected:
    void TypeCharacter(const QString& Text) {
        Memo()->SetFocus();
        for (QTest::KeyAction action : {QTest::Press, QTest::Release})
            QTest::sendKeyEvent(action, Memo()->Editor(), Qt::Key_unknown, Text, Qt::NoModifier);
    }
    QByteArray EveryByteButLineBreaks() {
        QByteArray bytes;
        for (int b = 0; b < 256; ++b)
            if (b != '\r' && b != '\n') bytes += char(b);
        return bytes + "\r\n";
    }
};

} // namespace

TEST_F(CodePageDocumentTest, AFileInEachEncodingOpensReadableAndIsSavedBackByteForByte) {
    const QByteArray lf = QByteArray(Russian).replace("\r\n", "\n");
    const struct {
        const char* Name;
        QByteArray Bytes;
        QByteArray Text; // the memo's, with CR LF breaks
        TTextFormat Format;
    } cases[] = {
        {"Windows-1251", In(teAnsi, Russian), Russian, {teAnsi, lbCrLf, false}},
        {"KOI8-R", In(teKoi8R, Russian), Russian, {teKoi8R, lbCrLf, false}},
        {"KOI8-R with LF", In(teKoi8R, lf), Russian, {teKoi8R, lbLf, false}},
        {"KOI8-U", In(teKoi8U, Ukrainian), Ukrainian, {teKoi8U, lbCrLf, false}},
        {"CP866", In(teCp866, Russian), Russian, {teCp866, lbCrLf, false}},
        {"ISO-8859-5", In(teIso88595, Russian), Russian, {teIso88595, lbCrLf, false}},
        {"Mac Cyrillic", In(teMacCyrillic, Russian), Russian, {teMacCyrillic, lbCrLf, false}},
        {"UTF-16 LE with its mark", "\xFF\xFE" + In(teUtf16Le, Russian), Russian, {teUtf16Le, lbCrLf, true}},
        {"UTF-16 BE with its mark and LF", "\xFE\xFF" + In(teUtf16Be, lf), Russian, {teUtf16Be, lbLf, true}},
        {"UTF-16 LE without a mark", In(teUtf16Le, Ukrainian), Ukrainian, {teUtf16Le, lbCrLf, false}},
        {"UTF-16 BE without a mark, LF", In(teUtf16Be, lf), Russian, {teUtf16Be, lbLf, false}},
        {"UTF-16 past the first plane",
         In(teUtf16Le, U8(u8"Смайлик 😀 и ещё 中文\r\n")),
         U8(u8"Смайлик 😀 и ещё 中文\r\n"),
         {teUtf16Le, lbCrLf, false}},
    };
    CreateMainForm();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Put(QStringLiteral("text.txt"), c.Bytes);
        Open(path);
        EXPECT_EQ(Memo()->Lines()->Format(), c.Format);
        EXPECT_EQ(Memo()->Editor()->text(), QString::fromUtf8(c.Text)) << "what the window shows";
        EXPECT_EQ(Memo()->GetTextLen(), QString::fromUtf8(c.Text).toUcs4().size());
        EXPECT_FALSE(Memo()->Modified());
        ASSERT_TRUE(Form->SaveFile());
        EXPECT_EQ(Contents(path), c.Bytes);
    }
}

TEST_F(CodePageDocumentTest, EveryByteOfEachCodePageIsReadAsItsCharacterAndSavedBackUnchanged) {
    const QByteArray bytes = EveryByteButLineBreaks();
    const QString path = Put(QStringLiteral("bytes.bin"), bytes);
    CreateMainForm();
    Open(path);
    for (const TTextEncoding e : TextFormat::AllEncodings) {
        if (!TextFormat::IsEightBit(e)) continue;
        SCOPED_TRACE(TextFormat::EncodingName(e));
        Memo()->Lines()->LoadFromFile(path, e);
        EXPECT_EQ(Memo()->GetTextBuf(), e == teAnsi ? bytes : Encodings::CodePageOf(e).Decode(bytes));
        EXPECT_EQ(Memo()->GetTextLen(), bytes.size());
        // Positions count characters: the 64 bytes from 0xC0 on, whatever each is in the code page.
        Memo()->SetSelStart(0xC0 - 2);
        Memo()->SetSelLength(64);
        EXPECT_EQ(Memo()->SelText(), e == teAnsi ? bytes.mid(0xC0 - 2, 64)
                                                 : Encodings::CodePageOf(e).Decode(bytes.mid(0xC0 - 2, 64)));
        ASSERT_TRUE(Form->SaveFile());
        EXPECT_EQ(Contents(path), bytes);
    }
}

TEST_F(CodePageDocumentTest, WhatEntersADocumentKeepsToItsCodePage) {
    const QByteArray line = Russian.left(Russian.indexOf('\r') + 2);
    const QString path = Put(QStringLiteral("koi8.txt"), In(teKoi8R, U8(u8"ёж\r\n") + line));
    CreateMainForm();
    Open(path);
    ASSERT_EQ(Memo()->Lines()->Encoding(), teKoi8R);
    Memo()->SetSelStart(2);
    // Typed: Ukrainian і is not in KOI8-R, ж and the box-drawing ═ are.
    TypeCharacter(QStringLiteral("і"));
    TypeCharacter(QStringLiteral("ж"));
    TypeCharacter(QStringLiteral("═"));
    // Pasted and written by the program (a Replace All's text, the ".LOG" stamp's road).
    QGuiApplication::clipboard()->setText(QStringLiteral("€ї😀a"));
    Memo()->PasteFromClipboard();
    Memo()->SetSelText(Memo()->EncodeText(QStringLiteral("Ђз")));
    Memo()->SetSelStart(0);
    Memo()->SetSelLength(1);
    EXPECT_EQ(Memo()->ReplaceAll(Memo()->EncodeText(QStringLiteral("ё")),
                                 Memo()->EncodeText(QStringLiteral("ґЁ")), true),
              1);
    EXPECT_EQ(Memo()->GetTextBuf(), U8(u8"?Ёж?ж═???a?з\r\n") + line);
    EXPECT_EQ(Memo()->CharactersNotIn(teKoi8R), 0);
    ASSERT_TRUE(Form->SaveFile());
    EXPECT_EQ(Contents(path), In(teKoi8R, U8(u8"?Ёж?ж═???a?з\r\n") + line));
}

TEST_F(CodePageDocumentTest, ConversionsWorkOnTheDocumentsCharacters) {
    const QString path =
        Put(QStringLiteral("mac.txt"), In(teMacCyrillic, U8(u8"Привет, ёжик! Як справи?\r\n")));
    CreateMainForm();
    Open(path);
    ASSERT_EQ(Memo()->Lines()->Encoding(), teMacCyrillic);
    TMenuItem* upper = Form->ConvertItems()[2];
    ASSERT_EQ(upper->Caption(), QStringLiteral("&Uppercase"));
    upper->Click();
    EXPECT_EQ(Memo()->GetTextBuf(), U8(u8"ПРИВЕТ, ЁЖИК! ЯК СПРАВИ?\r\n"));
    ASSERT_TRUE(Form->SaveFile());
    EXPECT_EQ(Contents(path), In(teMacCyrillic, U8(u8"ПРИВЕТ, ЁЖИК! ЯК СПРАВИ?\r\n")));
}

// Mac Cyrillic has µ and ƒ but not their capitals: they stay as they are, never '?'.
TEST_F(CodePageDocumentTest, ACaseChangeLeavesALetterWhoseOtherCaseTheCodePageLacks) {
    const QString path = Put(QStringLiteral("mac.txt"), In(teMacCyrillic, U8(u8"µ-мезон и ƒ-число\r\n")));
    CreateMainForm();
    Open(path);
    // Without capitals or "я" it reads as Windows-1251 too, which the detector takes.
    Memo()->Lines()->LoadFromFile(path, teMacCyrillic);
    for (const char* item : {"Uppercase1", "InvertCase1", "Capitalize1"}) {
        SCOPED_TRACE(item);
        Memo()->SetSelStart(0);
        Item(item)->Click();
    }
    EXPECT_EQ(Memo()->GetTextBuf(), U8(u8"µ-мезон И ƒ-число\r\n"));
    ASSERT_TRUE(Form->SaveFile());
    EXPECT_EQ(Contents(path), In(teMacCyrillic, U8(u8"µ-мезон И ƒ-число\r\n")));
}

TEST_F(CodePageDocumentTest, ANewEncodingReplacesWhatItLacksAndTheMenuAsksFirst) {
    const QByteArray text = U8(u8"Їжак ═ ґанок, ") + Ukrainian;
    const QString path = Put(QStringLiteral("uk.txt"), In(teKoi8U, text));
    CreateMainForm();
    Open(path);
    ASSERT_EQ(Memo()->Lines()->Encoding(), teKoi8U);
    // Ukrainian і, ї, ґ are not in KOI8-R; ═ is not in Windows-1251 nor ISO-8859-5, and ґ not in
    // the latter.
    const auto count = [&](char32_t c) { return QString::fromUtf8(text).toUcs4().count(c); };
    const qsizetype ukrainian = count(U'і') + count(U'ї') + count(U'Ї') + count(U'ґ');
    EXPECT_EQ(Memo()->CharactersNotIn(teKoi8R), ukrainian);
    EXPECT_EQ(Memo()->CharactersNotIn(teAnsi), 1);
    EXPECT_EQ(Memo()->CharactersNotIn(teIso88595), count(U'ґ') + 1);
    EXPECT_EQ(Memo()->CharactersNotIn(teUtf16Be), 0);
    // Between code pages: one '?' for each lacking character, the caret where it was.
    Memo()->SetSelStart(3);
    Memo()->Lines()->SetEncoding(teKoi8R);
    QByteArray koi8r = text;
    for (const char8_t* c : {u8"і", u8"ї", u8"Ї", u8"ґ"})
        koi8r.replace(U8(c), "?");
    EXPECT_EQ(Memo()->GetTextBuf(), koi8r);
    EXPECT_EQ(Memo()->SelStart(), 3);
    // To Windows-1251 by the menu: it asks, naming the one character Windows-1251 lacks.
    Interaction.Answers.push_back(IDYES);
    Form->FileEncodingAnsi1->Execute();
    ASSERT_EQ(Interaction.Messages.size(), 1u);
    EXPECT_TRUE(
        Interaction.Messages[0].Text.contains(QStringLiteral("1 character that Windows-1251 does not have")))
        << Interaction.Messages[0].Text.toStdString();
    EXPECT_EQ(Memo()->Lines()->Encoding(), teAnsi);
    ASSERT_TRUE(Form->SaveFile());
    EXPECT_EQ(Contents(path), CodePage::Utf8ToAnsi(QByteArray(koi8r).replace(U8(u8"═"), "?")));
}

TEST_F(CodePageDocumentTest, ARecoveryCopyKeepsTheEncoding) {
    for (const TTextEncoding e : TextFormat::AllEncodings) {
        SCOPED_TRACE(TextFormat::EncodingName(e));
        TRecoveryCopy copy;
        copy.FileName = QStringLiteral("/tmp/a.txt");
        copy.Format = {e, lbLf, TextFormat::IsUtf16(e)};
        const std::optional<TRecoveryCopy> read = ParseRecoveryCopy(RecoveryCopyHead(copy, 1) + "x");
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Format, copy.Format);
    }
}
