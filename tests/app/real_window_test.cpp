// Starts the real program in a real X server, takes a picture of the screen and looks for the
// first sample's fourteen discs in it. Run under xvfb-run; the program's path is the argument.
#include <cstdio>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include "DiscFinder.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: real_window_test DENDRIX [SCREENSHOT.png]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    const QString screenshot = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    QProcess dendrix;
    dendrix.setProcessChannelMode(QProcess::ForwardedChannels);
    dendrix.start(QString::fromLocal8Bit(argv[1]), {});
    if (!dendrix.waitForStarted(10000)) {
        std::fprintf(stderr, "could not start %s\n", argv[1]);
        return 1;
    }

    std::size_t found = 0;
    QImage picture;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000 && dendrix.state() == QProcess::Running) {
        picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        found = findDiscs(picture).size();
        if (found == 14)
            break;
        QThread::msleep(200);
    }
    if (!screenshot.isEmpty())
        picture.save(screenshot);
    const bool running = dendrix.state() == QProcess::Running;
    dendrix.terminate();
    if (!dendrix.waitForFinished(5000))
        dendrix.kill();

    std::printf("discs found: %zu (expected 14)\n", found);
    if (!running) {
        std::fprintf(stderr, "the program ended by itself\n");
        return 1;
    }
    return found == 14 ? 0 : 1;
}
