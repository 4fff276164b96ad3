#pragma once
// The main window: its menus, tool bar, tabs, dialogs and actions, and every handler of the
// program. The handlers live in one file per subject (MainDocs, MainFiles, MainSave, …); this
// header keeps them together so the window's parts can be read as one.

#include "app/Doc.h"
#include "app/MainFeatures.h"
#include "platform/Forms.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdint>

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
struct TOpenRequest;
class TRegIniFile;
class TReplaceDialog;
class TSaveDialog;
class TTabSheet;
class TToolBar;
class TToolButton;

// The components of the form, set by the form-description reader.
#define TMAINF_FIELDS(F)                                                                                     \
    F(TCoolBar, CoolBar1)                                                                                    \
    F(TPageScroller, PageScroller1)                                                                          \
    F(TKelMenuBar, KelMenuBar1)                                                                              \
    F(TPageScroller, PageScroller2)                                                                          \
    F(TToolBar, ToolBar)                                                                                     \
    F(TToolButton, ConvertBtn)                                                                               \
    F(TPageControl, PageControl1)                                                                            \
    F(TMainMenu, MainMenu1)                                                                                  \
    F(TPopupMenu, PopupMenu1)                                                                                \
    F(TPopupMenu, ConvertMnu)                                                                                \
    F(TOpenDialog, OpenDialog)                                                                               \
    F(TSaveDialog, SaveDialog)                                                                               \
    F(TFontDialog, FontDialog)                                                                               \
    F(TFindDialog, FindDialog)                                                                               \
    F(TReplaceDialog, ReplaceDialog)                                                                         \
    F(TImageList, HotToolBarImages)                                                                          \
    F(TActionList, ActionList1)                                                                              \
    /* The actions. */                                                                                       \
    F(TEditCopy, EditCopy1)                                                                                  \
    F(TEditCut, EditCut1)                                                                                    \
    F(TEditPaste, EditPaste1)                                                                                \
    F(TAction, EditDelete1)                                                                                  \
    F(TAction, EditUndo1)                                                                                    \
    F(TAction, EditSelAll1)                                                                                  \
    F(TAction, FileNew1)                                                                                     \
    F(TAction, FileOpen1)                                                                                    \
    F(TAction, FileSave1)                                                                                    \
    F(TAction, FileClose1)                                                                                   \
    F(TAction, FileSaveAs1)                                                                                  \
    F(TAction, FileSaveAll1)                                                                                 \
    F(TAction, FileCloseAll1)                                                                                \
    F(TAction, SearchFind1)                                                                                  \
    F(TAction, FileEncodingAnsi1)                                                                            \
    F(TAction, FileEncodingUtf81)                                                                            \
    F(TAction, FileReopenAnsi1)                                                                              \
    F(TAction, FileReopenUtf81)                                                                              \
    F(TAction, FileLineBreakCrLf1)                                                                           \
    F(TAction, FileLineBreakLf1)                                                                             \
    /* The menu items the handlers reach. */                                                                 \
    F(TMenuItem, Edit1)                                                                                      \
    F(TMenuItem, View1)                                                                                      \
    F(TMenuItem, TimeDate1)                                                                                  \
    F(TMenuItem, NextFile1)                                                                                  \
    F(TMenuItem, PreviousFile1)                                                                              \
    F(TMenuItem, WordWrap1)                                                                                  \
    F(TMenuItem, Toolbar1)                                                                                   \
    F(TMenuItem, StayOnTop1)                                                                                 \
    F(TMenuItem, FindNext1)                                                                                  \
    F(TMenuItem, Replace1)                                                                                   \
    F(TMenuItem, Convert1)                                                                                   \
    F(TMenuItem, RepairEncoding1)                                                                            \
    F(TMenuItem, RepairEncoding2)                                                                            \
    F(TMenuItem, Encoding1)                                                                                  \
    F(TMenuItem, LineBreaks1)                                                                                \
    TMAINF_FEATURE_FIELDS(F)

