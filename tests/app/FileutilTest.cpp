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
        for (const char* name : {"Folder/File.txt", "Folder/Other.txt", "Folder/.hidden", "Folder/a1.txt",
                                 "Folder/a[1].txt", "Папка/файл.txt"}) {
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

TEST_F(FileutilTest, ShortToLongPathExpandsOnlyWhatASearchFindsAndKeepsTheRestAsWritten) {
    const TPathCase cases[] = {
        {"", ""},
        {"*.txt", "*.txt"},                   // no separator: nothing is looked up
        {"Fold*/File.txt", "Fold*/File.txt"}, // the part before the first separator stays
        {"/", "/"},                           // the root
        {"%R/Folder/", "%R/Folder/"},         // a trailing separator stays
        {"%R//Folder//File.txt", "%R//Folder//File.txt"},
        {"%R/Folder/File.txt", "%R/Folder/File.txt"}, // existing names are their own long names
        {"%R/Folder/*.txt", "%R/Folder/File.txt"},    // the first match in name order
        {"%R/Folder/a?.txt", "%R/Folder/a1.txt"},
        {"%R/Folder/*", "%R/Folder/File.txt"},        // neither "." nor a hidden entry
        {"%R/Folder/a[1].txt", "%R/Folder/a[1].txt"}, // brackets are no wildcards
        {"%R/Folder/a[1]*", "%R/Folder/a[1].txt"},
        {"%R/Folder/z*", "%R/Folder/z*"},                // no match: as written
        {"%R/Fold*/Missing/F*", "%R/Folder/Missing/F*"}, // a missing component between found ones
        {"%R/Fo?der/O*", "%R/Folder/O*"},                // searched for as written, from the last component
        {"Folder/O*", "Folder/Other.txt"},               // relative to the current folder
        {"%R/Папка/ф*", "%R/Папка/файл.txt"},
    };
    for (const TPathCase& c : cases) {
        SCOPED_TRACE(c.Input);
        EXPECT_EQ(ShortToLongPath(Expand(c.Input)), Expand(c.Expected));
    }
}

TEST_F(FileutilTest, FindLongNameGivesTheFirstMatchingNameOrNothing) {
    const TPathCase cases[] = {
        {"%R/Folder/File.txt", "File.txt"},
        {"%R/Folder/O*", "Other.txt"},
        {"%R/Folder/.*", ".hidden"}, // a written leading dot finds hidden entries, never "." or ".."
        {"%R/Folder/missing.txt", ""},
        {"%R/Missing/File.txt", ""},
        {"%R/Folder/", ""},
        {"%R/Folder/[a]1*", ""}, // not "a1.txt"
    };
    for (const TPathCase& c : cases) {
        SCOPED_TRACE(c.Input);
        EXPECT_EQ(FindLongName(Expand(c.Input)), QString::fromUtf8(c.Expected));
    }
}

} // namespace
