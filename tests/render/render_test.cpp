// dendrix-render run as a separate process, the way a teacher runs it: without a display, in a
// directory of its own, judged by exit status, standard output and error, and the files left.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "AVLTree.h"
#include "QtCanvas.h"
#include "Visualbstree.h"

namespace {

const QString kSample = QStringLiteral("DIGPENSTUOCHLY");
const QString kChain = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

struct Run {
    int exit_code = -1;
    QString out;
    QString err;
};

Run render(const QStringList& arguments, const QString& directory, const QByteArray& input = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program has to find out by itself that there is no display.
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(directory);
    process.start(QStringLiteral(DENDRIX_RENDER), arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return { process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()) };
}

QStringList files_in(const QString& directory)
{
    return QDir(directory).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QColor face()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
}

bool is_black(QRgb pixel)
{
    return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// Centres of the black discs, each the mean of the positions around which a ring of radius 9 is
// black while most points at radius 15 are not; a disc gives a small cluster of such positions.
std::vector<QPointF> find_discs(const QImage& image)
{
    const QPoint ring[] = { { -9, 0 }, { 9, 0 }, { 0, -9 }, { 0, 9 }, { -6, -6 }, { 6, -6 }, { -6, 6 }, { 6, 6 } };
    const QPoint outside[] = { { -15, 0 }, { 15, 0 }, { 0, -15 }, { 0, 15 } };
    struct Cluster {
        QPointF sum;
        int count = 0;
        QPointF mean() const { return sum / count; }
    };
    std::vector<Cluster> clusters;
    for (int y = 15; y < image.height() - 15; ++y) {
        for (int x = 15; x < image.width() - 15; ++x) {
            if (!std::all_of(std::begin(ring), std::end(ring),
                    [&](QPoint d) { return is_black(image.pixel(x + d.x(), y + d.y())); }))
                continue;
            if (std::count_if(std::begin(outside), std::end(outside),
                    [&](QPoint d) { return is_black(image.pixel(x + d.x(), y + d.y())); })
                > 1)
                continue;
            // Discs stand at least 30 pixels apart.
            auto cluster = std::find_if(clusters.begin(), clusters.end(),
                [&](const Cluster& c) { return std::hypot(c.mean().x() - x, c.mean().y() - y) <= 10; });
            if (cluster == clusters.end())
                cluster = clusters.insert(clusters.end(), Cluster {});
            cluster->sum += QPointF(x, y);
            ++cluster->count;
        }
    }
    std::vector<QPointF> centres;
    for (const Cluster& c : clusters)
        centres.push_back(c.mean());
    return centres;
}

bool has_pixel(const QImage& image, QRect area, QRgb colour)
{
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

// Nothing the painter drew reaches the image's edge, so nothing was cut off.
bool border_is_background(const QImage& image)
{
    const QRgb background = face().rgb();
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, 0) != background || image.pixel(x, image.height() - 1) != background)
            return false;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(0, y) != background || image.pixel(image.width() - 1, y) != background)
            return false;
    return true;
}

// The disc of a node at this grid position, with its letter in white, its count in blue above
// and its balance factor in red below, where the window's painter puts them.
void check_node(const QImage& image, int column, int depth)
{
    const int x = column * 30 + 20;
    const int y = depth * 40 + 40;
    QVERIFY2(has_pixel(image, QRect(x - 6, y - 7, 13, 15), qRgb(255, 255, 255)),
        qPrintable(QStringLiteral("no white letter at (%1, %2)").arg(x).arg(y)));
    QVERIFY2(has_pixel(image, QRect(x - 15, y - 32, 31, 19), qRgb(0, 0, 255)),
        qPrintable(QStringLiteral("no blue count above (%1, %2)").arg(x).arg(y)));
    QVERIFY2(has_pixel(image, QRect(x - 15, y + 13, 31, 19), qRgb(255, 0, 0)),
        qPrintable(QStringLiteral("no red balance below (%1, %2)").arg(x).arg(y)));
}

} // namespace

class RenderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    // A directory of its own for every test and row, so that each sees only its own files.
    void init()
    {
        directory_ = std::make_unique<QTemporaryDir>();
        QVERIFY(directory_->isValid());
    }
    void cleanup() { directory_.reset(); }

    void commandLines_data();
    void commandLines();
    void helpExplainsEveryOption();
    void smallTreePixels();
    void sameImageAsTheWindowsPainter();
    void chainFitsWhole();
    void svgHoldsDiscsAndLabelsAsText();
    void treeErrorStillWritesThePicture();
    void unwritablePaths_data();
    void unwritablePaths();
    void stepsOneFramePerStep();

