#pragma once
// A header that breaks the layering rule, for the rule's own test.
#include <QtGui/QPainter>
