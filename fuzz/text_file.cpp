// The file loader and the line-break normaliser against the byte-by-byte rule: a lone CR or LF
// becomes CR LF, a CR LF pair stays, every other byte is kept; and the memo's form of the bytes
// is that text decoded from Windows-1251.
#include "fuzz/FuzzSupport.h"
#include "platform/CodePage.h"
#include "platform/MemoText.h"
#include "platform/TextFile.h"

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

        const MemoText::TMemoText memo = MemoText::ToMemoText(bytes, capacity);
        Fuzz::Check(memo.TooLarge == !fits, "ToMemoText capacity", bytes);
        if (!fits) continue;
        Fuzz::Check((memo.Unchanged ? bytes : memo.Utf8) == utf8, "ToMemoText text", bytes);
        Fuzz::Check(memo.Ascii == ascii, "ToMemoText ascii", bytes);
    }
    return 0;
}
