// A file that breaks the layering rule three ways, for the rule's own test.
#include "platform/qt/MemoHandle.h"
#include <QString>
#include <QWidget>
