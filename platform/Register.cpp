/*
 * Hands the class description of each component in one fixed list to RegisterClass, in the order
 * of the list. A form description can name these classes once this has run, so the call belongs
 * before the first form that uses them is read. A class added to the list needs its header
 * included here and a StaticClassInfo of its own.
 */
#include "platform/Register.h"
#include "platform/ActnList.h"
#include "platform/AppEvnts.h"
#include "platform/ComCtrls.h"
#include "platform/CoolBar.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FileWatch.h"
#include "platform/Forms.h"
#include "platform/ImgList.h"
#include "platform/Menus.h"
#include "platform/Printers.h"
#include "platform/StatusBar.h"
#include "platform/StdActns.h"
#include "platform/StdCtrls.h"
#include "platform/ToolBar.h"

void RegisterPlatformClasses() {
    // The list holds pointers because an initializer list cannot hold references; each is
    // dereferenced again for RegisterClass. Taking the address also means that StaticClassInfo has
    // to return a reference, not a value.
    for (const TClassInfo* c : {
             &TAction::StaticClassInfo(),       &TActionList::StaticClassInfo(),
             &TEditCut::StaticClassInfo(),      &TEditCopy::StaticClassInfo(),
             &TEditPaste::StaticClassInfo(),    &TMainMenu::StaticClassInfo(),
             &TPopupMenu::StaticClassInfo(),    &TMenuItem::StaticClassInfo(),
             &TImageList::StaticClassInfo(),    &TPageControl::StaticClassInfo(),
             &TTabSheet::StaticClassInfo(),     &TToolBar::StaticClassInfo(),
             &TToolButton::StaticClassInfo(),   &TCoolBar::StaticClassInfo(),
             &TPageScroller::StaticClassInfo(), &TMemo::StaticClassInfo(),
             &TEdit::StaticClassInfo(),         &TLabel::StaticClassInfo(),
             &TButton::StaticClassInfo(),       &TOpenDialog::StaticClassInfo(),
             &TSaveDialog::StaticClassInfo(),   &TFontDialog::StaticClassInfo(),
             &TFindDialog::StaticClassInfo(),   &TReplaceDialog::StaticClassInfo(),
             &TForm::StaticClassInfo(),         &TImage::StaticClassInfo(),
             &TGroupBox::StaticClassInfo(),     &TPanel::StaticClassInfo(),
             &TStatusBar::StaticClassInfo(),    &TApplicationEvents::StaticClassInfo(),
             &TPrintDialog::StaticClassInfo(),  &TPrintPreviewDialog::StaticClassInfo(),
             &TFileWatcher::StaticClassInfo(),
         })
        RegisterClass(*c);
}
