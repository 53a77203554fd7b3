// The standard handling of an exception that escapes a handler or start-up: a message box with
// its message, after which the program goes on.
#pragma once

#include <exception>

#include <QApplication>

void ShowException(std::exception_ptr exception);

// Catches what escapes an event handler, so that one failed command never ends the program.
class TDendrixApplication : public QApplication {
public:
    TDendrixApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};
