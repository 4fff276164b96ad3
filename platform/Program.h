#pragma once
// The program's start: made first in its entry point and kept while it runs. It makes Qt's
// application object for a command line of file names (qt/QtProgram) and names the program's
// desktop entry, through which the windows of an installed program find its icon.

#include <QString>

#include <memory>

class QtProgram;

// Whether there is a display to show windows on, asked before anything of Qt's is made: without
// one Qt would end the program with a message of its own. Always true off Linux.
bool HasDisplay();

class TProgram {
public:
    TProgram(int argc, char** argv, const QString& DesktopEntry);
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

private:
    std::unique_ptr<QtProgram> FProgram;
};
