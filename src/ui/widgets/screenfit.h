#pragma once

#include <QSize>

class QWidget;

// Gives window its designed least size, made no larger than the free area of the screen it
// opens on. Enlarged to 150 or 200 %, a small screen has less room than the design asks for;
// the window then opens smaller, and what does not fit in it shrinks or scrolls.
void setFittingMinimumSize(QWidget* window, const QSize& design);
