#include "ActiveForm.h"

#include <QApplication>
#include <QEvent>

TActiveForm::TActiveForm(QObject* parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool TActiveForm::eventFilter(QObject* watched, QEvent* event)
{
    // Application filters see an activation before the window itself handles it.
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // Pop-up lists and tool tips never become the active form.
        const Qt::WindowType type = widget->windowType();
        if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog)) {
            previous_ = current_;
            current_ = widget;
        }
    }
    return false;
}
