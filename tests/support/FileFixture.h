#pragma once
// A temporary folder for tests of the file layer, handed to the ordinary user that a child
// process may run as, with files put and read by the bytes of their names.

#include "platform/FileNames.h"
#include "tests/support/OrdinaryUser.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class FileFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        // The unprivileged child must be able to work in the folder.
        ASSERT_EQ(::chmod(Native(Dir.path()), 0755), 0);
        GiveAway(Dir.path());
    }

    QString Path(const QString& name) const { return Dir.path() + u'/' + name; }
    static QByteArray Native(const QString& path) { return EncodeFileName(path); }

    void Put(const QString& name, QByteArrayView bytes, mode_t mode = 0644) {
        const int fd = ::open(Native(Path(name)).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0) << name.toStdString();
        ASSERT_EQ(::write(fd, bytes.data(), size_t(bytes.size())), bytes.size());
        ::close(fd);
        ASSERT_EQ(::chmod(Native(Path(name)), mode), 0);
        GiveAway(Path(name));
    }

    void MakeFolder(const QString& name, mode_t mode) {
        ASSERT_EQ(::mkdir(Native(Path(name)).constData(), 0755), 0);
        ASSERT_EQ(::chmod(Native(Path(name)), mode), 0);
        GiveAway(Path(name));
    }

    QByteArray Contents(const QString& name) const {
        const int fd = ::open(Native(Path(name)).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return "<unreadable>";
        QByteArray all;
        char buffer[65536];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            all.append(buffer, n);
        ::close(fd);
        return all;
    }

    struct stat StatOf(const QString& name) const {
        struct stat st {};
        ::lstat(Native(Path(name)), &st);
        return st;
    }
    mode_t ModeOf(const QString& name) const { return StatOf(name).st_mode; }

    // The names in the folder, hidden ones too, sorted.
    QStringList Entries(const QString& folder = QString()) const;

    // Hands a path to the user the unprivileged child runs as.
    static void GiveAway(const QString& path) { GiveToOrdinaryUser(path); }

    QTemporaryDir Dir;
};

inline QStringList FileFolderFixture::Entries(const QString& folder) const {
    QStringList names;
    const QString path = folder.isEmpty() ? Dir.path() : Path(folder);
    if (DIR* dir = ::opendir(Native(path).constData())) {
        while (const dirent* entry = ::readdir(dir))
            if (QByteArray(entry->d_name) != "." && QByteArray(entry->d_name) != "..")
                names << DecodeFileName(entry->d_name);
        ::closedir(dir);
    }
    names.sort();
    return names;
}
