#include "app/Main.h"
#include "app/About.h"
#include "app/CommandLine.h"
#include "app/DiskChanges.h"
#include "app/Doc.h"
#include "app/Fileutil.h"
#include "app/GoToLine.h"
#include "app/Recovery.h"
#include "components/Register.h"
#include "components/URLLabel.h"
#include "components/kelMenuBar.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/CoolBar.h"
#include "platform/Dialogs.h"
#include "platform/ImgList.h"
#include "platform/Menus.h"
#include "platform/Printers.h"
#include "platform/Program.h"
#include "platform/Register.h"
#include "platform/ShellAPI.h"
#include "platform/ShlObj.h"
#include "platform/Signals.h"
#include "platform/SingleInstance.h"
#include "platform/StatusBar.h"
#include "platform/StdActns.h"
#include "platform/StdCtrls.h"
#include "platform/ToolBar.h"
#include "platform/Translations.h"

#include <QCoreApplication>

TMainF* MainF = nullptr;

TMainF::TMainF(TComponent* AOwner) : TForm(AOwner) { ReadDescription(QStringLiteral(":/MainF.dfm")); }

TMainF::~TMainF() {
    if (MainF == this) MainF = nullptr;
}

void TMainF::BeforeDestruction() {
    // A document frees its memo and its sheet, which the form owns: they go before the form frees
    // what it owns (FormClose releases them on a normal close; a form destroyed otherwise, here).
    DocList.Clear();
    TForm::BeforeDestruction();
}

const TClassInfo& TMainF::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TMainF>("TMainF", &TForm::StaticClassInfo()).Published().Build();
    return info;
}

BEGIN_MESSAGE_MAP(TMainF, TForm)
    MESSAGE_HANDLER(WM_DROPFILES, WMDropFiles)
END_MESSAGE_MAP

void RegisterAppClasses() {
    RegisterComponentClasses();
    RegisterClass(TMainF::StaticClassInfo());
    RegisterClass(TAboutF::StaticClassInfo());
    RegisterClass(TGoToLineF::StaticClassInfo());
    RegisterClass(TDiskChanges::StaticClassInfo());
}

std::vector<TMenuItem*> TMainF::ConvertItems() const {
    std::vector<TMenuItem*> items;
    for (const char* name :
         {"ANSIOEM1",    "OEMANSI1",  "Uppercase1",  "Lowercase1", "Capitalize1", "Sentence1",  "InvertCase1",
          "ROT131",      "Eng2Rus1",  "Rus2Eng1",    "ANSIOEM2",   "OEMANSI2",    "Uppercase2", "Lowercase2",
          "Capitalize2", "Sentence2", "InvertCase2", "ROT132",     "Eng2Rus2",    "Rus2Eng2"})
        if (auto* item = dynamic_cast<TMenuItem*>(FindComponent(QLatin1String(name)))) items.push_back(item);
    return items;
}

// ---------------------------------------------------------------------------------------------
void TMainF::FormCreate(TObject*) {
    // The application's icon.
    Icon()->Assign(Application->Icon());
    ApplyIcon();
    // A drop target for files.
    DragAcceptFiles(this, true);
    // The desktop folder starts the Open and Save dialogs, when there is one.
    PItemIDList desktopFolder;
    QString desktop;
    if (SHGetSpecialFolderLocation(Handle(), CSIDL_DESKTOPDIRECTORY, desktopFolder) == NOERROR &&
        SHGetPathFromIDList(desktopFolder, desktop)) {
        OpenDialog->SetInitialDir(desktop);
        SaveDialog->SetInitialDir(desktop);
    }
    // The remembered settings.
    ReadSettings();
    // The files named on the command line, or one empty document.
    const QStringList params = Application->Params();
    if (params.isEmpty()) {
        FileNew1->Execute();
    } else {
        for (const QString& param : params) {
            OpenDialog->SetFileName(ShortToLongPath(param));
            OpenFile();
        }
    }
    // The unsaved text of earlier runs that ended before it was saved, and from now on the
    // copies of this run's.
    Recovery = new TRecovery(this);
    Recovery->OfferRestore();
}

void TMainF::CreateWnd() {
    // A new window must be told again that it takes dropped files.
    DragAcceptFiles(this, true);
}

