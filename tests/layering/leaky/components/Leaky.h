#pragma once
// A header that breaks the layering rules, for the rules' own test.
#include <QtGui/QPainter>

class LeakyFilter : public QObject {};
