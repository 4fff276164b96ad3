/*
 * Searches a real temporary folder by pattern and by exact name, and checks the names found, their
 * order, size and kind, and the return codes. The fixture fills the folder before each test. A
 * search then goes from FindFirst or FindEntry to FindNext and FindClose on one TSearchRec, where
 * 0 means an entry was found and any other value ends the walk. Found wraps that loop for the test
 * that compares names only; the others hold the record themselves to look at its fields and
 * handle.
 */
#include "platform/FileSearch.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileSearchTest : public ::testing::Test {
protected:
    // The names differ in case, kind and hidden state so that order and attribute filters show in
    // the results. A fatal failure here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        ASSERT_TRUE(QDir(Root.path()).mkpath(QStringLiteral("b-folder")));
        for (const char* name : {"c.txt", "a.txt", "B.txt", ".hidden.txt"}) {
            QFile file(Root.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
            file.write("12345");
        }
    }

    // Every name a search for Pattern in the folder finds, in the order it finds them.
    QStringList Found(const char* Pattern, int Attr) const {
        QStringList names;
        TSearchRec rec;
        for (int r = FindFirst(Root.filePath(QLatin1String(Pattern)), Attr, rec); r == 0; r = FindNext(rec))
            names << rec.Name;
        // Also reached when FindFirst itself failed, so closing has to accept a record without an
        // open search.
        FindClose(rec);
        return names;
    }

    QTemporaryDir Root;
};

TEST_F(FileSearchTest, FindNextWalksTheMatchesInNameOrderAndLeavesOutWhatTheSearchDidNotAskFor) {
    // Order is by character code, not by alphabet: 'B' (0x42) comes before 'a' (0x61). Even
    // faAnyFile leaves .hidden.txt out; only faHidden, below, brings it up.
    EXPECT_EQ(Found("*", faAnyFile), (QStringList{"B.txt", "a.txt", "b-folder", "c.txt"}));
    EXPECT_EQ(Found("*", 0), (QStringList{"B.txt", "a.txt", "c.txt"}));
    EXPECT_EQ(Found(".*", 0), QStringList());
    EXPECT_EQ(Found(".*", faHidden), QStringList{".hidden.txt"});
    EXPECT_EQ(Found("?.txt", faAnyFile), (QStringList{"B.txt", "a.txt", "c.txt"}));
    EXPECT_EQ(Found("b-folder", 0), QStringList());
    EXPECT_EQ(Found("b-folder", faDirectory), QStringList{"b-folder"});
}

TEST_F(FileSearchTest, AFoundEntryCarriesItsSizeAndKindAndAFailedSearchIsClosed) {
    TSearchRec rec;
    ASSERT_EQ(FindFirst(Root.filePath(QStringLiteral("a.*")), faAnyFile, rec), 0);
    EXPECT_EQ(rec.Size, 5);
    EXPECT_FALSE(rec.Attr & faDirectory);
    EXPECT_EQ(FindNext(rec), ERROR_NO_MORE_FILES);
    FindClose(rec);

    ASSERT_EQ(FindFirst(Root.filePath(QStringLiteral("b-*")), faDirectory, rec), 0);
    EXPECT_TRUE(rec.Attr & faDirectory);
    FindClose(rec);

    EXPECT_NE(FindFirst(Root.filePath(QStringLiteral("z*")), faAnyFile, rec), 0);
    // The record served two closed searches before this one, so a failed search must leave no
    // handle behind in it.
    EXPECT_FALSE(rec.FindHandle);
    EXPECT_NE(FindFirst(Root.filePath(QStringLiteral("missing/*")), faAnyFile, rec), 0);
}

// The system reads a name up to its first NUL: "a.txt<NUL>x" must not find a.txt.
TEST_F(FileSearchTest, ANameHoldingANulFindsNothing) {
    TSearchRec rec;
    const QString withNul = Root.filePath(QStringLiteral("a.txt")) + QChar(0) + QStringLiteral("x");
    EXPECT_NE(FindFirst(withNul, faAnyFile, rec), 0);
    EXPECT_NE(FindEntry(withNul, faAnyFile, rec), 0);
    EXPECT_NE(FindFirst(Root.filePath(QStringLiteral("a")) + QChar(0) + QStringLiteral("*"), faAnyFile, rec),
              0);
    EXPECT_FALSE(rec.FindHandle);
}

// FindEntry takes a user's name exactly: its '?' and '*' are characters, not wildcards.
TEST_F(FileSearchTest, FindEntryTakesWildcardCharactersAsPartOfTheName) {
    TSearchRec rec;
    EXPECT_NE(FindEntry(Root.filePath(QStringLiteral("?.txt")), faAnyFile, rec), 0);
    EXPECT_NE(FindEntry(Root.filePath(QStringLiteral("*")), faAnyFile, rec), 0);
    ASSERT_EQ(FindEntry(Root.filePath(QStringLiteral("a.txt")), faAnyFile, rec), 0);
    EXPECT_EQ(rec.Name, QStringLiteral("a.txt"));
    FindClose(rec);
}

} // namespace