void TMainF::FormClose(TObject*, TCloseAction& Action) {
    Action = caFree;
    DocList.Clear();
    WriteSettings();
}

void TMainF::WMDropFiles(TMessage& Message) {
    auto drop = reinterpret_cast<HDROP>(Message.WParam);
    const UINT count = DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The buffer is as long as the name, whatever its length: a cut name would open, or
        // offer to create, another file.
        const UINT length = DragQueryFile(drop, i, nullptr, 0);
        QString name;
        DragQueryFile(drop, i, &name, length + 1);
        OpenDialog->SetFileName(name);
        OpenFile();
    }
    DragFinish(drop);
    // The message goes on without the handle it carried: that is freed now.
    Message.WParam = 0;
    TForm::Dispatch(Message);
}

void TMainF::UpdateMenus(TObject*) {
    Toolbar1->SetChecked(CoolBar1->Bands()->Items(ToolBarBand)->Visible());
    StayOnTop1->SetChecked(FormStyle() == fsStayOnTop);
    const bool document = ActiveMemo() != nullptr;
    for (TMenuItem* item : {TimeDate1, NextFile1, PreviousFile1, WordWrap1, FindNext1, Replace1})
        item->SetEnabled(document);
    for (TMenuItem* item : ConvertItems())
        item->SetEnabled(document);
    for (TMenuItem* item : {RepairEncoding1, RepairEncoding2})
        item->SetEnabled(document);
    if (document) WordWrap1->SetChecked(ActiveMemo()->WordWrap());
}

void TMainF::ExitClick(TObject*) { Close(); }

// The File menu's own Close and Save items carry the pictures and the key of the Close and
// Save commands; choosing them runs those commands.
void TMainF::Close1Click(TObject*) { FileClose1->Execute(); }
void TMainF::Save1Click(TObject*) { FileSave1->Execute(); }

// ---------------------------------------------------------------------------------------------
void PrepareProgram() {
    // The settings store's folder and file are named after these.
    QCoreApplication::setOrganizationName(QStringLiteral("Scribora"));
    QCoreApplication::setApplicationName(QStringLiteral("Scribora"));
    RegisterPlatformClasses();
    RegisterAppClasses();
}

QStringList TranslationFolders() {
    const QString program = QCoreApplication::applicationDirPath();
    return {program + QStringLiteral("/translations"),
            program + QLatin1Char('/') + QStringLiteral(SCRIBORA_INSTALLED_TRANSLATIONS)};
}

int RunScribora(int argc, char** argv) {
    const TCommandLine line = ReadCommandLine(argc, argv);
    if (line.Help || line.Version) return ShowHelpOrVersion(argc, argv, line);
    if (!HasDisplay()) {
        fprintf(stderr,
                "Scribora needs a display. Without one, run it under a virtual X server:\n"
                "  xvfb-run -a %s [FILE...]\n",
                argv[0]);
        return 1;
    }
    // Before any thread: no write anywhere in the program may be ended by the file-size limit.
    CatchFileSizeSignal();
    // Read before Qt takes it for a window of this run's own.
    const TActivation activation = StartupActivation();
    const TProgram program(argc, argv, QStringLiteral(SCRIBORA_APP_ID));
    // The interface's language, as the locale asks for it.
    const TTranslations translations(QStringLiteral("scribora"), TranslationFolders());
    PrepareProgram();
    // The session's window takes the files, unless this run is to have its own.
    auto session = std::make_unique<TSingleInstance>(nullptr, QStringLiteral(SCRIBORA_APP_ID));
    if (!line.NewWindow && session->HandOver(line.Files, activation)) return 0;
    TApplication application(nullptr);
    application.Icon()->LoadFromResourceName(QStringLiteral("scribora"));
    try {
        Application->Initialize();
        Application->SetTitle(QStringLiteral("Scribora"));
        Application->SetHelpFile(QString());
        Application->SetParams(line.Files);
        Application->CreateForm(MainF);
        // Later runs' files go to this window, which owns the name from now on.
        session->OnOpen = TOpenRequestEvent(MainF, &TMainF::OpenFromAnotherRun);
        MainF->InsertComponent(session.release());
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
        // Whoever started the program learns that it did not start.
        return 1;
    }
    return 0;
}
