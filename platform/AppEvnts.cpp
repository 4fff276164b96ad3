/*
 * Keeps one process-wide list of live listeners: the constructor adds an object, the destructor
 * takes it out, and the idle step walks a copy of the list and calls the handlers that are set.
 */
#include "platform/AppEvnts.h"
#include "platform/Guard.h"
#include "platform/TypInfo.h"

#include <QApplication>

#include <algorithm>
#include <vector>

namespace {

std::vector<TApplicationEvents*>& Listeners() {
    static std::vector<TApplicationEvents*> list;
    return list;
}

} // namespace

bool InModalState() { return QApplication::activeModalWidget() || QApplication::activePopupWidget(); }

TApplicationEvents::TApplicationEvents(TComponent* AOwner) : TComponent(AOwner) {
    Listeners().push_back(this);
}

TApplicationEvents::~TApplicationEvents() { std::erase(Listeners(), this); }

const TClassInfo& TApplicationEvents::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TApplicationEvents>("TApplicationEvents", &TComponent::StaticClassInfo())
            .Creatable()
            .Event("OnIdle", &TApplicationEvents::OnIdle)
            .Build();
    return info;
}

void TApplicationEvents::DoIdle(TObject* Sender) {
    // A copy: a handler may make or free listeners.
    const std::vector<TApplicationEvents*> list = Listeners();
    // A listener freed by an earlier handler is still in the copy, so each pointer is looked up in
    // the live list before it is dereferenced.
    for (TApplicationEvents* e : list)
        if (std::find(Listeners().begin(), Listeners().end(), e) != Listeners().end() && e->OnIdle)
            Guarded(e, [&] { e->OnIdle(Sender); });
}