// The handlers the form description binds to events by name.
#define TMAINF_HANDLERS(M)                                                                                   \
    /* Start-up and main window. */                                                                          \
    M(FormCreate, TObject* Sender)                                                                           \
    M(FormClose, TObject* Sender, TCloseAction& Action)                                                      \
    M(UpdateMenus, TObject* Sender)                                                                          \
    M(ExitClick, TObject* Sender)                                                                            \
    M(About1Click, TObject* Sender)                                                                          \
    M(Close1Click, TObject* Sender)                                                                          \
    M(Save1Click, TObject* Sender)                                                                           \
    /* Document tabs. */                                                                                     \
    M(FileNew1Execute, TObject* Sender)                                                                      \
    M(PageControl1Change, TObject* Sender)                                                                   \
    M(NextFile1Click, TObject* Sender)                                                                       \
    M(PreviousFile1Click, TObject* Sender)                                                                   \
    /* View commands. */                                                                                     \
    M(Font1Click, TObject* Sender)                                                                           \
    M(WordWrap1Click, TObject* Sender)                                                                       \
    M(Toolbar1Click, TObject* Sender)                                                                        \
    M(StayOnTop1Click, TObject* Sender)                                                                      \
    /* Opening files. */                                                                                     \
    M(FileOpen1Execute, TObject* Sender)                                                                     \
    /* Saving and closing. */                                                                                \
    M(FormCloseQuery, TObject* Sender, bool& CanClose)                                                       \
    M(FileSave1Execute, TObject* Sender)                                                                     \
    M(FileSave1Update, TObject* Sender)                                                                      \
    M(FileSaveAs1Execute, TObject* Sender)                                                                   \
    M(FileSaveAs1Update, TObject* Sender)                                                                    \
    M(FileSaveAll1Execute, TObject* Sender)                                                                  \
    M(FileSaveAll1Update, TObject* Sender)                                                                   \
    M(FileClose1Execute, TObject* Sender)                                                                    \
    M(FileClose1Update, TObject* Sender)                                                                     \
    M(FileCloseAll1Execute, TObject* Sender)                                                                 \
    M(FileCloseAll1Update, TObject* Sender)                                                                  \
    /* How a document is saved: its encoding and line breaks. */                                             \
    M(EncodingExecute, TObject* Sender)                                                                      \
    M(EncodingUpdate, TObject* Sender)                                                                       \
    M(ReopenExecute, TObject* Sender)                                                                        \
    M(ReopenUpdate, TObject* Sender)                                                                         \
    M(LineBreakExecute, TObject* Sender)                                                                     \
    M(LineBreakUpdate, TObject* Sender)                                                                      \
    /* Search and replace. */                                                                                \
    M(SearchFind1Execute, TObject* Sender)                                                                   \
    M(SearchFind1Update, TObject* Sender)                                                                    \
    M(FindNext1Click, TObject* Sender)                                                                       \
    M(Replace1Click, TObject* Sender)                                                                        \
    M(Find, TObject* Sender)                                                                                 \
    M(Replace, TObject* Sender)                                                                              \
    /* Text conversions. */                                                                                  \
    M(Convert, TObject* Sender)                                                                              \
    M(Repair, TObject* Sender)                                                                               \
    /* Edit commands and date/time. */                                                                       \
    M(EditUndo1Execute, TObject* Sender)                                                                     \
    M(EditUndo1Update, TObject* Sender)                                                                      \
    M(EditDelete1Execute, TObject* Sender)                                                                   \
    M(EditDelete1Update, TObject* Sender)                                                                    \
    M(EditSelAll1Execute, TObject* Sender)                                                                   \
    M(EditSelAll1Update, TObject* Sender)                                                                    \
    M(DateTimeClick, TObject* Sender)                                                                        \
    TMAINF_FEATURE_HANDLERS(M)

// The program's name as its windows show it: the caption of every message box, and the main
// window's own when no document is open.
inline const QString AppCaption = QStringLiteral("Scribora");

