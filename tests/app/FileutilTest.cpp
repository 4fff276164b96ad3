#include "app/Fileutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TPathCase {
    const char* Input; // "%R" stands for the temporary folder
    const char* Expected;
};

class FileutilTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        ASSERT_TRUE(QDir(Root.path()).mkpath(QStringLiteral("Folder")));
        ASSERT_TRUE(QDir(Root.path()).mkpath(QStringLiteral("Папка")));
        ASSERT_TRUE(QDir(Root.path()).mkpath(QStringLiteral("Folder1")));
        for (const char* name : {"Folder/File.txt", "Folder/Other.txt", "Folder/.hidden", "Folder/a1.txt",
                                 "Folder/a[1].txt", "Folder/a!.txt", "Folder/a?.txt", "Folder/why1.txt",
                                 "Folder/star*", "Folder1/f.txt", "Папка/файл.txt"}) {
            QFile file(Root.filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        }
        // Relative paths are looked up from the current folder.
        Previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(Root.path()));
    }
    void TearDown() override { QDir::setCurrent(Previous); }

    QString Expand(const char* text) const {
        return QString::fromUtf8(text).replace(QStringLiteral("%R"), Root.path());
    }

    QTemporaryDir Root;
    QString Previous;
};

// On Linux '?' and '*' are ordinary characters of a name and there are no short aliases: every
// component is looked up exactly, so a path comes back as given, and never as another file that
// a pattern reading of it would match ("a?.txt" is not "a!.txt", "why?.txt" not "why1.txt").
TEST_F(FileutilTest, ShortToLongPathLooksEachComponentUpExactlyAndKeepsThePathAsGiven) {
    const char* const cases[] = {
        "",
        "*.txt",
        "Fold*/File.txt",
        "/",
        "%R/Folder/",
        "%R//Folder//File.txt",
        "%R/Folder/File.txt",
        "%R/Folder/*.txt",    // no such file: not the first .txt
        "%R/Folder/a?.txt",   // the file of that name, not a!.txt nor a1.txt
        "%R/Folder/why?.txt", // missing, and not why1.txt
        "%R/Folder/star*",    // the file of that name
        "%R/Folder?/f.txt",   // not Folder1/f.txt
        "%R/Folder/a[1].txt",
        "%R/Fold*/Missing/F*",
        "Folder/O*",
        "%R/Папка/файл.txt",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(ShortToLongPath(Expand(c)), Expand(c));
    }
}

TEST_F(FileutilTest, FindLongNameGivesTheNameOfTheEntryThatExistsExactlyOrNothing) {
    const TPathCase cases[] = {
        {"%R/Folder/File.txt", "File.txt"},
        {"%R/Folder/a?.txt", "a?.txt"},
        {"%R/Folder/why?.txt", ""},
        {"%R/Folder/O*", ""},
        {"%R/Folder/.*", ""},
        {"%R/Folder/.hidden", ".hidden"},
        {"%R/Folder/missing.txt", ""},
        {"%R/Missing/File.txt", ""},
        {"%R/Folder/", ""},
        {"%R/Folder1", "Folder1"},
    };
    for (const TPathCase& c : cases) {
        SCOPED_TRACE(c.Input);
        EXPECT_EQ(FindLongName(Expand(c.Input)), QString::fromUtf8(c.Expected));
    }
    // The system reads a name only up to a NUL: a name holding one names no entry at all.
    EXPECT_EQ(FindLongName(Expand("%R/Folder/File.txt") + QChar(0) + QStringLiteral("x")), QString());
}

} // namespace
