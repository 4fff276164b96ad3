#pragma once
// One window per desktop session: the first run of the program on a display takes a well-known
// name on the user's session bus (the application id and the display), and a later run hands
// its files to it there and ends. The files open as tabs of that window, which is raised and
// activated as the desktop's startup notification of the later run asks. With no session bus
// (or --new-window) every run has its window, as without this.
//
// The bus speaks the desktop's own interface for it, org.freedesktop.Application (Activate and
// Open with file addresses), on the object path of the application id. Only a run of the same
// user is heard. A request that comes while a question or a menu is open waits until it is
// answered or closed.

#include "platform/Classes.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

class TCustomForm;
class TApplicationEvents;
class TTimer;
class SessionBusService;
class QDBusConnection;

// What a start was given by the desktop to show its window with: the startup notification's id
// on X11 (DESKTOP_STARTUP_ID) and the activation token on Wayland (XDG_ACTIVATION_TOKEN).
struct TActivation {
    QByteArray StartupId;
    QByteArray Token;
};

// This start's, read from the environment before Qt takes it for the first window of its own.
TActivation StartupActivation();

// Raises the form's window, restores it when minimised, and activates it as Activation lets it
// (a startup notification's time on X11, the token on Wayland); the startup notification of the
// run that asked is ended.
void ActivateWindow(TCustomForm& Form, const TActivation& Activation);

// A later run's request: its files, full paths, in order (none: only show the window).
struct TOpenRequest {
    QStringList Files;
    TActivation Activation;
};
using TOpenRequestEvent = TMethod<TObject*, const TOpenRequest&>;

class TSingleInstance : public TComponent {
public:
    // The name on the session bus of the window of AppId on this display.
    static QString BusName(const QString& AppId, const QString& Display);
    // The display this run shows its windows on (WAYLAND_DISPLAY, else DISPLAY without the screen).
    static QString CurrentDisplay();

    explicit TSingleInstance(TComponent* AOwner, const QString& AppId);
    ~TSingleInstance() override;

    // Hands Files (made full paths here) to the session's running window: true when it took them
    // and this run is to end. False when there is none, and this run is then that window, taking
    // the requests of later runs (Serving), or when there is no session bus.
    bool HandOver(const QStringList& Files, const TActivation& Activation);
    bool Serving() const { return FServing; }

    // Each later run's request, in the order they came, as an event of its own once no question
    // or menu is open.
    TOpenRequestEvent OnOpen;

private:
    friend class SessionBusService;
    void Received(TOpenRequest Request);
    void Idle(TObject* Sender);
    void Deliver(TObject* Sender);
    void Release();
    QString FAppId;
    QString FName;
    QString FConnectionName;
    std::unique_ptr<QDBusConnection> FBus;
    std::unique_ptr<SessionBusService> FService;
    bool FServing = false;
    std::vector<TOpenRequest> FPending;
    TApplicationEvents* FEvents;
    TTimer* FDeliver;
};
