#include "app/DiskChanges.h"
#include "app/Doc.h"
#include "app/Main.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/FileStamp.h"

void RememberDiskState(TDoc& Doc) { Doc.DiskStamp = GetFileStamp(Doc.FileName); }

bool MayOverwrite(TMainF& Form, const TDoc& Doc) {
    if (!Doc.FileBacked || !FileChangedSince(Doc.FileName, Doc.DiskStamp)) return true;
    return MessageBox(&Form,
                      QStringLiteral("The ") + DisplayFileName(Doc.FileName) +
                          QStringLiteral(" file has been changed by another program since it was opened "
                                         "or saved.\nDo you want to overwrite it?"),
                      AppCaption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}
