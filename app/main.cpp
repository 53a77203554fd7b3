// The program entry: the application object, the one window, the message loop.
#include <exception>

#include "DendrixMain.h"
#include "DendrixVersion.h"
#include "ExceptionBox.h"

int main(int argc, char** argv)
{
    try {
        TDendrixApplication application(argc, argv);
        QApplication::setApplicationName(QStringLiteral("dendrix"));
        QApplication::setApplicationDisplayName(QStringLiteral("Dendrix"));
        // Lets a desktop (Wayland's above all) match the window to its installed entry and icon.
        QApplication::setDesktopFileName(QStringLiteral(DENDRIX_APP_ID));
        try {
            TfrmDendrix window;
            frmDendrix = &window;
            window.show();
            // Without a window manager nothing would activate the window, and the first
            // activation is what draws the first tree.
            window.activateWindow();
            QApplication::exec();
            frmDendrix = nullptr;
        } catch (...) {
            frmDendrix = nullptr;
            ShowException(std::current_exception());
        }
    } catch (...) {
        // Without an application object there is no message box to show it in.
        ShowException(std::current_exception());
    }
    return 0;
}
