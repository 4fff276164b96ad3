#pragma once
// The one way back from a control's widgets: Qt events become messages sent through the
// control's WindowProc.

#include <QObject>
#include <QStringList>

class TControl;

class ControlBridge : public QObject {
public:
    ControlBridge(TControl* Control, QObject* Parent);
    void Detach() { FControl = nullptr; }
    TControl* Control() const { return FControl; }
    // Listens to another widget of the same control as well.
    void Watch(QObject* Widget);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void PostDropFiles(const QStringList& Files);
    TControl* FControl;
};
