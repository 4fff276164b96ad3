#pragma once
// Writes a component tree as a form description that ReadComponentText reads back to an equal
// tree: each component's non-default stored properties, sub-objects as dotted names, collections
// with their items, and the children each component's GetChildren reports, starting at the root.

#include <QString>

class TComponent;

QString WriteComponentText(TComponent* Root);
