// The Cyrillic code-page detector on real text: messages of Debian packages' translations (the
// package named at each), in every code page that has their letters, whole and cut short; text
// without Cyrillic letters, and text too short to tell, stays Windows-1251; a word is enough
// where its readings differ plainly.
#include "platform/CyrillicDetector.h"
#include "platform/Encodings.h"
#include "platform/TextFormat.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <random>

using CyrillicDetector::Judge;

namespace {

struct TSample {
    const char* Language;
    const char* Source;
    const char8_t* Text;
};

// Translations shipped in /usr/share/locale/<language>/LC_MESSAGES; none of them is in the
// detector's training text.
const TSample Samples[] = {
    {"ru", "coreutils",
     u8"предупреждение: неэкранированная обратная косая черта в конце строки непереносима между "
     u8"платформами"},
    {"ru", "gtk30",
     u8"Нажмите на элемент в палитре, чтобы сделать его текущим цветом. Чтобы изменить этот элемент, "
     u8"перетащите сюда образец цвета или нажмите правую клавишу мыши и выберите «Сохранить цвет здесь»"},
    {"uk", "coreutils",
     u8"Виконати переформатування числа ЧИСЛО або чисел зі стандартного джерела даних, якщо ЧИСЛО не "
     u8"вказано."},
    {"uk", "glib20",
     u8"Пароль було декілька разів введено неправильно, після наступних відмов ваш доступ буде "
     u8"заблоковано."},
    {"be", "glib20",
     u8"Немагчыма вызначыць адрас сеансавай магістралі (такая здольнасць не рэалізаваная для вашай "
     u8"аперацыйнай сістэмы)"},
    {"bg", "glib20",
     u8"Количеството памет, необходимо за обработката на записа, е по-голямо от наличното адресно "
     u8"пространство."},
    {"sr", "tar",
     u8"покушава извлачење датотека са истим власништвом које постоји у архиви (основно је за "
     u8"администратора)"},
    {"mk", "gtk30-properties",
     u8"Ознака која може да биде прикажан од менаџерот на прозорци кога скокачкиот прозорец се "
     u8"одделува"},
};

constexpr TTextEncoding CodePages[] = {teAnsi, teKoi8R, teKoi8U, teCp866, teIso88595, teMacCyrillic};

QByteArray U8(const char8_t* Text) { return QByteArray(reinterpret_cast<const char*>(Text)); }

// The first Length characters of the text.
QByteArray Prefix(const char8_t* Text, int Length) {
    return QString::fromUtf8(U8(Text)).left(Length).toUtf8();
}

// Whether the detector's answer reads the bytes as the text (two code pages may read it alike).
bool ReadsAs(TTextEncoding Answer, const QByteArray& Bytes, const QByteArray& Utf8) {
    return Encodings::CodePageOf(Answer).Decode(Bytes) == Utf8;
}

} // namespace

TEST(CyrillicDetectorTest, EveryLanguageIsReadRightInEveryCodePageThatHoldsIt) {
    int judged = 0;
    for (const TSample& s : Samples) {
        for (const TTextEncoding page : CodePages) {
            const Encodings::TCodePage& codePage = Encodings::CodePageOf(page);
            for (const int length : {200, 50}) {
                const QByteArray text = Prefix(s.Text, length);
                if (codePage.CountLacking(text) > 0) continue;
                SCOPED_TRACE(std::string(s.Language) + " (" + s.Source + ") in " +
                             TextFormat::EncodingName(page) + ", " + std::to_string(length) + " characters");
                const QByteArray bytes = codePage.Encode(text);
                const TTextEncoding answer = Judge(bytes).Encoding;
                EXPECT_TRUE(ReadsAs(answer, bytes, text)) << TextFormat::EncodingName(answer);
                // The whole detection says the same of the file.
                EXPECT_EQ(TextFormat::Detect(bytes).Format.Encoding, answer);
                ++judged;
            }
        }
    }
    // Each language in Windows-1251, ISO-8859-5 and Mac Cyrillic at least, Russian and Bulgarian in all.
    EXPECT_GE(judged, 60);
}

