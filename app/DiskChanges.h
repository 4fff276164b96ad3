#pragma once
// Another program's writes: what a document knows of its file on disk, the question before Save
// writes over a file that changed since, and the files of open documents watched while the
// program runs. When the window is next active (at once when it is), a document whose file
// another program changed is read again in place if it has no changes of its own, keeping the
// caret and what is shown (a ".LOG" journal gets no new stamp); one with changes asks once
// whether to read the file again and lose them; one whose file went away is marked modified and
// said so, once.

#include "platform/Classes.h"

class TApplicationEvents;
class TDoc;
class TFileWatcher;
class TMainF;
class TTimer;

// Records the document's file as it is now on disk (or that there is none).
void RememberDiskState(TDoc& Doc);
// True when Save may write: the file is as the document last saw it, or the user chose to
// overwrite what another program wrote.
bool MayOverwrite(TMainF& Form, const TDoc& Doc);

// The watch over the open documents' files, a component of the main window's description.
class TDiskChanges : public TComponent {
    DECLARE_CLASSINFO
public:
    explicit TDiskChanges(TComponent* AOwner);

    // Looks at every document's file now and answers each change as above, as the program does
    // once its window is active and no question or menu is open (tests call it directly).
    void CheckFiles();
    // How long a file must stay unchanged after a change is seen before it is looked at, so a
    // program's write in several steps is taken whole (tests shorten it).
    static inline int SettleMs = 250;

private:
    TMainF* Form() const;
    void Idle(TObject* Sender);
    void FileChanged(TObject* Sender, const QString& Path);
    void Settled(TObject* Sender);
    void CheckTimer(TObject* Sender);
    void CheckDocument(TDoc& Doc);
    void ReloadInPlace(TDoc& Doc);
    TApplicationEvents* FEvents;
    TFileWatcher* FWatcher;
    TTimer* FSettle; // single-shot: the pause after the last change seen
    TTimer* FCheck;  // single-shot: the check, run as an event of its own rather than inside idle
    bool FDue = false;
    bool FWasActive = false;
    bool FChecking = false;
};
