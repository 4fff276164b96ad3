#include "tests/support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

QString TestDataText(const QString& Path) {
    QFile file(QStringLiteral(SCRIBORA_TEST_DATA "/") + Path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}
