#pragma once
// The desktop's session manager, told in the main form's messages: before the session ends the
// form gets WM_QUERYENDSESSION (its close question, which may refuse, cancelling the logout
// where the session manager lets a program do that), then WM_ENDSESSION with WParam 1 once the
// session really is to end.

class QObject;
class TApplication;

// Context is the application's own Qt object: the connection goes with it.
void ConnectSessionManager(TApplication& Application, QObject* Context);
