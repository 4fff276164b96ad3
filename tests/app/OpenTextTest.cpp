// What an opened file holds: its bytes as Windows-1251 characters, NUL included, with CR LF line
// breaks, saved back as they came; positions in it; and the file names the roads hand over.
#include "platform/ComCtrls.h"
#include "platform/qt/MemoHandle.h"
#include "tests/app/OpenFixture.h"

namespace {

using OpenTextTest = OpenFixture;

// Every byte value but the two line-break characters, then a CR LF pair and NULs at the end.
QByteArray EveryByteButLineBreaks() {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n') bytes += char(b);
    return bytes + QByteArray("\r\n\0\0", 4);
}

TEST_F(OpenTextTest, NulAndEveryOtherByteAreHeldAndSavedBackUnchanged) {
    const QByteArray bytes = EveryByteButLineBreaks();
    const QString path = Put(QStringLiteral("bytes.bin"), bytes);
    CreateMainForm();
    Open(path);
    TMemo* memo = Form->ActiveMemo();
    EXPECT_EQ(memo->GetTextBuf(), bytes);
    EXPECT_EQ(memo->GetTextLen(), bytes.size());
    // Positions count characters: the selection from 0xC0 on is the 64 letters, then the break.
    memo->SetSelStart(0xC0 - 2);
    memo->SetSelLength(64);
    EXPECT_EQ(memo->SelText(), bytes.mid(0xC0 - 2, 64));

    QFile::remove(path);
    ASSERT_TRUE(Form->SaveFile());
    EXPECT_EQ(Contents(path), bytes);
}

TEST_F(OpenTextTest, BytesFrom0x80AreShownAsWindows1251Characters) {
    const QString path =
        Put(QStringLiteral("cyrillic.txt"), "\xCF\xF0\xE8\xE2\xE5\xF2, \xB8\xC6 \x88 \xB9\x98");
    CreateMainForm();
    Open(path);
    EXPECT_EQ(Form->ActiveMemo()->Editor()->text(), QStringLiteral("Привет, ёЖ € №\u0098"));
}

// Held as CR LF, so that a position counts a break as two; the file keeps its own breaks.
TEST_F(OpenTextTest, LineFeedBreaksAreHeldAsCrLfAndSavedAsLineFeeds) {
    const QString path = Put(QStringLiteral("unix.txt"), "one\ntwo\n");
    CreateMainForm();
    Open(path);
    EXPECT_EQ(Form->ActiveMemo()->Lines()->Strings(1), QByteArray("two"));
    EXPECT_EQ(Form->ActiveMemo()->GetTextBuf(), QByteArray("one\r\ntwo\r\n"));
    ASSERT_TRUE(Form->SaveFile());
    EXPECT_EQ(Contents(path), QByteArray("one\ntwo\n"));
}

// A text of one-byte characters is held without the engine's character index; the first longer
// character that comes in must bring it, or every offset after that character would be off.
TEST_F(OpenTextTest, PositionsStayRightWhenTheFirstCyrillicLetterIsTypedIntoALatinText) {
    const QString path = Put(QStringLiteral("latin.txt"), "hello\r\nworld");
    CreateMainForm();
    Open(path);
    TMemo* memo = Form->ActiveMemo();
    memo->SetSelStart(7);
    memo->SetFocus();
    for (QTest::KeyAction action : {QTest::Press, QTest::Release})
        QTest::sendKeyEvent(action, memo->Editor(), Qt::Key(0x0416), QStringLiteral("Ж"), Qt::NoModifier);
    EXPECT_EQ(memo->GetTextBuf(), QByteArray("hello\r\n\xC6world"));
    EXPECT_EQ(memo->GetTextLen(), 13);
    EXPECT_EQ(memo->SelStart(), 8);
    memo->SetSelStart(8);
    memo->SetSelLength(5);
    EXPECT_EQ(memo->SelText(), QByteArray("world"));
    memo->SetSelStart(6);
    memo->SetSelLength(3);
    EXPECT_EQ(memo->SelText(), QByteArray("\n\xC6w"));
}

TEST_F(OpenTextTest, NamesWithBlanksQuotesAndNonAsciiLettersOpenOnEveryRoad) {
    const QString names[] = {
        QStringLiteral("with  two blanks .txt"),
        QStringLiteral("it's \"quoted\".txt"),
        QStringLiteral("Папка с файлами/заметки ü.txt"),
        QStringLiteral("*literal star?.txt"),
    };
    std::vector<QString> paths;
    for (const QString& name : names)
        paths.push_back(Put(name, name.toUtf8()));

    // The dialog's and a drop's road, then the command line's through the long-name lookup.
    CreateMainForm();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i].toStdString());
        Open(paths[i]);
        EXPECT_EQ(LastDoc()->FileName, paths[i]);
        EXPECT_EQ(LastDoc()->Sheet->Caption(), QFileInfo(paths[i]).fileName());
        EXPECT_EQ(Form->ActiveMemo()->GetTextBuf(), Contents(paths[i]));
    }
    delete Form;
    CreateMainForm(QStringList(paths.begin(), paths.end()));
    ASSERT_EQ(Form->DocList.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i].toStdString());
        EXPECT_EQ(Form->DocList[i]->FileName, paths[i]);
        EXPECT_EQ(Form->DocList[i]->Memo->GetTextBuf(), Contents(paths[i]));
    }
    EXPECT_TRUE(Interaction.Messages.empty());
}

// '?' and '*' are ordinary characters of a Linux name: a command-line name that holds them opens
// the file of exactly that name, or asks about creating it, and never opens a file that a pattern
// reading of it would match.
TEST_F(OpenTextTest, ACommandLineNameWithWildcardCharactersNamesExactlyThatFile) {
    Put(QStringLiteral("notes-b.txt"), "b");
    Put(QStringLiteral("notes-a.txt"), "a");
    Put(QStringLiteral("a!.txt"), "not this one");
    Put(QStringLiteral("a?.txt"), "the one named");
    Interaction.Answers.push_back(IDNO);
    CreateMainForm({Dir.filePath(QStringLiteral("notes-*")), Dir.filePath(QStringLiteral("a?.txt"))});
    ASSERT_EQ(Interaction.Messages.size(), 1u);
    EXPECT_TRUE(Interaction.Messages[0].Text.startsWith(
        QStringLiteral("Cannot find the %1 file.").arg(Dir.filePath(QStringLiteral("notes-*")))));
    ASSERT_EQ(Form->DocList.size(), 1u);
    EXPECT_EQ(Form->DocList[0]->FileName, Dir.filePath(QStringLiteral("a?.txt")));
    EXPECT_EQ(Form->ActiveMemo()->GetTextBuf(), QByteArray("the one named"));
}

} // namespace
