// The application object: the program's forms, its interaction, its idle updates and its error box.
#include "platform/ActnList.h"
#include "platform/AppEvnts.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Guard.h"
#include "platform/qt/EventFilter.h"
#include "platform/qt/PointerGrabWatch.h"
#include "platform/qt/QtInteraction.h"
#include "platform/qt/QtProgram.h"
#include "platform/qt/SessionManager.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QThread>

TApplication* Application = nullptr;

// Call this from inside a catch block: HandleException rethrows the exception in flight to learn
// its type, and with none in flight the rethrow ends the program.
void HandleCurrentException(TObject* Sender) noexcept {
    try {
        if (Application) Application->HandleException(Sender);
    } catch (...) {
        // Reporting failed too; there is nothing left to tell.
    }
}

TApplication::TApplication(TComponent* AOwner)
    : TComponent(AOwner), FIcon(std::make_unique<TIcon>()),
      FDefaultInteraction(std::make_unique<QtInteraction>()),
      FFilter(std::make_unique<EventFilter>(
          [this](QObject* Watched, QEvent* Event) { return FilterEvent(Watched, Event); })),
      FGrabWatch(std::make_unique<PointerGrabWatch>([this] { CancelModes(); })) {
    // The first application object becomes the global one; a later one leaves the pointer alone,
    // and the destructor clears it only when it is its own.
    if (!Application) Application = this;
    // The QApplication and its event dispatcher must exist by now, as both are used here and in
    // the next step.
    qApp->installEventFilter(FFilter.get());
    // The filter object is the connection's context, so its reset in the destructor also cuts this
    // call, whose lambda holds a bare this.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     FFilter.get(), [this] { DoActionIdle(); });
    ConnectSessionManager(*this, FFilter.get());
    SetTitle(QCoreApplication::applicationName());
}

TApplication::~TApplication() {
    // The forms go while the application is whole (its interaction, its event filter).
    EndLife();
    qApp->removeEventFilter(FFilter.get());
    FFilter.reset();
    FGrabWatch.reset();
    if (Application == this) Application = nullptr;
    // The default interaction and the icon go with the members.
}

const TClassInfo& TApplication::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TApplication>("TApplication", &TComponent::StaticClassInfo()).Build();
    return info;
}

void TApplication::Initialize() {}

// The flag decides, not emptiness: an empty list once set stays empty and does not fall back on
// the program's arguments.
QStringList TApplication::Params() const { return FParamsSet ? FParams : QtProgram::Arguments(); }

void TApplication::SetParams(const QStringList& Value) {
    FParams = Value;
    FParamsSet = true;
}

void TApplication::SetTitle(const QString& Value) { FTitle = Value; }

QString TApplication::ExeName() const { return QCoreApplication::applicationFilePath(); }

void TApplication::Run() {
    if (!FMainForm) return;
    FMainForm->Show();
    // Showing the form may already have led to Terminate, which tells no loop to end while none
    // runs; the flag then keeps this one from starting.
    if (!FTerminated) QApplication::exec();
}

void TApplication::Terminate() {
    FTerminated = true;
    // Only a running loop is told to end; telling none would end the next one at once.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

void TApplication::FormDestroyed(TCustomForm* Form) {
    // Run and ShowException use this pointer, so it must not outlive the form.
    if (Form == FMainForm) FMainForm = nullptr;
}

TInteraction& TApplication::Interaction() const {
    return FInteraction ? *FInteraction : *FDefaultInteraction;
}

void TApplication::SetInteraction(TInteraction* Value) { FInteraction = Value; }

void TApplication::ShowException(const std::exception& E) {
    const auto* e = dynamic_cast<const Exception*>(&E);
    QString text = e ? e->Message() : QString::fromLocal8Bit(E.what());
    // "Disk full" becomes "Disk full."; a text that ends in a full stop, or is empty, stays as it
    // is.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    ::MessageBox(FMainForm, text, FTitle, MB_OK | MB_ICONSTOP);
}

void TApplication::HandleException(TObject*) {
    try {
        throw;
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(Exception(QCoreApplication::translate("TApplication", "An unknown error occurred")));
    }
}

void TApplication::DoActionIdle() {
    // A handler that runs an event loop of its own, as a modal dialog does, brings the dispatcher
    // here again; the flag turns that nested call away, so handlers are not entered twice.
    if (FInIdle) return;
    FInIdle = true;
    Guarded(this, [this] {
        const auto lists = TActionList::All();
        for (TActionList* list : lists)
            list->UpdateActions();
        if (OnIdle) OnIdle(this);
        TApplicationEvents::DoIdle(this);
    });
    FInIdle = false;
}
