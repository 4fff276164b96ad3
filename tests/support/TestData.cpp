/*
 * Reads test data and project files through one helper; the two readers differ only in the root
 * folder.
 */
#include "tests/support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
QString ReadText(const QString& FullPath) {
    QFile file(FullPath);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}
} // namespace

// The root macro must expand to a string literal, since it is joined to the slash at compile time.
QString TestDataText(const QString& Path) { return ReadText(QStringLiteral(SCRIBORA_TEST_DATA "/") + Path); }

QString SourcePath(const QString& Path) { return QStringLiteral(SCRIBORA_SOURCE_DIR "/") + Path; }

QString SourceText(const QString& Path) { return ReadText(SourcePath(Path)); }