private:
    QString path(const QString& name) const { return directory_->filePath(name); }
    QString directory() const { return directory_->path(); }

    std::unique_ptr<QTemporaryDir> directory_;
};

void RenderTest::commandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exit_code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err"); // a part of the one line expected, or empty for none

    const QString sample_plain = QStringLiteral("D(C, I(G(E, H), P(N(L, O), S(., T(., U(., Y))))))\n");
    QTest::newRow("first sample, plain") << QStringList { "--text", kSample } << QByteArray() << 0 << sample_plain
                                         << QString();
    QTest::newRow("first sample, AVL") << QStringList { "--avl", "-t", kSample } << QByteArray() << 0
                                       << QStringLiteral("N(G(D(C, E), I(H, L)), S(P(O, .), U(T, Y)))\n") << QString();
    QTest::newRow("standard input, final line break dropped")
        << QStringList { "-t", "-" } << QByteArray("DIGPENSTUOCHLY\n") << 0 << sample_plain << QString();
    QTest::newRow("text output when no other is asked for")
        << QStringList { "DBF" } << QByteArray() << 0 << QStringLiteral("D(B, F)\n") << QString();
    QTest::newRow("empty text, empty tree")
        << QStringList { "-t", "" } << QByteArray() << 0 << QStringLiteral(".\n") << QString();
    QTest::newRow("non-ASCII item, signed order, UTF-8 out")
        << QStringList { "-t", QStringLiteral("D\u00C4B") } << QByteArray() << 0
        << QStringLiteral("D(\u00C4(., B), .)\n") << QString();
    QTest::newRow("details") << QStringList { "-d", "DBF" } << QByteArray() << 0
                             << QStringLiteral("D[3,0](B[1,0], F[1,0])\nHeight: 1\nSize: 3\n") << QString();
    QTest::newRow("orders") << QStringList { "--orders", kSample } << QByteArray() << 0
                            << QStringLiteral("in-order:    CDEGHILNOPSTUY\npre-order:   DCIGEHPNLOSTUY\n"
                                              "post-order:  CEHGLONYUTSPID\nlevel-order: DCIGPEHNSLOTUY\n")
                            << QString();

    // Removing D lets its predecessor B take its place, so D then goes in again; the other way
    // round the insertion is a duplicate. Only the command line's order tells the two apart.
    QTest::newRow("operations in the order given")
        << QStringList { "-t", "--remove", "D", "--insert", "D", "DBF" } << QByteArray() << 0
        << QStringLiteral("B(., F(D, .))\n") << QString();
    QTest::newRow("operations in joined short forms")
        << QStringList { "-trD", "-i=D", "DBF" } << QByteArray() << 0 << QStringLiteral("B(., F(D, .))\n") << QString();
    QTest::newRow("operation failing stops the rest")
        << QStringList { "-t", "--insert", "D", "--remove", "B", "DBF" } << QByteArray() << 1
        << QStringLiteral("D(B, F)\n") << QStringLiteral("insert_item: Duplicate value");
    QTest::newRow("insert balances an AVL tree") << QStringList { "-a", "-t", "--insert", "A", "CB" } << QByteArray()
                                                 << 0 << QStringLiteral("B(A, C)\n") << QString();
    QTest::newRow("rotation leaves stored balances")
        << QStringList { "--avl", "-d", "--rotate-left", "B", "ABC" } << QByteArray() << 0
        << QStringLiteral("C[3,0](B[2,0](A[1,0], .), .)\nHeight: 2\nSize: 3\n") << QString();
    QTest::newRow("rotations that cannot be made, absent removal")
        << QStringList { "-t", "--rotate-right", "B", "--rotate-left", "Z", "--remove", "Z", "DBF" } << QByteArray()
        << 0 << QStringLiteral("D(B, F)\n") << QString();

    QTest::newRow("duplicate stops the build")
        << QStringList { "-t", "ABCAD" } << QByteArray() << 1 << QStringLiteral("A(., B(., C))\n")
        << QStringLiteral("insert_item: Duplicate value");
    QTest::newRow("duplicate stops the AVL build")
        << QStringList { "--avl", "-t", "ABCAD" } << QByteArray() << 1 << QStringLiteral("B(A, C)\n")
        << QStringLiteral("insert_item2: Duplicate value");

    QTest::newRow("unknown option") << QStringList { "--bogus", "A" } << QByteArray() << 2 << QString()
                                    << QStringLiteral("bogus");
    QTest::newRow("no text") << QStringList { "-t" } << QByteArray() << 2 << QString() << QStringLiteral("no text");
    QTest::newRow("two texts") << QStringList { "AB", "CD" } << QByteArray() << 2 << QString()
                               << QStringLiteral("one text");
    QTest::newRow("item of two characters")
        << QStringList { "--insert", "AB", "C" } << QByteArray() << 2 << QString() << QStringLiteral("--insert");
    QTest::newRow("empty item") << QStringList { "--rotate-left", "", "C" } << QByteArray() << 2 << QString()
                                << QStringLiteral("--rotate-left");
    QTest::newRow("missing file name") << QStringList { "A", "--png" } << QByteArray() << 2 << QString()
                                       << QStringLiteral("--png");
    QTest::newRow("one file for two outputs")
        << QStringList { "--png", "x", "--svg", "x", "A" } << QByteArray() << 2 << QString() << QStringLiteral("'x'");

    QTest::newRow("version") << QStringList { "--version" } << QByteArray() << 0
                             << QStringLiteral("dendrix-render 0.7\n") << QString();
}

