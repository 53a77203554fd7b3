// Which of the program's own windows is its active form. The window system activates a window
// also each time the program as a whole gets the focus back from another program; a form's
// activation handler is about the active form changing within the program (the first
// activation, or coming back from another window of the program such as a message box), and
// must not run for that.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class TActiveForm : public QObject {
public:
    // Watches the activations of every window of the application from now on.
    explicit TActiveForm(QObject* parent);

    // While the window system activates `form`: true when the active form was another window of
    // the program, or there was none yet; false when the program only got the focus back.
    bool ChangedTo(const QWidget* form) const { return current_ == form && previous_ != form; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> current_;
    QPointer<QWidget> previous_;
};
