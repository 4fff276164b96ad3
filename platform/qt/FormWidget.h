#pragma once
// A form's window: a top-level widget of its own.

#include <QWidget>

class FormWidget : public QWidget {
public:
    FormWidget() : QWidget(nullptr, Qt::Window) {}
};
