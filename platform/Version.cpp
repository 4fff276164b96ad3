/*
 * Builds a version block as a tree of nodes, and reads one back out of an ELF file. A node is
 * three 16-bit words (its length, its value's length, a text flag), a null-terminated UTF-16 key,
 * a value and child nodes, value and children starting at multiples of four. FileVersionValue goes
 * the whole reading path: size, copy, the Translation value, then the string under the key made
 * from that value. The size call and the copy call each read the file anew; nothing is kept
 * between them.
 */
#include "platform/Version.h"

#include <QFile>
#include <QStringList>
#include <cstring>
#include <elf.h>
#include <memory>

namespace {
constexpr const char* VersionSection = ".scribora.version";

// Where the section lies in an ELF file: (offset, size), or (0, 0).
std::pair<quint64, quint64> FindSection(QFile& f) {
    // Read from the file's current position, so f must be newly opened.
    Elf64_Ehdr eh;
    if (f.read(reinterpret_cast<char*>(&eh), sizeof eh) != sizeof eh) return {0, 0};
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64) return {0, 0};
    // The table is read below straight into an array of Elf64_Shdr, so its entry size has to
    // match. ELF also writes a count of 0 when the number of sections does not fit the field; such
    // a file is taken to have no block.
    if (eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_shnum == 0 || eh.e_shstrndx >= eh.e_shnum) return {0, 0};
    std::vector<Elf64_Shdr> sections(eh.e_shnum);
    if (!f.seek(qint64(eh.e_shoff))) return {0, 0};
    const qint64 bytes = qint64(sizeof(Elf64_Shdr)) * eh.e_shnum;
    if (f.read(reinterpret_cast<char*>(sections.data()), bytes) != bytes) return {0, 0};
    const Elf64_Shdr& names = sections[eh.e_shstrndx];
    if (!f.seek(qint64(names.sh_offset))) return {0, 0};
    // QByteArray keeps a null after its data, so the strcmp below stops even at a name cut off by
    // the table's end.
    const QByteArray table = f.read(qint64(names.sh_size));
    for (const Elf64_Shdr& s : sections) {
        if (s.sh_name >= quint64(table.size())) continue;
        // A SHT_NOBITS section takes no room in the file, so its offset leads to no bytes of its
        // own.
        if (std::strcmp(table.constData() + s.sh_name, VersionSection) == 0 && s.sh_type != SHT_NOBITS)
            return {s.sh_offset, s.sh_size};
    }
    return {0, 0};
}

QByteArray ReadBlock(const QString& Path) {
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const auto [offset, size] = FindSection(f);
    // Six bytes are the three words a node begins with, so the (0, 0) of a failed search ends here
    // too. Sections over 1 MiB are refused before anything is read.
    if (size < 6 || size > (1u << 20) || !f.seek(qint64(offset))) return {};
    QByteArray block = f.read(qint64(size));
    if (block.size() != qint64(size)) return {};
    // The section may be padded; the block is as long as its first word says.
    std::uint16_t length;
    std::memcpy(&length, block.constData(), 2);
    if (length < 6 || length > block.size()) return {};
    block.truncate(length);
    return block;
}

// Copied rather than read through a cast pointer, so p may have any alignment.
std::uint16_t Word(const char* p) {
    std::uint16_t w;
    std::memcpy(&w, p, 2);
    return w;
}
// Rounds up to a multiple of four: 38 gives 40, and 40 stays 40.
std::size_t Align4(std::size_t n) { return (n + 3) & ~std::size_t(3); }

// The offsets count from the start of the block, not of the node, and End is one past the node's
// last byte. ValueBytes is in bytes for text as well.
struct Node {
    std::size_t Start = 0, End = 0, Value = 0, ValueBytes = 0, Children = 0;
    bool Text = false;
    QString Key;
};

