#include "ApplicationSetup.h"

#include "MainWindow.h"
#include "ProgramFiles.h"

#include "SynCustomHighlighter.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// The main window's message in the interface's language; English while there is no window.
QString shownMessage(int number)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (const auto *window = qobject_cast<MainWindow *>(widget))
            return window->frame().message(number);
    return windowMessage(number);
}

} // namespace

void describeApplication()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(ProgramFiles::BaseName));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
}

void reportHighlighterErrors()
{
    // Raised in the middle of a scan, or before the window exists: the box waits for the loop.
    SetSynErrorHandler([](SynErrorKind kind, const QString &message) {
        QMetaObject::invokeMethod(
            qApp,
            [kind, message] {
                const QString text = kind == SynErrorKind::EmptyPattern ? shownMessage(68) : message;
                QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Velmora PHP Editor"), text);
            },
            Qt::QueuedConnection);
    });
}
