/*
 * Keeps the event loop running past a failed handler: notify catches whatever escapes Qt's
 * delivery and passes it to ShowException, which reports its text.
 */
#include "ExceptionBox.h"

#include <cstdio>

#include <QMessageBox>

void ShowException(std::exception_ptr exception)
{
    QString message;
    try {
        // Rethrowing is how the pointer's type and text are reached; it must not be null.
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        // An exception of no known kind is shown with an empty message.
    }
    // A message box needs an application object; without one the text goes to stderr.
    if (QApplication::instance() == nullptr) {
        std::fprintf(stderr, "dendrix: %s\n", qPrintable(message));
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(), message);
}

bool TDendrixApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}
