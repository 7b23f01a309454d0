/*
 * Centres a window's frame on the available area of the window's screen, and does nothing when the
 * window has no screen.
 */
#include "DialogPlacement.h"

#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
