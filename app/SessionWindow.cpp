// One window per desktop session, the command line's part: what --help and --version print, and
// the files a later run hands to this window over the session bus (platform/SingleInstance).
#include "app/CommandLine.h"
#include "app/Fileutil.h"
#include "app/Main.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>

#include <cstdio>

TCommandLine ReadCommandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        // File names, whatever their bytes.
        arguments << DecodeFileName(argv[i]);
    return ParseCommandLine(arguments);
}

int ShowHelpOrVersion(int argc, char** argv, const TCommandLine& Line) {
    // No window and no display needed: only the program file, for its version block.
    const QCoreApplication core(argc, argv);
    const QString text = Line.Help ? UsageText(QStringLiteral("scribora"))
                                   : VersionText(QCoreApplication::applicationFilePath());
    std::fputs(text.toUtf8().constData(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

void TMainF::OpenFromAnotherRun(TObject*, const TOpenRequest& Request) {
    // Shown first, so that the questions the files may bring are seen over it.
    ActivateWindow(*this, Request.Activation);
    for (const QString& file : Request.Files) {
        OpenDialog->SetFileName(ShortToLongPath(file));
        OpenFile();
    }
}
