#pragma once
// Qt's application object for a program whose command line holds nothing but file names. Qt is
// shown the program's name alone: it would take every argument that looks like one of its own
// options (-style, -reverse, -platform, -geometry...) for itself and never hand it on.

#include <QStringList>

#include <memory>

class QApplication;

class QtProgram {
public:
    QtProgram(int argc, char** argv);
    ~QtProgram();
    QtProgram(const QtProgram&) = delete;
    QtProgram& operator=(const QtProgram&) = delete;

    // The arguments after the program's name, as they were given; without a QtProgram (the
    // tests), those Qt was given.
    static QStringList Arguments();

private:
    int FArgc = 1; // Qt keeps a reference to the count for the application's lifetime
    char* FArgv[2] = {};
    std::unique_ptr<QApplication> FApplication;
};
