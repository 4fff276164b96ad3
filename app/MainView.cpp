// The View menu's commands: font, word wrap, tool bar, stay on top.
#include "app/Doc.h"
#include "app/Main.h"
#include "platform/CoolBar.h"
#include "platform/Dialogs.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"

void TMainF::Font1Click(TObject*) {
    // The dialog starts from the remembered font, not from the active document's: the editor has
    // one font for every document.
    if (!FontDialog->Execute()) return;
    for (TDoc* doc : DocList)
        doc->Memo->Font()->Assign(FontDialog->Font());
}

void TMainF::WordWrap1Click(TObject*) {
    // The menu disables the item with no document open; a stray call must not crash.
    if (!ActiveMemo()) return;
    ActiveMemo()->Hide();
    ActiveMemo()->SetWordWrap(!ActiveMemo()->WordWrap());
    ActiveMemo()->SetScrollBars(ActiveMemo()->WordWrap() ? ssVertical : ssBoth);
    ActiveMemo()->Show();
}

void TMainF::Toolbar1Click(TObject*) {
    // The cool bar sizes itself to the bands it still shows, and the page control, aligned to the
    // client area, takes what is left.
    TCoolBand* band = CoolBar1->Bands()->Items(ToolBarBand);
    band->SetVisible(!band->Visible());
}

void TMainF::StayOnTop1Click(TObject*) {
    // The check mark, set from the window's style each time the menu opens, decides; the new
    // window that the style change makes takes dropped files again through CreateWnd.
    StayOnTop1->SetChecked(!StayOnTop1->Checked());
    SetFormStyle(StayOnTop1->Checked() ? fsStayOnTop : fsNormal);
}
