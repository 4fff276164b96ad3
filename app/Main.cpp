#include "app/Main.h"
#include "app/Doc.h"
#include "app/Fileutil.h"
#include "app/About.h"
#include "app/Recovery.h"
#include "components/URLLabel.h"
#include "components/kelMenuBar.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/CoolBar.h"
#include "platform/Dialogs.h"
#include "platform/ImgList.h"
#include "platform/Menus.h"
#include "platform/Program.h"
#include "platform/Register.h"
#include "platform/ShellAPI.h"
#include "platform/ShlObj.h"
#include "platform/StdActns.h"
#include "platform/StdCtrls.h"
#include "platform/ToolBar.h"

#include <QCoreApplication>

TMainF* MainF = nullptr;

TMainF::TMainF(TComponent* AOwner) : TForm(AOwner) { ReadDescription(QStringLiteral(":/MainF.dfm")); }

TMainF::~TMainF() {
    Destroying();
    for (TDoc* doc : DocList) delete doc;
    DocList.clear();
    if (MainF == this) MainF = nullptr;
}

const TClassInfo& TMainF::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TMainF>("TMainF", &TForm::StaticClassInfo())
            .Field("CoolBar1", &TMainF::CoolBar1)
            .Field("PageScroller1", &TMainF::PageScroller1)
            .Field("KelMenuBar1", &TMainF::KelMenuBar1)
            .Field("PageScroller2", &TMainF::PageScroller2)
            .Field("ToolBar", &TMainF::ToolBar)
            .Field("ConvertBtn", &TMainF::ConvertBtn)
            .Field("PageControl1", &TMainF::PageControl1)
            .Field("MainMenu1", &TMainF::MainMenu1)
            .Field("PopupMenu1", &TMainF::PopupMenu1)
            .Field("ConvertMnu", &TMainF::ConvertMnu)
            .Field("OpenDialog", &TMainF::OpenDialog)
            .Field("SaveDialog", &TMainF::SaveDialog)
            .Field("FontDialog", &TMainF::FontDialog)
            .Field("FindDialog", &TMainF::FindDialog)
            .Field("ReplaceDialog", &TMainF::ReplaceDialog)
            .Field("HotToolBarImages", &TMainF::HotToolBarImages)
            .Field("ActionList1", &TMainF::ActionList1)
            .Field("EditCopy1", &TMainF::EditCopy1)
            .Field("EditCut1", &TMainF::EditCut1)
            .Field("EditPaste1", &TMainF::EditPaste1)
            .Field("EditDelete1", &TMainF::EditDelete1)
            .Field("EditUndo1", &TMainF::EditUndo1)
            .Field("EditSelAll1", &TMainF::EditSelAll1)
            .Field("FileNew1", &TMainF::FileNew1)
            .Field("FileOpen1", &TMainF::FileOpen1)
            .Field("FileSave1", &TMainF::FileSave1)
            .Field("FileClose1", &TMainF::FileClose1)
            .Field("FileSaveAs1", &TMainF::FileSaveAs1)
            .Field("FileSaveAll1", &TMainF::FileSaveAll1)
            .Field("FileCloseAll1", &TMainF::FileCloseAll1)
            .Field("SearchFind1", &TMainF::SearchFind1)
            .Field("Edit1", &TMainF::Edit1)
            .Field("View1", &TMainF::View1)
            .Field("TimeDate1", &TMainF::TimeDate1)
            .Field("NextFile1", &TMainF::NextFile1)
            .Field("PreviousFile1", &TMainF::PreviousFile1)
            .Field("WordWrap1", &TMainF::WordWrap1)
            .Field("Toolbar1", &TMainF::Toolbar1)
            .Field("StayOnTop1", &TMainF::StayOnTop1)
            .Field("FindNext1", &TMainF::FindNext1)
            .Field("Replace1", &TMainF::Replace1)
            .Field("Convert1", &TMainF::Convert1)
            .Method("FormCreate", &TMainF::FormCreate)
            .Method("FormClose", &TMainF::FormClose)
            .Method("FormCloseQuery", &TMainF::FormCloseQuery)
            .Method("UpdateMenus", &TMainF::UpdateMenus)
            .Method("ExitClick", &TMainF::ExitClick)
            .Method("About1Click", &TMainF::About1Click)
            .Method("Close1Click", &TMainF::Close1Click)
            .Method("Save1Click", &TMainF::Save1Click)
            .Method("FileNew1Execute", &TMainF::FileNew1Execute)
            .Method("PageControl1Change", &TMainF::PageControl1Change)
            .Method("NextFile1Click", &TMainF::NextFile1Click)
            .Method("PreviousFile1Click", &TMainF::PreviousFile1Click)
            .Method("Font1Click", &TMainF::Font1Click)
            .Method("WordWrap1Click", &TMainF::WordWrap1Click)
            .Method("Toolbar1Click", &TMainF::Toolbar1Click)
            .Method("StayOnTop1Click", &TMainF::StayOnTop1Click)
            .Method("FileOpen1Execute", &TMainF::FileOpen1Execute)
            .Method("FileSave1Execute", &TMainF::FileSave1Execute)
            .Method("FileSave1Update", &TMainF::FileSave1Update)
            .Method("FileSaveAs1Execute", &TMainF::FileSaveAs1Execute)
            .Method("FileSaveAs1Update", &TMainF::FileSaveAs1Update)
            .Method("FileSaveAll1Execute", &TMainF::FileSaveAll1Execute)
            .Method("FileSaveAll1Update", &TMainF::FileSaveAll1Update)
            .Method("FileClose1Execute", &TMainF::FileClose1Execute)
            .Method("FileClose1Update", &TMainF::FileClose1Update)
            .Method("FileCloseAll1Execute", &TMainF::FileCloseAll1Execute)
            .Method("FileCloseAll1Update", &TMainF::FileCloseAll1Update)
            .Method("SearchFind1Execute", &TMainF::SearchFind1Execute)
            .Method("SearchFind1Update", &TMainF::SearchFind1Update)
            .Method("FindNext1Click", &TMainF::FindNext1Click)
            .Method("Replace1Click", &TMainF::Replace1Click)
            .Method("Find", &TMainF::Find)
            .Method("Replace", &TMainF::Replace)
            .Method("Convert", &TMainF::Convert)
            .Method("EditUndo1Execute", &TMainF::EditUndo1Execute)
            .Method("EditUndo1Update", &TMainF::EditUndo1Update)
            .Method("EditDelete1Execute", &TMainF::EditDelete1Execute)
            .Method("EditDelete1Update", &TMainF::EditDelete1Update)
            .Method("EditSelAll1Execute", &TMainF::EditSelAll1Execute)
            .Method("EditSelAll1Update", &TMainF::EditSelAll1Update)
            .Method("DateTimeClick", &TMainF::DateTimeClick)
            .Build();
    return info;
}

