// A second X client for the activation test: it opens a small window, takes the keyboard focus
// as soon as the window is mapped, says "active" once the focus is its own, and stays until it
// is ended.
#include <cstdio>

#include <QGuiApplication>
#include <QRasterWindow>

namespace {

class Window : public QRasterWindow {
protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && !announced_) {
            announced_ = true;
            std::printf("active\n");
            std::fflush(stdout);
        }
        return QRasterWindow::event(event);
    }

private:
    bool announced_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    Window window;
    window.setTitle(QStringLiteral("another program"));
    window.setGeometry(900, 700, 200, 100);
    window.show();
    // There is no window manager to give it the focus.
    window.requestActivate();
    return QGuiApplication::exec();
}