// Reads the node at Start of a block of Size bytes; false when it does not fit.
bool ReadNode(const char* b, std::size_t Size, std::size_t Start, Node& n) {
    // For the root that BuildVersionInfo writes: the words take 6 bytes and "VS_VERSION_INFO" with
    // its null 32, so p ends at 38, Value is 40 and, after 52 bytes of value, Children is 92.
    if (Start + 6 > Size) return false;
    const std::uint16_t length = Word(b + Start), valueLength = Word(b + Start + 2),
                        type = Word(b + Start + 4);
    if (length < 6 || Start + length > Size) return false;
    n.Start = Start;
    n.End = Start + length;
    n.Text = type == 1;
    std::size_t p = Start + 6;
    n.Key.clear();
    while (p + 2 <= n.End && Word(b + p) != 0) {
        n.Key += QChar(Word(b + p));
        p += 2;
    }
    p += 2;
    n.Value = Align4(p);
    n.ValueBytes = n.Text ? std::size_t(valueLength) * 2 : valueLength;
    // A value length that runs past the node is cut to what the node holds; a key that leaves no
    // room for a value gives 0 bytes.
    if (n.Value + n.ValueBytes > n.End) n.ValueBytes = n.Value > n.End ? 0 : n.End - n.Value;
    n.Children = Align4(n.Value + n.ValueBytes);
    return true;
}
} // namespace

std::uint32_t GetFileVersionInfoSize(const QString& Path) { return std::uint32_t(ReadBlock(Path).size()); }

bool GetFileVersionInfo(const QString& Path, std::uint32_t Size, void* Data) {
    const QByteArray block = ReadBlock(Path);
    if (block.isEmpty() || Data == nullptr) return false;
    // A buffer that is too small still receives the beginning of the block, but the result is then
    // false.
    std::memcpy(Data, block.constData(), std::min<std::size_t>(Size, std::size_t(block.size())));
    return Size >= std::uint32_t(block.size());
}

bool VerQueryValue(const void* Block, const QString& SubBlock, const void** Value, std::uint32_t* Length) {
    if (!Block || !Value || !Length) return false;
    const char* b = static_cast<const char*>(Block);
    // The block carries its own size, so Block must point to at least as many bytes as its first
    // word says.
    const std::size_t size = Word(b);
    Node node;
    if (!ReadNode(b, size, 0, node)) return false;
    // Empty parts are skipped, so a SubBlock of just "\" finds the root's own value.
    for (const QString& part : SubBlock.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        bool found = false;
        for (std::size_t p = node.Children; p < node.End;) {
            Node child;
            // A child is bounded by its parent's End, not by the block's. ReadNode accepts no
            // length below 6, so p moves forward on each round.
            if (!ReadNode(b, node.End, p, child)) break;
            if (child.Key.compare(part, Qt::CaseInsensitive) == 0) {
                node = child;
                found = true;
                break;
            }
            // The padding between siblings is not counted in a child's length.
            p = Align4(child.End);
        }
        if (!found) return false;
    }
    *Value = b + node.Value;
    *Length = std::uint32_t(node.Text ? node.ValueBytes / 2 : node.ValueBytes);
    return true;
}

// ---------------------------------------------------------------------------------------------
namespace {
class BlockWriter {
public:
    // Writes a node; Body writes its value and children. Returns the node's start.
    template <class F> void NodeOf(const QString& Key, std::uint16_t ValueLength, bool Text, F&& Body) {
        // Padding before start is taken counts towards the parent's length, not this node's.
        Pad();
        const qsizetype start = FOut.size();
        PutWord(0);
        PutWord(ValueLength);
        PutWord(Text ? 1 : 0);
        PutText(Key);
        Pad();
        Body();
        // Known only after Body has written the value and the children, so the 0 put first is
        // overwritten here. start is an offset because FOut's buffer may move as it grows. The
        // field has 16 bits: a node must stay below 65,536 bytes.
        const std::uint16_t length = std::uint16_t(FOut.size() - start);
        std::memcpy(FOut.data() + start, &length, 2);
    }
    void PutWord(std::uint16_t w) { FOut.append(reinterpret_cast<const char*>(&w), 2); }
    void PutDword(std::uint32_t d) { FOut.append(reinterpret_cast<const char*>(&d), 4); }
    void PutText(const QString& s) {
        for (QChar c : s)
            PutWord(c.unicode());
        PutWord(0);
    }
    void Pad() {
        while (FOut.size() % 4)
            FOut.append('\0');
    }
    QByteArray FOut;
};

std::pair<std::uint32_t, std::uint32_t> VersionWords(const QString& v) {
    const QStringList p = v.split(QLatin1Char('.'));
    auto at = [&](int i) { return i < p.size() ? p[i].toUInt() & 0xFFFF : 0u; };
    return {at(0) << 16 | at(1), at(2) << 16 | at(3)};
}
} // namespace

