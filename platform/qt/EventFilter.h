#pragma once
// A watcher of another object's events: Filter sees each one first and answers whether it was
// taken.

#include <QObject>

#include <functional>

class EventFilter : public QObject {
public:
    explicit EventFilter(std::function<bool(QObject*, QEvent*)> Filter) : FFilter(std::move(Filter)) {}
    bool eventFilter(QObject* Watched, QEvent* Event) override { return FFilter(Watched, Event); }

private:
    std::function<bool(QObject*, QEvent*)> FFilter;
};