BEGIN_MESSAGE_MAP(TMainF, TForm)
    MESSAGE_HANDLER(WM_DROPFILES, WMDropFiles)
END_MESSAGE_MAP

void RegisterAppClasses() {
    RegisterClass(TMainF::StaticClassInfo());
    RegisterClass(TKelMenuBar::StaticClassInfo());
    RegisterClass(TAboutF::StaticClassInfo());
    RegisterClass(TURLLabel::StaticClassInfo());
}

std::vector<TMenuItem*> TMainF::ConvertItems() const {
    std::vector<TMenuItem*> items;
    for (const char* name : {"ANSIOEM1", "OEMANSI1", "Uppercase1", "Lowercase1", "Capitalize1", "Sentence1",
                             "InvertCase1", "ROT131", "Eng2Rus1", "Rus2Eng1", "ANSIOEM2", "OEMANSI2", "Uppercase2",
                             "Lowercase2", "Capitalize2", "Sentence2", "InvertCase2", "ROT132", "Eng2Rus2", "Rus2Eng2"})
        if (auto* item = dynamic_cast<TMenuItem*>(FindComponent(QLatin1String(name)))) items.push_back(item);
    return items;
}

// ---------------------------------------------------------------------------------------------
void TMainF::FormCreate(TObject*) {
    // 1. The application's icon.
    Icon()->Assign(Application->Icon());
    ApplyIcon();
    // 2. A drop target for files.
    DragAcceptFiles(this, true);
    // 3. The desktop folder starts the Open and Save dialogs, when there is one.
    PItemIDList desktopFolder;
    QString desktop;
    if (SHGetSpecialFolderLocation(Handle(), CSIDL_DESKTOPDIRECTORY, desktopFolder) == NOERROR &&
        SHGetPathFromIDList(desktopFolder, desktop)) {
        OpenDialog->SetInitialDir(desktop);
        SaveDialog->SetInitialDir(desktop);
    }
    // 4. The remembered settings.
    ReadSettings();
    // 5. No documents yet.
    DocList.clear();
    ActiveMemo = nullptr;
    // 6. The files named on the command line, or one empty document.
    const QStringList params = Application->Params();
    if (params.isEmpty()) {
        FileNew1->Execute();
    } else {
        for (const QString& param : params) {
            OpenDialog->SetFileName(ShortToLongPath(param));
            OpenFile();
        }
    }
    // 7. The unsaved text of earlier runs that ended before it was saved, and from now on the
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
    while (!DocList.empty()) {
        TDoc* doc = DocList.front();
        DocList.erase(DocList.begin());
        delete doc;
    }
    ActiveMemo = nullptr;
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
    TForm::Dispatch(Message);
}

void TMainF::UpdateMenus(TObject*) {
    Toolbar1->SetChecked(CoolBar1->Bands()->Items(1)->Visible());
    StayOnTop1->SetChecked(FormStyle() == fsStayOnTop);
    const bool document = ActiveMemo != nullptr;
    for (TMenuItem* item : {TimeDate1, NextFile1, PreviousFile1, WordWrap1, FindNext1, Replace1})
        item->SetEnabled(document);
    for (TMenuItem* item : ConvertItems()) item->SetEnabled(document);
    if (document) WordWrap1->SetChecked(ActiveMemo->WordWrap());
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

int RunScribora(int argc, char** argv) {
#ifdef Q_OS_LINUX
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        fprintf(stderr, "Scribora needs a display. Without one, run it under a virtual X server:\n"
                        "  xvfb-run -a %s [FILE...]\n", argv[0]);
        return 1;
    }
#endif
    const TProgram program(argc, argv, QStringLiteral(SCRIBORA_APP_ID));
    PrepareProgram();
    TApplication application(nullptr);
    application.Icon()->LoadFromResourceName(QStringLiteral("scribora"));
    try {
        Application->Initialize();
        Application->SetTitle(QStringLiteral("Scribora"));
        Application->SetHelpFile(QString());
        Application->CreateForm(MainF);
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    return 0;
}