QByteArray BuildVersionInfo(const TVersionStrings& S, std::uint16_t Language, std::uint16_t CodePage) {
    BlockWriter w;
    // Plain pairs rather than structured bindings: the lambdas below capture them, which
    // clang before 16 refuses for bindings.
    const std::pair<std::uint32_t, std::uint32_t> file = VersionWords(S.FileVersion);
    // The fixed product version is the file version too; the string table has its own.
    const std::pair<std::uint32_t, std::uint32_t> product = file;
    // Language 0x0409 and code page 0x04E4 give "040904E4", the key that FileVersionValue forms
    // again from the Translation value.
    const QString table = QStringLiteral("%1%2")
                              .arg(Language, 4, 16, QLatin1Char('0'))
                              .arg(CodePage, 4, 16, QLatin1Char('0'))
                              .toUpper();
    // 52 is the size in bytes of the thirteen double words written first in the body.
    w.NodeOf(QStringLiteral("VS_VERSION_INFO"), 52, false, [&] {
        for (std::uint32_t d : {0xFEEF04BDu, 0x00010000u, file.first, file.second, product.first,
                                product.second, 0x3Fu, 0u, 0x40004u, 1u, 0u, 0u, 0u})
            w.PutDword(d);
        w.NodeOf(QStringLiteral("StringFileInfo"), 0, true, [&] {
            w.NodeOf(table, 0, true, [&] {
                const std::pair<const char*, QString> strings[] = {
                    {"CompanyName", S.CompanyName},       {"FileDescription", S.FileDescription},
                    {"FileVersion", S.FileVersion},       {"InternalName", S.InternalName},
                    {"LegalCopyright", S.LegalCopyright}, {"OriginalFilename", S.OriginalFilename},
                    {"ProductName", S.ProductName},       {"ProductVersion", S.ProductVersion},
                };
                for (const auto& entry : strings) {
                    const QString& value = entry.second;
                    // A text value's length is in characters with the null: "1.2" gives 4, which
                    // ReadNode doubles to 8 bytes.
                    w.NodeOf(QLatin1String(entry.first), std::uint16_t(value.size() + 1), true,
                             [&] { w.PutText(value); });
                }
            });
        });
        w.NodeOf(QStringLiteral("VarFileInfo"), 0, true, [&] {
            w.NodeOf(QStringLiteral("Translation"), 4, false, [&] {
                w.PutWord(Language);
                w.PutWord(CodePage);
            });
        });
    });
    return w.FOut;
}

QString FileVersionValue(const QString& Path, const QString& Name) {
    const std::uint32_t size = GetFileVersionInfoSize(Path);
    if (size == 0) return {};
    std::unique_ptr<char[]> block(new char[size]);
    // Also false when the block has grown since its size was asked.
    if (!GetFileVersionInfo(Path, size, block.get())) return {};
    const void* value = nullptr;
    std::uint32_t length = 0;
    if (!VerQueryValue(block.get(), QStringLiteral("\\VarFileInfo\\Translation"), &value, &length) ||
        length < 4)
        return {};
    std::uint16_t translation[2];
    std::memcpy(translation, value, 4);
    const QString key = QStringLiteral("%1%2")
                            .arg(translation[0], 4, 16, QLatin1Char('0'))
                            .arg(translation[1], 4, 16, QLatin1Char('0'))
                            .toUpper();
    if (!VerQueryValue(block.get(), QStringLiteral("\\StringFileInfo\\%1\\%2").arg(key, Name), &value,
                       &length) ||
        length == 0)
        return {};
    // The length includes the null, which is dropped here: 6 for "1.2.3" leaves 5 characters. The
    // value lies at a multiple of four within the block, so it is aligned for char16_t.
    return QString::fromUtf16(static_cast<const char16_t*>(value), qsizetype(length) - 1);
}
