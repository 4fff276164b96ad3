// The version block: built, found in a program file's section, and searched by path.
#include "platform/Version.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

QString Text(const void* Block, const QString& Path) {
    const void* v = nullptr;
    std::uint32_t n = 0;
    if (!VerQueryValue(Block, Path, &v, &n) || n == 0) return QStringLiteral("<none>");
    return QString::fromUtf16(static_cast<const char16_t*>(v), qsizetype(n) - 1);
}

TEST(VersionTest, TheStringsAndTheTranslationOfABuiltBlockAreFoundByPath) {
    TVersionStrings s;
    s.FileVersion = QStringLiteral("1.2.0.249");
    s.ProductName = QStringLiteral("Scribora");
    const QByteArray block = BuildVersionInfo(s, 0x0409, 0x04E4);
    // The table's key is the language and code page given to BuildVersionInfo, as four hex digits
    // each: 0x0409 and 0x04E4 make 040904E4. Another code page, as in 04090000 below, must find
    // nothing.
    EXPECT_EQ(Text(block.constData(), QStringLiteral("\\StringFileInfo\\040904E4\\FileVersion")),
              QStringLiteral("1.2.0.249"));
    EXPECT_EQ(Text(block.constData(), QStringLiteral("\\StringFileInfo\\040904E4\\ProductName")),
              QStringLiteral("Scribora"));
    EXPECT_EQ(Text(block.constData(), QStringLiteral("\\StringFileInfo\\040904E4\\Missing")),
              QStringLiteral("<none>"));
    EXPECT_EQ(Text(block.constData(), QStringLiteral("\\StringFileInfo\\04090000\\FileVersion")),
              QStringLiteral("<none>"));
    const void* v = nullptr;
    std::uint32_t n = 0;
    ASSERT_TRUE(VerQueryValue(block.constData(), QStringLiteral("\\VarFileInfo\\Translation"), &v, &n));
    // Here the length is in bytes, not characters: two 16-bit words, the language before the code
    // page.
    ASSERT_EQ(n, 4u);
    const auto* words = static_cast<const std::uint16_t*>(v);
    EXPECT_EQ(words[0], 0x0409);
    EXPECT_EQ(words[1], 0x04E4);
}

TEST(VersionTest, TheProgramFileCarriesItsBlockAndOtherFilesHaveNone) {
    // The file read is the running test program itself, so this needs the application object to
    // exist, and the version expected below is the one built into that program.
    const QString self = QCoreApplication::applicationFilePath();
    const std::uint32_t size = GetFileVersionInfoSize(self);
    ASSERT_GT(size, 0u);
    QByteArray block(qsizetype(size), '\0');
    ASSERT_TRUE(GetFileVersionInfo(self, size, block.data()));
    EXPECT_EQ(Text(block.constData(), QStringLiteral("\\StringFileInfo\\040904E4\\ProductVersion")),
              QStringLiteral("1.2.0.0"));
    // A program, a text file and a path that does not exist all answer with size 0.
    for (const char* other : {"/bin/sh", "/etc/hostname", "/nonexistent"})
        EXPECT_EQ(GetFileVersionInfoSize(QLatin1String(other)), 0u) << other;
}

} // namespace
