#pragma once
// The program's start: made first in its entry point and kept while it runs. It makes Qt's
// application object for a command line of file names (qt/QtProgram) and names the program's
// desktop entry, through which the windows of an installed program find its icon.

#include <QString>

#include <memory>

class QtProgram;

class TProgram {
public:
    TProgram(int argc, char** argv, const QString& DesktopEntry);
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

private:
    std::unique_ptr<QtProgram> FProgram;
};
