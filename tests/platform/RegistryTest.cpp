/*
 * Checks a settings store that answers reads by section and name and keeps its values in an INI
 * file. The fixture points the configuration folder at a temporary one, so each test starts
 * without a store file. A written value stays pending in its TRegIniFile until UpdateFile or the
 * destructor takes it to the file; tests therefore write in an inner scope or through a temporary
 * object and read back through a new one. Others plant or read the raw bytes themselves. The rest
 * put obstacles, limits or permissions in the way and expect the old file to stay whole and the
 * failure to be reported.
 */
#include "platform/Registry.h"
#include "platform/Signals.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/ScopedEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

class RegIniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no store is opened without the
        // temporary folder.
        ASSERT_TRUE(FConfig.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Scribora"));
        QCoreApplication::setApplicationName(QStringLiteral("Scribora"));
    }
    void TearDown() override {
        // Both names belong to the whole process, so later tests would otherwise run under the
        // ones set here.
        QCoreApplication::setOrganizationName(FOldOrganization);
        QCoreApplication::setApplicationName(FOldApplication);
    }

    QString StoreDir() const { return FConfig.path() + QStringLiteral("/Scribora"); }
    // The folder repeats the organization name and the file the application name set in SetUp: a
    // configuration folder /tmp/x gives /tmp/x/Scribora/Scribora.ini.
    QString StoreFile() const { return StoreDir() + QStringLiteral("/Scribora.ini"); }

    // Returns void because the ASSERT macros need it. A failure ends this helper only, not the
    // test that called it. The file is closed on return, so a store opened afterwards finds the
    // whole content.
    void WriteStoreFile(const QByteArray& Content) const {
        ASSERT_TRUE(QDir().mkpath(StoreDir()));
        QFile File(StoreFile());
        ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(File.write(Content), Content.size());
    }
    // A file that cannot be opened gives the same empty result as an empty one, so callers compare
    // with content that is not empty.
    static QByteArray FileContent(const QString& Path) {
        QFile File(Path);
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    }

    // Taken while the fixture is constructed, before SetUp replaces the names.
    const QString FOldOrganization = QCoreApplication::organizationName();
    const QString FOldApplication = QCoreApplication::applicationName();
    // Declared before FConfigHome, whose initialiser uses its path. Destruction runs the other way
    // round, so the variable is dealt with before the folder is removed.
    QTemporaryDir FConfig;
    ScopedEnv FConfigHome{"XDG_CONFIG_HOME", FConfig.path()};
};

const QString Section = QStringLiteral("Scribora");

