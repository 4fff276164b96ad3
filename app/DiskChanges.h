#pragma once
// Another program's writes: what a document knows of its file on disk, and the question before
// Save writes over a file that changed since.

class TDoc;
class TMainF;

// Records the document's file as it is now on disk (or that there is none).
void RememberDiskState(TDoc& Doc);
// True when Save may write: the file is as the document last saw it, or the user chose to
// overwrite what another program wrote.
bool MayOverwrite(TMainF& Form, const TDoc& Doc);