TEST(CyrillicDetectorTest, AWordIsEnoughWhereOnlyOneCodePageReadsItAsOne) {
    const struct {
        const char8_t* Word;
        TTextEncoding Encoding;
    } cases[] = {{u8"Нет", teKoi8R},
                 {u8"Да", teCp866},
                 {u8"Дети", teMacCyrillic},
                 {u8"Мир", teIso88595},
                 {u8"Дом", teAnsi}};
    for (const auto& c : cases) {
        SCOPED_TRACE(TextFormat::EncodingName(c.Encoding));
        EXPECT_EQ(Judge(Encodings::CodePageOf(c.Encoding).Encode(U8(c.Word))).Encoding, c.Encoding);
    }
}

TEST(CyrillicDetectorTest, CodePagesThatReadATextAlikeGoToTheOneUsedMost) {
    // Russian letters stand alike in KOI8-R and KOI8-U: KOI8-R, the one used for Russian.
    const QByteArray russian = U8(Samples[0].Text);
    EXPECT_EQ(Judge(Encodings::CodePageOf(teKoi8U).Encode(russian)).Encoding, teKoi8R);
    // Ukrainian letters that only KOI8-U has.
    const QByteArray ukrainian = U8(Samples[3].Text);
    EXPECT_EQ(Judge(Encodings::CodePageOf(teKoi8U).Encode(ukrainian)).Encoding, teKoi8U);
    // Without capitals and without "я", Windows-1251 and Mac Cyrillic read alike: Windows-1251.
    const QByteArray lower = U8(u8"предупреждение: черта в конце строки");
    EXPECT_EQ(Judge(Encodings::CodePageOf(teMacCyrillic).Encode(lower)).Encoding, teAnsi);
}

TEST(CyrillicDetectorTest, TextWithoutCyrillicLettersOrTooShortToTellStaysWindows1251) {
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"English", "Report bugs to the mailing list; include the version number.\r\n"},
        // German and French in Latin-1 (from the same packages' translations): their letters
        // beyond ASCII stand among Latin letters.
        {"German in Latin-1",
         QString::fromUtf8(U8(u8"Größe der Datei für den Überblick; ungültige Einträge werden übersprungen"))
             .toLatin1()},
        {"French in Latin-1",
         QString::fromUtf8(U8(u8"Impossible d'ouvrir le fichier « %s » : accès refusé. Réessayez après la "
                              u8"mise à jour du système."))
             .toLatin1()},
        {"sizes with the multiplication sign",
         QString::fromUtf8(U8(u8"A4×7 10×13 12×19 5×7 A0×3")).toLatin1()},
        {"one letter", Encodings::CodePageOf(teKoi8R).Encode(U8(u8"я"))},
        {"ISO-8859-5 letters among Latin ones", Encodings::CodePageOf(teIso88595).Encode(U8(u8"Ok, Юg"))},
        {"every byte in order",
         [] {
             QByteArray all;
             for (int b = 0; b < 256; ++b)
                 all += char(b);
             return all;
         }()},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Judge(c.Bytes).Encoding, teAnsi);
    }
    // Bytes that are no text: a thousand random strings of every length up to 200.
    std::mt19937 random(866);
    for (int n = 0; n < 1000; ++n) {
        QByteArray bytes(1 + int(random() % 200), Qt::Uninitialized);
        for (char& b : bytes)
            b = char(random() % 256);
        EXPECT_EQ(Judge(bytes).Encoding, teAnsi) << bytes.toHex().toStdString();
    }
}

TEST(CyrillicDetectorTest, ALongFileIsJudgedByAnExcerptOfBoundedSize) {
    // 4 MiB of KOI8-R text: the excerpt is its head and eight pieces, and tells KOI8-R.
    const QByteArray line = Encodings::CodePageOf(teKoi8R).Encode(U8(Samples[1].Text)) + "\r\n";
    QByteArray file;
    while (file.size() < 4 * 1024 * 1024)
        file += line;
    const QByteArray excerpt = CyrillicDetector::Excerpt(file);
    EXPECT_LE(excerpt.size(), 32 * 1024 + 8 * (4 * 1024 + 1));
    EXPECT_TRUE(file.startsWith(excerpt.left(32 * 1024)));
    EXPECT_EQ(Judge(file).Encoding, teKoi8R);
    // A short file is read whole.
    EXPECT_EQ(CyrillicDetector::Excerpt(line), line);
    // Cyrillic only past the head, between the pieces, is not seen: the file stays Windows-1251.
    QByteArray english(8 * 1024 * 1024, 'x');
    english.replace(40 * 1024, line.size(), line);
    EXPECT_EQ(Judge(english).Encoding, teAnsi);
}
