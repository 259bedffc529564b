#include "ui/widgets/screenfit.h"

#include <QScreen>
#include <QWidget>

void setFittingMinimumSize(QWidget* window, const QSize& design) {
    // A window not yet shown belongs to the screen it will open on, the primary one.
    const QScreen* screen = window->screen();
    const QSize room = screen ? screen->availableGeometry().size() : design;
    window->setMinimumSize(design.boundedTo(room));
}
