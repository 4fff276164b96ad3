// Every test binary starts here: Qt's offscreen platform, a temporary home, settings and state
// folders and working folder, and the application object the program's code expects.

#include "app/Main.h"
#include "platform/Forms.h"
#include "tests/support/TemporaryHome.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    TTemporaryHome home;
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    PrepareProgram();
    TApplication application(nullptr);
    return RUN_ALL_TESTS();
}