class TMainF : public TForm {
    DECLARE_CLASSINFO
    DECLARE_MESSAGE_MAP
    // The window's messages and questions, in the interface's language.
    Q_DECLARE_TR_FUNCTIONS(TMainF)
public:
    explicit TMainF(TComponent* AOwner);
    ~TMainF() override;

    PUBLISHED_MEMBERS(TMAINF_FIELDS, TMAINF_HANDLERS)

    // CoolBar1's band 0 holds the menu bar, which always stays; band 1 holds the tool bar.
    static constexpr int ToolBarBand = 1;

    // The ten conversions of the Convert menu and of ConvertMnu, in their menus' order.
    std::vector<TMenuItem*> ConvertItems() const;

    // The open documents, one per tab in tab order: their one owner.
    TDocList DocList;
    // The memo of the active tab, or null: taken from the active page, so it can never be another.
    TMemo* ActiveMemo() const;
    // The counter behind the "Untitled" numbers; never decreased or reset. 64 bits wide, and a
    // restored number is taken only far below its end, so counting on never overflows.
    std::int64_t UntitledCount = 0;
    // The recovery copies of the modified documents (owned by the form).
    TRecovery* Recovery = nullptr;

    // Start-up and main window.
    void WMDropFiles(TMessage& Message);

    // Document tabs.
    int QuerySaveChangesAt(int PageIndex);
    // The window's caption names the document, or only the program when there is none.
    void SetCaptionFor(const TDoc* Doc);
    // The document a tab belongs to, null for none; and that of the active tab.
    TDoc* DocOf(const TTabSheet* Page) const;
    TDoc* ActiveDoc() const;
    // The operations a document's life is made of, by name, for every road that makes, closes or
    // numbers documents (opening a file, the recovery copies): a new document through the New
    // command, null when the command did not run; the document's tab closed through the Close
    // command, asking as Close does; an "Untitled" number a restored document keeps, never given
    // out again.
    TDoc* NewDocument();
    void CloseDocument(TDoc* Doc);
    void TakeUntitledNumber(std::int64_t Number);

    // Settings store; the values of the features beside the designed ones, in sections of their own.
    void ReadSettings();
    void WriteSettings();
    void ReadFeatureSettings(const TRegIniFile& Store);
    void WriteFeatureSettings(TRegIniFile& Store);

    // The view's zoom, one for every tab: points added on screen to the editor font's size.
    int ViewScale() const { return FViewScale; }
    void SetViewScale(int Value);
    // Gives a memo the view's zoom, and makes its own zooming (Ctrl and the wheel) the view's.
    void ApplyViewScale(TMemo* Memo);
    // The status bar's figures for the active document.
    void UpdateStatusBar();
    // Puts a file opened or saved at the front of File > Recent Files.
    void RememberRecentFile(const QString& Path);
    // Files another run of the program handed over, from the desktop's session bus: the window
    // raised and activated first, then each file opened as the command line's are.
    void OpenFromAnotherRun(TObject* Sender, const TOpenRequest& Request);

    // Opening files.
    void OpenFile();

    // Saving and closing.
    bool SaveFile();
    int QuerySaveChanges(TTabSheet* Page);

protected:
    void CreateWnd() override;
    void BeforeDestruction() override;

private:
    void MemoZoomed(TObject* Sender);
    int FViewScale = 0;
    // The files File > Recent Files shows, by its entries' Tag.
    QStringList FRecentShown;
};

extern TMainF* MainF;

// Makes the editor's own component classes known to the form-description reader.
void RegisterAppClasses();
// What the program and its tests set up once a QApplication exists: the names the settings
// store goes by, and every class the form descriptions may name.
void PrepareProgram();

// The folders the program's translations are found in: beside the program file in a build
// folder, the data folder once installed.
QStringList TranslationFolders();

// The entry point's steps: the application object and its translations, its title, the main
// window, the loop.
int RunScribora(int argc, char** argv);