TEST_F(RegIniFileTest, MissingValuesAndAMissingSectionReadAsTheDefaults) {
    // The pass without a file has to come first, since the file written in the second one stays.
    // Its section [Other] uses the same names with other values, so a read that ignored the
    // section would return 5 instead of 200.
    for (const bool FileExists : {false, true}) {
        SCOPED_TRACE(FileExists ? "store holding another section only" : "no store file");
        if (FileExists) WriteStoreFile("[Other]\nFont_Name=Courier\nLeft=5\nToolbar=0\n");
        TRegIniFile Store(QStringLiteral("Software"));
        EXPECT_EQ(Store.ReadString(Section, QStringLiteral("Font_Name"), QStringLiteral("MS Sans Serif")),
                  QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(Store.ReadInteger(Section, QStringLiteral("Left"), 200), 200);
        EXPECT_EQ(Store.ReadInteger(Section, QStringLiteral("Font_Height"), -13), -13);
        EXPECT_TRUE(Store.ReadBool(Section, QStringLiteral("Toolbar"), true));
        EXPECT_FALSE(Store.ReadBool(Section, QStringLiteral("StayOnTop"), false));
    }
}

TEST_F(RegIniFileTest, AStoreThatWasOnlyReadCreatesNoFile) {
    { TRegIniFile(QStringLiteral("Software")).ReadInteger(Section, QStringLiteral("Left"), 200); }
    // The temporary store is already destroyed here, so neither reading nor releasing may have
    // made even the folder.
    EXPECT_FALSE(QFileInfo::exists(StoreDir()));
}

TEST_F(RegIniFileTest, IntegerTextConvertsOrGivesTheDefault) {
    // The whole text has to be a decimal number within the range of int, both limits included.
    // "12abc", "0x10" and "1.5" give the default 42, not the 12, 0 or 1 a parser stopping at the
    // first odd character would return.
    const struct {
        const char* Text;
        int Expected;
    } Cases[] = {
        {"204", 204},
        {"-13", -13},
        {"0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"abc", 42},
        {"", 42},
        {"12abc", 42},
        {"0x10", 42},
        {"1.5", 42},
        {"99999999999", 42}, // does not fit an integer
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        // The temporary object is released at the end of the statement, which takes the text to
        // the file; the next line reads it through a new object.
        TRegIniFile(QStringLiteral("Software")).WriteString(Section, QStringLiteral("Left"), Case.Text);
        EXPECT_EQ(TRegIniFile(QStringLiteral("Software")).ReadInteger(Section, QStringLiteral("Left"), 42),
                  Case.Expected);
    }
}

TEST_F(RegIniFileTest, ABoolIsTrueExactlyForANonZeroInteger) {
    const struct {
        const char* Text;
        std::optional<bool> Expected; // nullopt: the default applies
    } Cases[] = {
        {"0", false}, {"1", true},           {"5", true},        {"7", true},
        {"-1", true}, {"abc", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& Case : Cases) {
        // Both defaults are tried because a single one could agree by chance: "abc" has to give
        // false with false and true with true, while "0" and "5" must ignore the default.
        for (const bool Default : {false, true}) {
            SCOPED_TRACE(testing::Message() << '"' << Case.Text << "\" with default " << Default);
            TRegIniFile(QStringLiteral("Software"))
                .WriteString(Section, QStringLiteral("Font_Bold"), Case.Text);
            EXPECT_EQ(TRegIniFile(QStringLiteral("Software"))
                          .ReadBool(Section, QStringLiteral("Font_Bold"), Default),
                      Case.Expected.value_or(Default));
        }
    }
}

TEST_F(RegIniFileTest, AValueThatIsNotTextGivesTheDefault) {
    // What QSettings decodes from an INI value as a list, a rectangle or bytes rather than text.
    WriteStoreFile("[Scribora]\nList=Courier, 7\nRect=@Rect(1 2 3 4)\nBytes=@ByteArray(55)\n");
    TRegIniFile Store(QStringLiteral("Software"));
    // The default is expected whichever type is asked for. The list, for one, must come back
    // neither as its first element nor joined together again.
    for (const char* Name : {"List", "Rect", "Bytes"}) {
        SCOPED_TRACE(Name);
        EXPECT_EQ(Store.ReadString(Section, Name, QStringLiteral("MS Sans Serif")),
                  QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(Store.ReadInteger(Section, Name, 10), 10);
        EXPECT_TRUE(Store.ReadBool(Section, Name, true));
    }
}

TEST_F(RegIniFileTest, AStoreFileThatIsNotIniReadsAsDefaultsAndIsReplacedByAValidOne) {
    QByteArray EveryByte;
    // Four rounds of all 256 values make 1024 bytes, with NULs, line breaks, brackets and equals
    // signs among them.
    for (int Round = 0; Round < 4; ++Round)
        for (int Byte = 0; Byte < 256; ++Byte)
            EveryByte.append(char(Byte));
    // The literal is split before "12" because "\012" would be read as one octal escape, a line
    // feed, instead of a NUL and two digits.
    const char WithNuls[] = "\0\0\0[Scribora\0]\0Left\0=\0"
                            "12";
    // The length is given since a conversion from a plain C string would stop at the first NUL,
    // here at the very first byte. The minus one drops the terminator the compiler adds.
    const QByteArray Garbage[] = {EveryByte, QByteArray(WithNuls, sizeof WithNuls - 1),
                                  "no settings here\n{ \"Left\": 12 }\n"};
    for (const QByteArray& Content : Garbage) {
        // Shown as hex because the raw bytes hold NULs and control characters that would spoil the
        // message.
        SCOPED_TRACE(Content.left(24).toHex().constData());
        WriteStoreFile(Content);
        {
            TRegIniFile Store(QStringLiteral("Software"));
            // Two of the contents do have "Left" and a 12 in them, but not as a setting in the
            // section, so the default has to win.
            EXPECT_EQ(Store.ReadInteger(Section, QStringLiteral("Left"), 200), 200);
            EXPECT_EQ(Store.ReadString(Section, QStringLiteral("Font_Name"), QStringLiteral("MS Sans Serif")),
                      QStringLiteral("MS Sans Serif"));
            Store.WriteInteger(Section, QStringLiteral("Left"), 300);
            EXPECT_TRUE(Store.UpdateFile());
        }
        EXPECT_EQ(TRegIniFile(QStringLiteral("Software")).ReadInteger(Section, QStringLiteral("Left"), 200),
                  300);
    }
}

TEST_F(RegIniFileTest, AStrayLineCostsNoOtherValue) {
    WriteStoreFile("[Scribora]\nLeft=3\nthis is no setting\nTop=4\n");
    {
        TRegIniFile Store(QStringLiteral("Software"));
        EXPECT_EQ(Store.ReadInteger(Section, QStringLiteral("Left"), 200), 3);
        EXPECT_EQ(Store.ReadInteger(Section, QStringLiteral("Top"), 128), 4);
        Store.WriteInteger(Section, QStringLiteral("Width"), 521);
        EXPECT_TRUE(Store.UpdateFile());
    }
    TRegIniFile Store(QStringLiteral("Software"));
    // Writing Width rewrites the store, so Left is read once more from the new file, to see that
    // the stray line did not cost it then either.
    EXPECT_EQ(Store.ReadInteger(Section, QStringLiteral("Left"), 200), 3);
    EXPECT_EQ(Store.ReadInteger(Section, QStringLiteral("Width"), 0), 521);
}

// Root ignores permission bits, so these obstacles are ones no user can write through: a file where
// the store's folder belongs, and a folder where the store's file belongs.
TEST_F(RegIniFileTest, AStoreThatCannotBeWrittenReadsAsDefaultsAndReportsTheFailedWrite) {
    const struct {
        const char* Name;
        QString Obstacle;
        bool IsFolder;
    } Cases[] = {{"a file in place of the folder", StoreDir(), false},
                 {"a folder in place of the file", StoreFile(), true}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Clears what the previous case left. The first call removes a folder, the second a file;
        // the file of the first case would otherwise keep mkpath from making the folder in the
        // second.
        QDir(StoreDir()).removeRecursively();
        QFile::remove(StoreDir());
        if (Case.IsFolder) {
            ASSERT_TRUE(QDir().mkpath(Case.Obstacle));
        } else {
            // Opening for writing is enough to create the empty file that stands in the folder's
            // place.
            QFile File(Case.Obstacle);
            ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        }
        {
            TRegIniFile Store(QStringLiteral("Software"));
            EXPECT_EQ(Store.ReadInteger(Section, QStringLiteral("Left"), 200), 200);
            Store.WriteInteger(Section, QStringLiteral("Left"), 300);
            EXPECT_FALSE(Store.UpdateFile());
            EXPECT_FALSE(Store.UpdateFile()) << "a second attempt must not claim success";
        }
        // Looked at after the store is released, which is one more chance to write: a folder must
        // not have been swapped for a file, nor a file for a folder.
        EXPECT_EQ(QFileInfo(Case.Obstacle).isDir(), Case.IsFolder);
    }
}

// The store is parsed from a private copy in the temporary folder. Where no such copy can be made
// (no temporary folder, or a file-size limit smaller than the store) the values are read all the
// same and the store is left as it is, not written: never a run with the defaults while the file
// holds the user's settings.
TEST_F(RegIniFileTest, AStoreIsReadAndLeftWholeWhereNoPrivateCopyCanBeMade) {
    // The long value brings the store to 8215 bytes, about twice the 4096 allowed to the child
    // process below, so a full copy cannot be made there.
    const QByteArray Content = "[Scribora]\nLeft=5\nTop=" + QByteArray(8192, '7') + "\n";
    WriteStoreFile(Content);
    {
        // A file where the temporary folder should be: no folder can be made in it, by root neither.
        QFile NotAFolder(FConfig.filePath(QStringLiteral("not-a-folder")));
        ASSERT_TRUE(NotAFolder.open(QIODevice::WriteOnly));
        // Qt takes the temporary folder from TMPDIR, which here names a plain file.
        const ScopedEnv NoTemporaryFolder("TMPDIR", NotAFolder.fileName());
        TRegIniFile Store(QStringLiteral("Software"));
        EXPECT_EQ(Store.ReadInteger(Section, QStringLiteral("Left"), 200), 5);
        Store.WriteInteger(Section, QStringLiteral("Left"), 300);
        // The pending value is served from memory although it cannot reach the file.
        EXPECT_EQ(Store.ReadInteger(Section, QStringLiteral("Left"), 200), 300);
        EXPECT_FALSE(Store.UpdateFile());
    }
    // The release has come after the refused UpdateFile, and the file must still be the same byte
    // for byte.
    EXPECT_EQ(FileContent(StoreFile()), Content);
    // A file-size limit binds a whole process, so it is set in a child to spare the other tests.
    const int Read = RunInChild({.FileSizeLimit = 4096, .MustReach = StoreDir()}, [] {
        // Writing past the limit raises SIGXFSZ, which ends a process by default. With the signal
        // caught, the write merely fails and the store can go on to read the values another way.
        CatchFileSizeSignal(); // as the program does from its start
        return TRegIniFile(QStringLiteral("Software")).ReadInteger(Section, QStringLiteral("Left"), 200);
    });
    EXPECT_EQ(Read, 5);
    EXPECT_EQ(FileContent(StoreFile()), Content);
}

TEST_F(RegIniFileTest, AFailedWriteIsTriedAgainWhenTheStoreIsReleased) {
    {
        // Creates a file where the folder should be; it is closed again at the end of this scope.
        QFile Obstacle(StoreDir());
        ASSERT_TRUE(Obstacle.open(QIODevice::WriteOnly));
    }
    {
        TRegIniFile Store(QStringLiteral("Software"));
        Store.WriteInteger(Section, QStringLiteral("Left"), 300);
        // Asserted, because if this write went through, the retry would not be tested at all.
        ASSERT_FALSE(Store.UpdateFile());
        // The obstacle goes while the store is alive and still holds the 300. No second UpdateFile
        // follows, so the value can reach the file only through the destructor at the end of this
        // scope.
        ASSERT_TRUE(QFile::remove(StoreDir()));
    }
    EXPECT_EQ(TRegIniFile(QStringLiteral("Software")).ReadInteger(Section, QStringLiteral("Left"), 200), 300);
}

// Permission bits bind only other users than root: each case runs as an ordinary user.
class RegIniFilePermissionTest : public RegIniFileTest {
protected:
    void SetUp() override {
        // The base goes first: it makes sure of the temporary folder in which the next lines
        // write. The paths are handed over here, before the test body switches to the other user.
        RegIniFileTest::SetUp();
        WriteStoreFile(StoredLeft);
        for (const QString& Path : {FConfig.path(), StoreDir(), StoreFile()})
            GiveToOrdinaryUser(Path);
    }
    void TearDown() override {
        // Lets the temporary folder remove what it holds.
        QFile::setPermissions(StoreDir(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Comes after the folder, since a file can be reached only through a folder that has its
        // execute bit.
        QFile::setPermissions(StoreFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        RegIniFileTest::TearDown();
    }
    // Needs a store that can still be read: the 3 must come back before the write is tried. The
    // store lives in an inner scope so that its release, a further attempt to write, is over when
    // the file is compared.
    void ExpectTheWriteToFailAndTheFileToStay() {
        {
            TRegIniFile Store(QStringLiteral("Software"));
            EXPECT_EQ(Store.ReadInteger(Section, QStringLiteral("Left"), 200), 3);
            Store.WriteInteger(Section, QStringLiteral("Left"), 300);
            EXPECT_FALSE(Store.UpdateFile());
            EXPECT_FALSE(Store.UpdateFile()) << "a second attempt must not claim success";
        }
        EXPECT_EQ(FileContent(StoreFile()), StoredLeft);
    }
    // One store file per test: within one process QSettings goes on showing values whose write
    // failed when the same file is opened again.
    const QByteArray StoredLeft{"[Scribora]\nLeft=3\n"};
};

TEST_F(RegIniFilePermissionTest, AReadOnlyStoreKeepsItsValuesAndReportsTheFailedWrite) {
    const TAsOrdinaryUser User;
    // Without the switch of user the permission bits might not bind, and the test would prove
    // nothing.
    ASSERT_TRUE(User.Ok());
    ASSERT_TRUE(QFile::setPermissions(StoreFile(), QFileDevice::ReadOwner));
    // The folder stays readable and can be entered, so the values are found, but without its write
    // bit no file can be created in it or renamed into place.
    ASSERT_TRUE(QFile::setPermissions(StoreDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ExpectTheWriteToFailAndTheFileToStay();
}

// With the file writable, only a write in place could succeed; it must not be tried, since cut short
// it would leave a damaged file.
TEST_F(RegIniFilePermissionTest, AFolderThatRefusesNewFilesLeavesTheOldFileUntouched) {
    const TAsOrdinaryUser User;
    ASSERT_TRUE(User.Ok());
    ASSERT_TRUE(QFile::setPermissions(StoreDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ExpectTheWriteToFailAndTheFileToStay();
}

TEST_F(RegIniFilePermissionTest, AnUnreadableStoreReadsAsDefaults) {
    const TAsOrdinaryUser User;
    ASSERT_TRUE(User.Ok());
    // An empty set takes every permission away, the owner's reading included.
    ASSERT_TRUE(QFile::setPermissions(StoreFile(), QFileDevice::Permissions()));
    TRegIniFile Store(QStringLiteral("Software"));
    EXPECT_EQ(Store.ReadInteger(Section, QStringLiteral("Left"), 200), 200);
    Store.WriteInteger(Section, QStringLiteral("Left"), 300);
    // The folder's bits are left alone here, so the refusal comes from the file that could not be
    // read. Replacing it would drop the Left=3 the store knows nothing of.
    EXPECT_FALSE(Store.UpdateFile());
}

// The store takes no lock of its own (each write replaces the file whole), so a lock file that an
// older version or another host left neither holds the write nor is taken away from its owner.
TEST_F(RegIniFileTest, ALockLeftByAnotherHostNeitherHoldsTheWriteNorIsTakenAway) {
    // Just made by a program on another machine sharing the home folder: its life cannot be
    // checked from here.
    WriteStoreFile("[Scribora]\nLeft=5\n");
    // Lies beside the store under the store's full name with ".lock" added, so its folder has to
    // exist first; WriteStoreFile has made it.
    QFile Lock(StoreFile() + QStringLiteral(".lock"));
    ASSERT_TRUE(Lock.open(QIODevice::WriteOnly));
    Lock.write("4242\nscribora\nanother-host.example\n");
    Lock.close();
    QElapsedTimer Clock;
    Clock.start();
    {
        TRegIniFile Store(QStringLiteral("Software"));
        Store.WriteInteger(Section, QStringLiteral("Left"), 77);
    }
    // The time covers opening, writing and the release that takes the value to the file. Waiting
    // for the lock to go would show up here.
    EXPECT_LT(Clock.elapsed(), 3000);
    EXPECT_EQ(TRegIniFile(QStringLiteral("Software")).ReadInteger(Section, QStringLiteral("Left"), 0), 77);
    EXPECT_TRUE(QFileInfo::exists(Lock.fileName()));
}

TEST_F(RegIniFileTest, EveryKindOfValueSurvivesARoundTrip) {
    // Most of these collide with the INI syntax of QSettings: a bare comma makes a list, a leading
    // @ marks a typed value, outer spaces would be trimmed and a line break would end the entry.
    // The empty text has to come back empty and not as the default.
    const QString Texts[] = {QStringLiteral("MS Sans Serif"), QString(),
                             QStringLiteral("Courier, New"),  QStringLiteral("Шрифт"),
                             QStringLiteral("@Variant(x)"),   QStringLiteral("a=b;c\"d\\e[x]#"),
                             QStringLiteral("  padded  "),    QStringLiteral("line\r\nbreak")};
    const int Integers[] = {0, 204, -13, INT_MAX, INT_MIN};
    {
        TRegIniFile Store(QStringLiteral("Software"));
        for (std::size_t I = 0; I < std::size(Texts); ++I)
            Store.WriteString(Section, QStringLiteral("Text%1").arg(I), Texts[I]);
        for (std::size_t I = 0; I < std::size(Integers); ++I)
            Store.WriteInteger(Section, QStringLiteral("Integer%1").arg(I), Integers[I]);
        Store.WriteBool(Section, QStringLiteral("True"), true);
        Store.WriteBool(Section, QStringLiteral("False"), false);
    }
    // The defaults below differ from the stored values, the two bools having the opposite one, so
    // a value that was lost cannot pass for one that was read.
    TRegIniFile Store(QStringLiteral("Software"));
    for (std::size_t I = 0; I < std::size(Texts); ++I)
        EXPECT_EQ(Store.ReadString(Section, QStringLiteral("Text%1").arg(I), QStringLiteral("default")),
                  Texts[I]);
    for (std::size_t I = 0; I < std::size(Integers); ++I)
        EXPECT_EQ(Store.ReadInteger(Section, QStringLiteral("Integer%1").arg(I), 42), Integers[I]);
    EXPECT_TRUE(Store.ReadBool(Section, QStringLiteral("True"), false));
    EXPECT_FALSE(Store.ReadBool(Section, QStringLiteral("False"), true));
}

TEST_F(RegIniFileTest, TheFileHoldsTheSectionScriboraWithEveryValueAsText) {
    {
        TRegIniFile Store(QStringLiteral("Software"));
        Store.WriteString(Section, QStringLiteral("Font_Name"), QStringLiteral("MS Sans Serif"));
        Store.WriteInteger(Section, QStringLiteral("Font_Size"), 10);
        Store.WriteInteger(Section, QStringLiteral("Font_Height"), -13);
        Store.WriteBool(Section, QStringLiteral("Font_Bold"), true);
        Store.WriteBool(Section, QStringLiteral("Toolbar"), false);
    }
    const QStringList Lines = QString::fromUtf8(FileContent(StoreFile())).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(Lines.isEmpty()) << "no file at " << StoreFile().toStdString();
    // The "Software" given to the constructor does not appear: the section is the first line of
    // the file.
    EXPECT_EQ(Lines.first(), QStringLiteral("[Scribora]"));
    // Compared as a set, since the order of the values does not matter, though a missing or
    // additional line does. Bools are stored as 1 and 0. The parentheses around the expected set
    // keep the macro from taking its commas for argument separators.
    EXPECT_EQ(QSet<QString>(Lines.begin() + 1, Lines.end()),
              (QSet<QString>{"Font_Name=MS Sans Serif", "Font_Size=10", "Font_Height=-13", "Font_Bold=1",
                             "Toolbar=0"}));
}

TEST_F(RegIniFileTest, WritesReachTheFileOnlyWhenTheStoreIsWrittenOrReleased) {
    {
        TRegIniFile Store(QStringLiteral("Software"));
        Store.WriteInteger(Section, QStringLiteral("Left"), 300);
        // QSettings may write pending changes from the event loop, so events are processed to give
        // such a write its chance before the file is looked for.
        QCoreApplication::processEvents();
        EXPECT_FALSE(QFileInfo::exists(StoreFile()));
        EXPECT_EQ(Store.ReadInteger(Section, QStringLiteral("Left"), 200), 300)
            << "a pending write is read back";
    }
    EXPECT_EQ(TRegIniFile(QStringLiteral("Software")).ReadInteger(Section, QStringLiteral("Left"), 200), 300);

    TRegIniFile Store(QStringLiteral("Software"));
    Store.WriteInteger(Section, QStringLiteral("Left"), 400);
    EXPECT_TRUE(Store.UpdateFile());
    // Read through another object while Store is still alive, so the 400 can only have come from
    // UpdateFile and not from a release.
    EXPECT_EQ(TRegIniFile(QStringLiteral("Software")).ReadInteger(Section, QStringLiteral("Left"), 200), 400);
}

TEST_F(RegIniFileTest, WritingReplacesTheFileRatherThanRewritingItInPlace) {
    const QByteArray Previous("[Scribora]\nLeft=1\n");
    WriteStoreFile(Previous);
    // A second name for the old file: a write in place would change what it shows.
    const QString OldName = FConfig.filePath(QStringLiteral("previous.ini"));
    // A hard link gives the same file a second name. If the store puts a new file under the old
    // name, this link keeps the previous content; a write in place would show Left=2 through both.
    ASSERT_EQ(::link(QFile::encodeName(StoreFile()).constData(), QFile::encodeName(OldName).constData()), 0);
    {
        TRegIniFile Store(QStringLiteral("Software"));
        Store.WriteInteger(Section, QStringLiteral("Left"), 2);
    }
    EXPECT_EQ(FileContent(OldName), Previous);
    EXPECT_EQ(TRegIniFile(QStringLiteral("Software")).ReadInteger(Section, QStringLiteral("Left"), 200), 2);
    // Hidden entries are listed too, as a leftover temporary file could have a name that starts
    // with a dot.
    EXPECT_EQ(QDir(StoreDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Scribora.ini")})
        << "no temporary or lock file is left behind";
}

TEST_F(RegIniFileTest, AWriteKeepsTheOtherValuesAndSectionsOfTheStore) {
    WriteStoreFile("[Other]\nX=1\n\n[Scribora]\nTop=3\n");
    { TRegIniFile(QStringLiteral("Software")).WriteInteger(Section, QStringLiteral("Left"), 2); }
    // Only Left was set by the writer. Top and the section [Other] have to be carried over from
    // the file that was there before.
    TRegIniFile Store(QStringLiteral("Software"));
    EXPECT_EQ(Store.ReadInteger(QStringLiteral("Other"), QStringLiteral("X"), 0), 1);
    EXPECT_EQ(Store.ReadInteger(Section, QStringLiteral("Top"), 0), 3);
    EXPECT_EQ(Store.ReadInteger(Section, QStringLiteral("Left"), 0), 2);
}

TEST_F(RegIniFileTest, TheStoreFollowsTheEnvironmentAtEachOpening) {
    QTemporaryDir Other, Home;
    ASSERT_TRUE(Other.isValid() && Home.isValid());
    // The last two cases fall back to the home folder, so HOME is redirected to keep them out of
    // the real one.
    const ScopedEnv HomeEnv("HOME", Home.path());
    const QString HomeStore = Home.filePath(QStringLiteral(".config/Scribora/Scribora.ini"));
    const struct {
        const char* Name;
        std::optional<QString> ConfigHome;
        QString ExpectedFile;
    } Cases[] = {
        {"XDG_CONFIG_HOME set", FConfig.path(), StoreFile()},
        {"XDG_CONFIG_HOME changed", Other.path(), Other.filePath(QStringLiteral("Scribora/Scribora.ini"))},
        {"XDG_CONFIG_HOME unset", std::nullopt, HomeStore},
        {"XDG_CONFIG_HOME relative", QStringLiteral("relative-config"), HomeStore},
    };
    // Goes up with each case, so a value left by an earlier one cannot satisfy the check.
    int Value = 0;
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Overrides the fixture's variable for one round; nullopt stands for a variable that is
        // not set.
        const ScopedEnv ConfigEnv("XDG_CONFIG_HOME", Case.ConfigHome);
        // The last two cases expect the same file, so it is removed before each write.
        QFile::remove(Case.ExpectedFile);
        { TRegIniFile(QStringLiteral("Software")).WriteInteger(Section, QStringLiteral("Left"), ++Value); }
        EXPECT_TRUE(FileContent(Case.ExpectedFile).contains(QByteArray("Left=") + QByteArray::number(Value)));
    }
    // Used as it stands, the relative path would have made a folder in the current directory. The
    // XDG rules have relative paths ignored, hence the home folder in that case.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("relative-config")));
}

} // namespace
