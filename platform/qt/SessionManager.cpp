#include "platform/qt/SessionManager.h"
#include "platform/Forms.h"
#include "platform/Guard.h"

#include <QGuiApplication>
#include <QSessionManager>

void ConnectSessionManager(TApplication& App, QObject* Context) {
#if QT_CONFIG(sessionmanager)
    // Qt asks every program to commit its data, at the end of the session and at the session
    // manager's saves alike; only the first may end the program, so the form is asked only when
    // the user may be asked, and told the end only when nothing refused it.
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, Context, [&App](QSessionManager& Manager) {
        Guarded(&App, [&] {
            TCustomForm* form = App.MainForm();
            if (!form || !Manager.allowsInteraction()) return;
            const bool mayEnd = form->Perform(WM_QUERYENDSESSION) != 0;
            // The refusal travels with the end of the interaction, so it is set before.
            if (!mayEnd) Manager.cancel();
            Manager.release();
            if (mayEnd) form->Perform(WM_ENDSESSION, 1);
        });
    });
#else
    (void)App;
    (void)Context;
#endif
}
