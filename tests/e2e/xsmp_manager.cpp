// A session manager of the test's own, speaking the X session management protocol: it prints
// its SESSION_MANAGER address, tells what its one client does ("registered", "interact",
// "interact-done cancel=N", "save-done success=N"), and on a line "end" read from its input asks
// the client to save itself and its documents before a shutdown with any interaction allowed,
// as a logout does.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace {

SmsConn Client = nullptr;

void Say(const char* Text) {
    std::printf("%s\n", Text);
    std::fflush(stdout);
}

Status RegisterClient(SmsConn Conn, SmPointer, char* PreviousId) {
    free(PreviousId);
    static char id[] = "1scribora-e2e-client";
    char* copy = static_cast<char*>(malloc(sizeof id));
    std::memcpy(copy, id, sizeof id);
    SmsRegisterClientReply(Conn, copy);
    Client = Conn;
    Say("registered");
    return 1;
}

void InteractRequest(SmsConn Conn, SmPointer, int) {
    Say("interact");
    SmsInteract(Conn);
}

void InteractDone(SmsConn, SmPointer, Bool Cancel) {
    std::printf("interact-done cancel=%d\n", Cancel ? 1 : 0);
    std::fflush(stdout);
}

void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void SaveYourselfPhase2Request(SmsConn Conn, SmPointer) { SmsSaveYourselfPhase2(Conn); }

void SaveYourselfDone(SmsConn, SmPointer, Bool Success) {
    std::printf("save-done success=%d\n", Success ? 1 : 0);
    std::fflush(stdout);
}

void CloseConnection(SmsConn Conn, SmPointer, int Count, char** Reasons) {
    SmFreeReasons(Count, Reasons);
    IceConn ice = SmsGetIceConnection(Conn);
    SmsCleanUp(Conn);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    if (Conn == Client) Client = nullptr;
    Say("closed");
}

void SetProperties(SmsConn, SmPointer, int Count, SmProp** Props) {
    for (int i = 0; i < Count; ++i)
        SmFreeProperty(Props[i]);
    free(Props);
}
void DeleteProperties(SmsConn, SmPointer, int Count, char** Names) {
    for (int i = 0; i < Count; ++i)
        free(Names[i]);
    free(Names);
}
void GetProperties(SmsConn Conn, SmPointer) { SmsReturnProperties(Conn, 0, nullptr); }

Status NewClient(SmsConn, SmPointer, unsigned long* Mask, SmsCallbacks* Callbacks, char**) {
    *Mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    Callbacks->register_client.callback = RegisterClient;
    Callbacks->interact_request.callback = InteractRequest;
    Callbacks->interact_done.callback = InteractDone;
    Callbacks->save_yourself_request.callback = SaveYourselfRequest;
    Callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
    Callbacks->save_yourself_done.callback = SaveYourselfDone;
    Callbacks->close_connection.callback = CloseConnection;
    Callbacks->set_properties.callback = SetProperties;
    Callbacks->delete_properties.callback = DeleteProperties;
    Callbacks->get_properties.callback = GetProperties;
    return 1;
}

// Every client of this machine's user is let in: the test's own display, nobody else's.
Bool AnyHost(char*) { return True; }

// A client that goes away is no reason to end: the default handler exits.
void IgnoreIoError(IceConn) {}

} // namespace

int main() {
    char error[256] = {};
    IceSetIOErrorHandler(IgnoreIoError);
    if (!SmsInitialize("scribora-e2e", "1.0", NewClient, nullptr, AnyHost, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    for (int i = 0; i < count; ++i)
        IceSetHostBasedAuthProc(listeners[i], AnyHost);
    char* address = IceComposeNetworkIdList(count, listeners);
    std::printf("SESSION_MANAGER=%s\n", address);
    std::fflush(stdout);

    std::vector<IceConn> connections;
    for (;;) {
        std::vector<pollfd> fds{{0, POLLIN, 0}};
        for (int i = 0; i < count; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn c : connections)
            fds.push_back({IceConnectionNumber(c), POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        if (fds[0].revents) {
            char line[64] = {};
            if (!std::fgets(line, sizeof line, stdin)) return 0;
            if (!std::strncmp(line, "end", 3) && Client)
                SmsSaveYourself(Client, SmSaveBoth, True, SmInteractStyleAny, False);
            if (!std::strncmp(line, "die", 3) && Client) SmsDie(Client);
        }
        for (int i = 0; i < count; ++i)
            if (fds[1 + i].revents) {
                IceAcceptStatus status;
                IceConn c = IceAcceptConnection(listeners[i], &status);
                if (!c) continue;
                // The connection's own set-up runs through IceProcessMessages like the rest.
                connections.push_back(c);
            }
        for (std::size_t j = 0; j < connections.size(); ++j) {
            if (!fds[1 + count + j].revents) continue;
            IceConn c = connections[j];
            if (IceConnectionStatus(c) == IceConnectPending) {
                IceProcessMessages(c, nullptr, nullptr);
                continue;
            }
            if (IceProcessMessages(c, nullptr, nullptr) == IceProcessMessagesIOError) {
                IceSetShutdownNegotiation(c, False);
                IceCloseConnection(c);
                connections.erase(connections.begin() + long(j));
                --j;
            }
        }
        // What the callbacks and the commands queued goes out now.
        for (IceConn c : connections)
            IceFlush(c);
    }
}
