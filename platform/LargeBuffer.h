#pragma once
// A large buffer that is about to be filled is backed by huge pages where the system offers them:
// filling fresh memory page by page costs as much as converting the text that goes into it.

#include <QByteArray>

void AdviseHugePages(QByteArray& Buffer);
