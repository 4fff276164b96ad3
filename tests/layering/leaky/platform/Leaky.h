#pragma once
// A public platform header that breaks the layering rules, for the rules' own test.
#include <QColor>
#include <QPainter>
#include <QTabWidget>

class LeakyWidget : public QWidget {};
