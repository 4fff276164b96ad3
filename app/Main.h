#pragma once
// The main window: its menus, tool bar, tabs, dialogs and actions, and every handler of the
// program. The handlers live in one file per subject (MainDocs, MainFiles, MainSave, …); this
// header keeps them together so the window's parts can be read as one.

#include "platform/Forms.h"

#include <vector>

class TActionList;
class TAction;
class TCoolBar;
class TDoc;
class TEditCopy;
class TEditCut;
class TEditPaste;
class TFindDialog;
class TFontDialog;
class TImageList;
class TKelMenuBar;
class TMainMenu;
class TMemo;
class TMenuItem;
class TOpenDialog;
class TPageControl;
class TPageScroller;
class TPopupMenu;
class TRecovery;
class TReplaceDialog;
class TSaveDialog;
class TTabSheet;
class TToolBar;
class TToolButton;

class TMainF : public TForm {
    DECLARE_CLASSINFO
    DECLARE_MESSAGE_MAP
public:
    explicit TMainF(TComponent* AOwner);
    ~TMainF() override;

    // Components of the form, set by the form-description reader.
    TCoolBar* CoolBar1 = nullptr;
    TPageScroller* PageScroller1 = nullptr;
    TKelMenuBar* KelMenuBar1 = nullptr;
    TPageScroller* PageScroller2 = nullptr;
    TToolBar* ToolBar = nullptr;
    TToolButton* ConvertBtn = nullptr;
    TPageControl* PageControl1 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TPopupMenu* ConvertMnu = nullptr;
    TOpenDialog* OpenDialog = nullptr;
    TSaveDialog* SaveDialog = nullptr;
    TFontDialog* FontDialog = nullptr;
    TFindDialog* FindDialog = nullptr;
    TReplaceDialog* ReplaceDialog = nullptr;
    TImageList* HotToolBarImages = nullptr;
    TActionList* ActionList1 = nullptr;

    TEditCopy* EditCopy1 = nullptr;
    TEditCut* EditCut1 = nullptr;
    TEditPaste* EditPaste1 = nullptr;
    TAction* EditDelete1 = nullptr;
    TAction* EditUndo1 = nullptr;
    TAction* EditSelAll1 = nullptr;
    TAction* FileNew1 = nullptr;
    TAction* FileOpen1 = nullptr;
    TAction* FileSave1 = nullptr;
    TAction* FileClose1 = nullptr;
    TAction* FileSaveAs1 = nullptr;
    TAction* FileSaveAll1 = nullptr;
    TAction* FileCloseAll1 = nullptr;
    TAction* SearchFind1 = nullptr;

    TMenuItem* Edit1 = nullptr;
    TMenuItem* View1 = nullptr;
    TMenuItem* TimeDate1 = nullptr;
    TMenuItem* NextFile1 = nullptr;
    TMenuItem* PreviousFile1 = nullptr;
    TMenuItem* WordWrap1 = nullptr;
    TMenuItem* Toolbar1 = nullptr;
    TMenuItem* StayOnTop1 = nullptr;
    TMenuItem* FindNext1 = nullptr;
    TMenuItem* Replace1 = nullptr;
    TMenuItem* Convert1 = nullptr;
    // The ten conversions of the Convert menu and of ConvertMnu, in their menus' order.
    std::vector<TMenuItem*> ConvertItems() const;

    // The open documents, one per tab in tab order, and the memo of the active one.
    std::vector<TDoc*> DocList;
    TMemo* ActiveMemo = nullptr;
    // The recovery copies of the modified documents (owned by the form).
    TRecovery* Recovery = nullptr;

    // Start-up and main window.
    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void WMDropFiles(TMessage& Message);
    void UpdateMenus(TObject* Sender);
    void ExitClick(TObject* Sender);
    void About1Click(TObject* Sender);
    void Close1Click(TObject* Sender);
    void Save1Click(TObject* Sender);

    // Document tabs.
    void FileNew1Execute(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void NextFile1Click(TObject* Sender);
    void PreviousFile1Click(TObject* Sender);
    int QuerySaveChangesAt(int PageIndex);
    void SetCaptionFor(const TDoc* Doc);

    // Settings store.
    void ReadSettings();
    void WriteSettings();

    // View commands.
    void Font1Click(TObject* Sender);
    void WordWrap1Click(TObject* Sender);
    void Toolbar1Click(TObject* Sender);
    void StayOnTop1Click(TObject* Sender);

    // Opening files.
    void FileOpen1Execute(TObject* Sender);
    void OpenFile();

    // Saving and closing.
    bool SaveFile();
    int QuerySaveChanges(TTabSheet* Page);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FileSave1Execute(TObject* Sender);
    void FileSave1Update(TObject* Sender);
    void FileSaveAs1Execute(TObject* Sender);
    void FileSaveAs1Update(TObject* Sender);
    void FileSaveAll1Execute(TObject* Sender);
    void FileSaveAll1Update(TObject* Sender);
    void FileClose1Execute(TObject* Sender);
    void FileClose1Update(TObject* Sender);
    void FileCloseAll1Execute(TObject* Sender);
    void FileCloseAll1Update(TObject* Sender);

    // Search and replace.
    void SearchFind1Execute(TObject* Sender);
    void SearchFind1Update(TObject* Sender);
    void FindNext1Click(TObject* Sender);
    void Replace1Click(TObject* Sender);
    void Find(TObject* Sender);
    void Replace(TObject* Sender);

    // Text conversions.
    void Convert(TObject* Sender);

    // Edit commands and date/time.
    void EditUndo1Execute(TObject* Sender);
    void EditUndo1Update(TObject* Sender);
    void EditDelete1Execute(TObject* Sender);
    void EditDelete1Update(TObject* Sender);
    void EditSelAll1Execute(TObject* Sender);
    void EditSelAll1Update(TObject* Sender);
    void DateTimeClick(TObject* Sender);

protected:
    void CreateWnd() override;
};

extern TMainF* MainF;

// Makes the editor's own component classes known to the form-description reader.
void RegisterAppClasses();
// What the program and its tests set up once a QApplication exists: the names the settings
// store goes by, and every class the form descriptions may name.
void PrepareProgram();

// The entry point's steps: the application object, its title, the main window, the loop.
int RunScribora(int argc, char** argv);