void RenderTest::commandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exit_code);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Run run = render(arguments, directory(), input);
    QCOMPARE(run.exit_code, exit_code);
    QCOMPARE(run.out, out);
    if (err.isEmpty()) {
        QCOMPARE(run.err, QString());
    } else {
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        QVERIFY(run.err.endsWith(QLatin1Char('\n')));
    }
    QCOMPARE(files_in(directory()), QStringList());
}

void RenderTest::helpExplainsEveryOption()
{
    const Run run = render({ "--help" }, directory());
    QCOMPARE(run.exit_code, 0);
    for (const char* option : { "--avl", "--png", "--svg", "--steps", "--text", "--details", "--orders", "--insert",
             "--remove", "--rotate-left", "--rotate-right", "--help", "--version" })
        QVERIFY2(run.out.contains(QLatin1String(option)), option);
    QVERIFY(run.out.contains(QStringLiteral("dendrix-render --avl --png")));
}

void RenderTest::smallTreePixels()
{
    const Run run = render({ "--png", "small.png", "BAC" }, directory());
    QCOMPARE(run.exit_code, 0);
    QCOMPARE(run.err, QString());
    // Only the file asked for: no text without --text, no temporary file left.
    QCOMPARE(run.out, QString());
    QCOMPARE(files_in(directory()), QStringList { "small.png" });

    const QImage image = QImage(path("small.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!image.isNull());
    QVERIFY(border_is_background(image));

    const std::vector<QPointF> expected { { 50, 40 }, { 20, 80 }, { 80, 80 } };
    const std::vector<QPointF> found = find_discs(image);
    QCOMPARE(found.size(), expected.size());
    for (const QPointF& centre : expected) {
        QVERIFY2(std::any_of(found.begin(), found.end(),
                     [&](QPointF f) { return std::hypot(f.x() - centre.x(), f.y() - centre.y()) <= 1.5; }),
            qPrintable(QStringLiteral("no disc at (%1, %2)").arg(centre.x()).arg(centre.y())));
    }
    check_node(image, 1, 0);
    check_node(image, 0, 1);
    check_node(image, 2, 1);
    // Between the discs lies the background, not a stray fill.
    QCOMPARE(image.pixel(50, 80), face().rgb());
}

// The picture is the very one the window's painter makes on the window's background.
void RenderTest::sameImageAsTheWindowsPainter()
{
    const Run run = render({ "--avl", "--png", "sample.png", kSample }, directory());
    QCOMPARE(run.exit_code, 0);
    const QImage written = QImage(path("sample.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!written.isNull());

    AVLTree<char> tree;
    for (char item : kSample.toStdString())
        tree.insert(item);
    QImage painted(written.size(), QImage::Format_RGB32);
    {
        TQtCanvas canvas(&painted);
        canvas.Font = TFont { "MS Sans Serif", 8, {}, clBlack };
        canvas.Brush.Color = clBtnFace;
        canvas.FillRect({ 0, 0, painted.width(), painted.height() });
        TVisualBSTree visual(&canvas);
        visual.build(&tree);
        visual.draw();
        canvas.End();
    }
    QVERIFY(written == painted);
    QVERIFY(border_is_background(written));
    QCOMPARE(find_discs(written).size(), std::size_t { 14 });
}

void RenderTest::chainFitsWhole()
{
    const Run run = render({ "--png", "chain.png", kChain }, directory());
    QCOMPARE(run.exit_code, 0);
    const QImage image = QImage(path("chain.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!image.isNull());
    QVERIFY(image.width() >= 30 * 61 + 20 + 12);
    QVERIFY(image.height() >= 40 * 61 + 40 + 12);
    QVERIFY(border_is_background(image));
    QCOMPARE(find_discs(image).size(), std::size_t { 62 });
    check_node(image, 0, 0); // its count, 62, above it
    check_node(image, 61, 61); // its balance below it, the lowest thing drawn
}

void RenderTest::svgHoldsDiscsAndLabelsAsText()
{
    const Run run = render({ "--avl", "--svg", "sample.svg", kSample }, directory());
    QCOMPARE(run.exit_code, 0);
    QFile file(path("sample.svg"));
    QVERIFY(file.open(QIODevice::ReadOnly));

    QXmlStreamReader xml(&file);
    int discs = 0;
    QStringList texts;
    bool svg_root = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("svg"))
            svg_root = true;
        else if (name == QLatin1String("circle") || name == QLatin1String("ellipse"))
            ++discs;
        else if (name == QLatin1String("text"))
            texts.append(xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(svg_root);
    QCOMPARE(discs, 14);
    QCOMPARE(texts.size(), 3 * 14);
    // Every item, the root's count and a negative balance, as text.
    for (QChar item : kSample)
        QVERIFY(texts.contains(QString(item)));
    QVERIFY(texts.contains(QStringLiteral("14")));
    QVERIFY(texts.contains(QStringLiteral("-1")));
}

void RenderTest::treeErrorStillWritesThePicture()
{
    const Run run = render({ "--png", "dup.png", "--svg", "dup.svg", "ABCAD" }, directory());
    QCOMPARE(run.exit_code, 1);
    QVERIFY2(run.err.contains(QStringLiteral("insert_item: Duplicate value")), qPrintable(run.err));
    QCOMPARE(files_in(directory()), (QStringList { "dup.png", "dup.svg" }));
    const QImage image = QImage(path("dup.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(find_discs(image).size(), std::size_t { 3 });
}

void RenderTest::unwritablePaths_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("missing directory") << QStringList { "--png", "missing/x.png", "ABC" };
    QTest::newRow("a directory") << QStringList { "--svg", ".", "ABC" };
    QTest::newRow("good file, bad one after") << QStringList { "--png", "good.png", "--svg", "missing/x.svg", "ABC" };
    QTest::newRow("steps into a missing directory")
        << QStringList { "--png", "good.png", "--steps", "missing/frame", "ABC" };
}

void RenderTest::unwritablePaths()
{
    QFETCH(QStringList, arguments);
    const Run run = render(arguments, directory());
    QCOMPARE(run.exit_code, 2);
    QVERIFY2(run.err.contains(QStringLiteral("cannot write")), qPrintable(run.err));
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    QCOMPARE(files_in(directory()), QStringList());
}

void RenderTest::stepsOneFramePerStep()
{
    // Three insertions, one removal; then a build stopped by its third character.
    Run run = render({ "--steps", "lesson", "--remove", "B", "BAC" }, directory());
    QCOMPARE(run.exit_code, 0);
    QCOMPARE(run.out, QString());
    QCOMPARE(files_in(directory()),
        (QStringList { "lesson-001.png", "lesson-002.png", "lesson-003.png", "lesson-004.png" }));
    const std::size_t discs[] = { 1, 2, 3, 2 };
    const QSize size = QImage(path("lesson-003.png")).size();
    for (int step = 1; step <= 4; ++step) {
        const QImage frame = QImage(path(QStringLiteral("lesson-%1.png").arg(step, 3, 10, QLatin1Char('0'))))
                                 .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(frame.size(), size);
        QVERIFY(border_is_background(frame));
        QCOMPARE(find_discs(frame).size(), discs[step - 1]);
    }

    for (const QString& name : files_in(directory()))
        QVERIFY(QFile::remove(path(name)));
    run = render({ "--steps", "dup", "ABA" }, directory());
    QCOMPARE(run.exit_code, 1);
    QCOMPARE(files_in(directory()), (QStringList { "dup-001.png", "dup-002.png" }));
}

QTEST_MAIN(RenderTest)
#include "render_test.moc"
