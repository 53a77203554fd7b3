// Start-up as a user sees it: from starting the program to its first tree on the screen,
// measured from outside the process on a real X server (run under xvfb-run). Each run starts
// the program afresh, grabs the whole screen again and again until the first sample's fourteen
// discs are in it, and reads the program's peak resident memory before ending it.
//
// A run's time is the moment the grab that first shows all fourteen discs began, so it can be
// late by up to the time since the grab before it (printed for every run); it is never early.
// A grab of the whole screen takes tens of milliseconds on a busy X server, which is why the
// screen is kept small.
//
// Usage: startup_bench DENDRIX [RUNS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include "DiscFinder.h"

namespace {

struct Run {
    double ms = -1;         // to the fourteen discs; negative when they never came
    double interval = 0;    // since the grab before the one that showed the tree: the run's resolution
    int grabs = 0;
    long peakKiB = -1;      // VmHWM
};

// The discs are finding work of their own; a screen with too few black pixels for fourteen of
// them is passed over without it, which keeps the grabs close together.
bool mayHoldDiscs(const QImage& image)
{
    constexpr int kEnough = 14 * 150;
    int black = 0;
    for (int y = 0; y < image.height(); y += 2) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 2)
            black += isBlack(line[x]) ? 1 : 0;
    }
    return black * 4 >= kEnough;
}

long peakResidentKiB(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

Run measureOnce(const QString& program)
{
    Run run;
    QScreen* screen = QGuiApplication::primaryScreen();
    QProcess dendrix;
    dendrix.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    dendrix.start(program, {});
    if (!dendrix.waitForStarted(10000))
        return run;
    double previous = 0;
    while (clock.elapsed() < 20000 && dendrix.state() == QProcess::Running) {
        const double grabbed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        ++run.grabs;
        const QImage picture = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        if (mayHoldDiscs(picture) && findDiscs(picture).size() == 14) {
            run.ms = grabbed;
            run.interval = grabbed - previous;
            break;
        }
        previous = grabbed;
    }
    // Whatever the program still does once the tree is up (the pending paints) counts too.
    QThread::msleep(300);
    if (dendrix.state() == QProcess::Running)
        run.peakKiB = peakResidentKiB(dendrix.processId());
    dendrix.terminate();
    if (!dendrix.waitForFinished(5000)) {
        dendrix.kill();
        dendrix.waitForFinished(5000);
    }
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_bench DENDRIX [RUNS]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    const QString program = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;

    // One run first that is not counted: it brings the program and its libraries into the
    // page cache, as any start but the very first after boot finds them.
    measureOnce(program);

    std::vector<double> times, intervals, peaks;
    for (int i = 0; i < runs; ++i) {
        const Run run = measureOnce(program);
        if (run.ms < 0) {
            std::fprintf(stderr, "startup_bench: run %d never showed fourteen discs\n", i + 1);
            return 1;
        }
        std::printf("run %d: %.1f ms to the tree (%d grabs, the last %.1f ms after the one before), peak resident "
                    "%ld KiB\n",
                    i + 1, run.ms, run.grabs, run.interval, run.peakKiB);
        times.push_back(run.ms);
        intervals.push_back(run.interval);
        peaks.push_back(static_cast<double>(run.peakKiB));
    }
    std::printf("startup_median_ms %.1f\n", median(times));
    std::printf("startup_min_ms %.1f\n", *std::min_element(times.begin(), times.end()));
    std::printf("startup_max_ms %.1f\n", *std::max_element(times.begin(), times.end()));
    std::printf("grab_interval_median_ms %.1f\n", median(intervals));
    std::printf("peak_rss_median_kib %.0f\n", median(peaks));
    return 0;
}
