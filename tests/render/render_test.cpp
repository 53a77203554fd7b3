// dendrix-render run as a separate process, the way a teacher runs it: without a display, in a
// directory of its own, judged by exit status, standard output and error, and the files left.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPalette>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "AVLTree.h"
#include "AnsiText.h"
#include "Exercise.h"
#include "QtCanvas.h"
#include "TreeFormats.h"
#include "Visualbstree.h"

namespace {

const QString kSample = QStringLiteral("DIGPENSTUOCHLY");
const QString kChain = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

struct Run {
    int exit_code = -1;
    QString out;
    QString err;
};

Run run_program(
    const QString& program, const QStringList& arguments, const QString& directory, const QByteArray& input = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program has to find out by itself that there is no display.
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(directory);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return { process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()) };
}

Run render(const QStringList& arguments, const QString& directory, const QByteArray& input = {})
{
    return run_program(QStringLiteral(DENDRIX_RENDER), arguments, directory, input);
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

// Centres of the discs of a colour (black unless told), each the mean of the positions around
// which a ring of radius 9 is of it while most points at radius 15 are not; a disc gives a small
// cluster of such positions.
std::vector<QPointF> find_discs(const QImage& image, bool (*is_disc)(QRgb) = is_black)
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
                    [&](QPoint d) { return is_disc(image.pixel(x + d.x(), y + d.y())); }))
                continue;
            if (std::count_if(std::begin(outside), std::end(outside),
                    [&](QPoint d) { return is_disc(image.pixel(x + d.x(), y + d.y())); })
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

template <typename Predicate> bool any_pixel(const QImage& image, QRect area, const Predicate& wanted)
{
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (wanted(image.pixel(x, y)))
                return true;
    return false;
}

bool has_pixel(const QImage& image, QRect area, QRgb colour)
{
    return any_pixel(image, area, [colour](QRgb pixel) { return pixel == colour; });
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

struct Tool {
    const char* name;
    const char* path; // as the build's configuration found it; empty if it did not
    const char* package;
};

const Tool kDot { "dot", DENDRIX_TEST_DOT, "graphviz" };
const Tool kPdflatex { "pdflatex", DENDRIX_TEST_PDFLATEX, "texlive-latex-base" };
const Tool kPdfinfo { "pdfinfo", DENDRIX_TEST_PDFINFO, "poppler-utils" };
const Tool kPdffonts { "pdffonts", DENDRIX_TEST_PDFFONTS, "poppler-utils" };
const Tool kPdftotext { "pdftotext", DENDRIX_TEST_PDFTOTEXT, "poppler-utils" };
const Tool kPdftoppm { "pdftoppm", DENDRIX_TEST_PDFTOPPM, "poppler-utils" };

// What a test needs and lacks, to fail with; empty when all is there.
QString missing(std::initializer_list<Tool> tools)
{
    QStringList lacking;
    for (const Tool& tool : tools)
        if (!QFileInfo(QString::fromUtf8(tool.path)).isExecutable())
            lacking.append(QStringLiteral("%1 (Debian package %2)").arg(tool.name, tool.package));
    if (lacking.isEmpty())
        return {};
    return QStringLiteral("not found when the build was configured: ") + lacking.join(QStringLiteral(", "));
}

// Every byte an item can be, each once, in an order that makes a bushy tree. Only standard input
// can carry the NUL.
QByteArray every_byte_text()
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>((i * 97 + 13) % 256);
    return FromAnsi(bytes).toUtf8();
}

// --details's [count,balance] for every item of a tree of letters and digits.
std::map<QString, std::pair<QString, QString>> details_of(const QString& out)
{
    std::map<QString, std::pair<QString, QString>> details;
    static const QRegularExpression item(QStringLiteral(R"((\w)\[(\d+),([-+]?\d+)\])"));
    for (const QRegularExpressionMatch& match : item.globalMatch(out.section(QLatin1Char('\n'), 0, 0)))
        details[match.captured(1)] = { match.captured(2), match.captured(3) };
    return details;
}

// A node of Graphviz's drawing of the tree: those of the items, as placeholders draw nothing.
struct DrawnNode {
    QString id;
    QPointF centre;
    QColor fill; // the disc's
    QColor outline;
    QString label; // in white
    QString count; // in blue
    QString below; // the balance factor or black height, in its colour
    QColor below_colour;
};

struct Drawing {
    QString error;
    std::vector<DrawnNode> nodes;
    std::vector<std::pair<QString, QString>> edges; // the visible ones, by node id
    std::vector<QColor> edge_colours; // of each edge
};

// The DOT file laid out by dot into SVG, and read back from it.
Drawing laid_out(const QString& dot_file, const QString& directory)
{
    Drawing drawing;
    const Run run = run_program(QString::fromUtf8(kDot.path), { QStringLiteral("-Tsvg"), dot_file }, directory);
    if (run.exit_code != 0) {
        drawing.error = QStringLiteral("dot failed: ") + run.err;
        return drawing;
    }
    QXmlStreamReader svg(run.out);
    enum { Outside, InNode, InEdge } where = Outside;
    DrawnNode node;
    bool drawn = false;
    QString title;
    QColor edge_colour;
    while (!svg.atEnd()) {
        const QXmlStreamReader::TokenType token = svg.readNext();
        if (token == QXmlStreamReader::EndElement && svg.name() == QLatin1String("g") && where != Outside) {
            if (where == InNode && drawn)
                drawing.nodes.push_back(node);
            if (where == InEdge) {
                drawing.edges.emplace_back(
                    title.section(QStringLiteral("->"), 0, 0), title.section(QStringLiteral("->"), 1, 1));
                drawing.edge_colours.push_back(edge_colour);
            }
            where = Outside;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = svg.attributes();
        if (svg.name() == QLatin1String("g")) {
            const QStringView kind = attributes.value(QLatin1String("class"));
            where = kind == QLatin1String("node") ? InNode : kind == QLatin1String("edge") ? InEdge : Outside;
            node = DrawnNode {};
            drawn = false;
        } else if (where != Outside && svg.name() == QLatin1String("title")) {
            title = svg.readElementText();
            node.id = title;
        } else if (where == InNode && svg.name() == QLatin1String("ellipse")) {
            drawn = true;
            node.centre = QPointF(
                attributes.value(QLatin1String("cx")).toDouble(), attributes.value(QLatin1String("cy")).toDouble());
            node.fill = QColor(attributes.value(QLatin1String("fill")).toString());
            node.outline = QColor(attributes.value(QLatin1String("stroke")).toString());
        } else if (where == InEdge && svg.name() == QLatin1String("path")) {
            edge_colour = QColor(attributes.value(QLatin1String("stroke")).toString());
        } else if (where == InNode && svg.name() == QLatin1String("text")) {
            const QColor fill(attributes.value(QLatin1String("fill")).toString());
            const QString text = svg.readElementText();
            if (fill == QColor(Qt::white))
                node.label = text;
            else if (fill == QColor(Qt::blue))
                node.count = text;
            else {
                node.below = text;
                node.below_colour = fill;
            }
        }
    }
    if (svg.hasError())
        drawing.error = QStringLiteral("dot wrote no valid SVG: ") + svg.errorString();
    return drawing;
}

// The picture alone on a page as large as it is, with a margin, as the standalone class would
// set it (which is not among the packages installed here).
const char* const kTikzDocument = R"(\documentclass{article}
\usepackage{tikz}
\begin{document}
\setbox0=\hbox{\input{%1}}%
\hoffset=\dimexpr-1in+30pt\relax \voffset=\dimexpr-1in+30pt\relax
\pdfpagewidth=\dimexpr\wd0+60pt\relax \pdfpageheight=\dimexpr\ht0+\dp0+60pt\relax
\shipout\box0
\end{document}
)";

struct Pdf {
    QString error;
    QImage page; // at 96 dots per inch, where one pixel of the window is 0.75pt
    QString text;
};

// A whole document (NAME.tex) compiled by pdflatex in the test's directory, and the PDF as
// poppler sees it: drawn with the fonts that come with LaTeX and no character missing from them,
// on one page if asked. The page is the first; the text that of every page, laid out as on the
// page or in reading order.
Pdf compiled_document(const QString& name, const QString& directory, bool one_page, bool layout = true)
{
    Pdf pdf;
    const Run latex = run_program(QString::fromUtf8(kPdflatex.path),
        { "-no-shell-escape", "-interaction=nonstopmode", "-halt-on-error", name + ".tex" }, directory);
    if (latex.exit_code != 0) {
        pdf.error = QStringLiteral("pdflatex failed:\n") + latex.out.right(2000);
        return pdf;
    }
    QFile log(QDir(directory).filePath(name + ".log"));
    if (log.open(QIODevice::ReadOnly) && log.readAll().contains("Missing character")) {
        pdf.error = QStringLiteral("the fonts lack a character: see 'Missing character' in the log");
        return pdf;
    }
    const QString pdf_file = name + ".pdf";
    const Run info = run_program(QString::fromUtf8(kPdfinfo.path), { pdf_file }, directory);
    if (one_page
        && !info.out.contains(QRegularExpression(QStringLiteral("^Pages:\\s+1$"), QRegularExpression::MultilineOption))) {
        pdf.error = QStringLiteral("not one page:\n") + info.out + info.err;
        return pdf;
    }
    // A Type 3 font is a bitmap that TeX had to have made: a font the installed LaTeX lacks.
    const Run fonts = run_program(QString::fromUtf8(kPdffonts.path), { pdf_file }, directory);
    if (fonts.exit_code != 0 || fonts.out.contains(QLatin1String("Type 3"))) {
        pdf.error = QStringLiteral("fonts made on the fly:\n") + fonts.out + fonts.err;
        return pdf;
    }
    const Run page = run_program(
        QString::fromUtf8(kPdftoppm.path), { "-png", "-r", "96", "-singlefile", pdf_file, "page" }, directory);
    pdf.page = QImage(QDir(directory).filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
    if (page.exit_code != 0 || pdf.page.isNull()) {
        pdf.error = QStringLiteral("pdftoppm failed: ") + page.err;
        return pdf;
    }
    QStringList text_arguments { pdf_file, "-" };
    if (layout)
        text_arguments.prepend(QStringLiteral("-layout"));
    pdf.text = run_program(QString::fromUtf8(kPdftotext.path), text_arguments, directory).out;
    return pdf;
}

// The TikZ file compiled alone on a page.
Pdf compiled(const QString& tikz_file, const QString& directory)
{
    QFile document(QDir(directory).filePath(QStringLiteral("document.tex")));
    if (!document.open(QIODevice::WriteOnly)
        || document.write(QString::fromLatin1(kTikzDocument).arg(tikz_file).toUtf8()) < 0)
        return { QStringLiteral("cannot write the document"), {}, {} };
    document.close();
    return compiled_document(QStringLiteral("document"), directory, true);
}

// The page is anti-aliased: colours are told apart, not matched.
bool is_dark(QRgb pixel)
{
    return qGray(pixel) < 170;
}
bool is_whitish(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
}
bool is_bluish(QRgb pixel)
{
    return qBlue(pixel) > 160 && qRed(pixel) < 110 && qGreen(pixel) < 110;
}
bool is_reddish(QRgb pixel)
{
    return qRed(pixel) > 160 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

// A red-black tree's colours as the painter draws them: a red disc, a black height's label, and
// what a broken colouring is marked with. Told apart from the highlight's orange.
const QRgb kRedDisc = qRgb(0xC6, 0x28, 0x28);
const QRgb kBlackHeight = qRgb(0x37, 0x47, 0x4F);
const QRgb kBroken = qRgb(0x8E, 0x24, 0xAA);
bool is_red_disc(QRgb pixel)
{
    return qRed(pixel) > 160 && qRed(pixel) < 230 && qGreen(pixel) < 70 && qBlue(pixel) < 70;
}

// Where the window puts each item of a tree of letters written as --text writes it: its column
// is its rank in order, its row its depth.
std::map<QChar, QPoint> grid_of(const QString& tree)
{
    std::map<QChar, QPoint> grid;
    int depth = 0;
    for (const QChar c : tree) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c.isLetter())
            grid[c] = QPoint(0, depth);
    }
    int column = 0;
    for (auto& [item, place] : grid)
        place.setX(column++);
    return grid;
}

QPoint centre_of(QPoint place)
{
    return { place.x() * 30 + 20, place.y() * 40 + 40 };
}

QPointF centroid(const std::vector<QPointF>& points)
{
    QPointF sum;
    for (const QPointF& point : points)
        sum += point;
    return points.empty() ? sum : sum / static_cast<qreal>(points.size());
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
    void eachStepOneFramePerExplainedStep();
    void jsonIsTheExplainedLessons_data();
    void jsonIsTheExplainedLessons();
    void queryResults_data();
    void queryResults();
    void queriesAmongOperations();
    void randomTextCanBeHadAgain();
    void heightChartOfTheText();
    void dotKeepsLeftAndRight_data();
    void dotKeepsLeftAndRight();
    void dotEscapesItems_data();
    void dotEscapesItems();
    void tikzDrawsTheWindowsPicture_data();
    void tikzDrawsTheWindowsPicture();
    void tikzEscapesItems_data();
    void tikzEscapesItems();
    void exercisesJsonIsTheCores_data();
    void exercisesJsonIsTheCores();
    void exerciseSeedCanBeHadAgain();
    void exerciseSettingsRefused_data();
    void exerciseSettingsRefused();
    void exerciseSheetsCompile_data();
    void exerciseSheetsCompile();
    void latexTextEscapesEveryCharacter();
    void redBlackPictures_data();
    void redBlackPictures();
    void redBlackDotAndTikz_data();
    void redBlackDotAndTikz();
    void redBlackLessonsNameTheirCases_data();
    void redBlackLessonsNameTheirCases();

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

    // With two children B gives way to its successor C, or by default to its predecessor A.
    QTest::newRow("removal by successor") << QStringList { "-t", "--successor-removal", "--remove", "B", "BAC" }
                                          << QByteArray() << 0 << QStringLiteral("C(A, .)\n") << QString();
    QTest::newRow("removal by predecessor") << QStringList { "-t", "--remove", "B", "BAC" } << QByteArray() << 0
                                            << QStringLiteral("A(., C)\n") << QString();
    QTest::newRow("removal by successor, given after the removal, in an AVL tree")
        << QStringList { "--avl", "-t", "--remove", "D", "--successor-removal", "DBFACEG" } << QByteArray() << 0
        << QStringLiteral("E(B(A, C), F(., G))\n") << QString();
    // Queries change nothing, and the failing operation among them is still named.
    QTest::newRow("queries leave the tree")
        << QStringList { "-t", "--min", "--find", "Q", "--select", "7", "--traverse", "level", "--rank", "B", "DBF" }
        << QByteArray() << 0 << QStringLiteral("D(B, F)\n") << QString();
    QTest::newRow("failing operation among queries")
        << QStringList { "-t", "--find", "A", "--insert", "A", "--max", "AB" } << QByteArray() << 1
        << QStringLiteral("A(., B)\n") << QStringLiteral("insert_item: Duplicate value (--insert A)");
    QTest::newRow("random text from a seed") << QStringList { "-t", "--random", "5", "--seed", "7" } << QByteArray()
                                             << 0 << QStringLiteral("T(S(D(., R), .), X)\n") << QString();

    QTest::newRow("duplicate stops the build")
        << QStringList { "-t", "ABCAD" } << QByteArray() << 1 << QStringLiteral("A(., B(., C))\n")
        << QStringLiteral("insert_item: Duplicate value");
    QTest::newRow("duplicate stops the AVL build")
        << QStringList { "--avl", "-t", "ABCAD" } << QByteArray() << 1 << QStringLiteral("B(A, C)\n")
        << QStringLiteral("insert_item2: Duplicate value");

    // Every step's sentence, numbered within its operation; the rebalancing ones those of the
    // tree's own rotation.
    QTest::newRow("explain an AVL build")
        << QStringList { "--avl", "--explain", "ABC" } << QByteArray() << 0
        << QStringLiteral("Insert A into the AVL tree\n"
                          "  1. The tree is empty: A becomes the root\n"
                          "Insert B into the AVL tree\n"
                          "  1. A's size: 1 \u2192 2, one more node below it if B is new\n"
                          "  2. B > A: go right\n"
                          "  3. No node here: B becomes A's right child\n"
                          "  4. A's balance factor: 0 \u2192 +1, its right side a level taller\n"
                          "Insert C into the AVL tree\n"
                          "   1. A's size: 2 \u2192 3, one more node below it if C is new\n"
                          "   2. C > A: go right\n"
                          "   3. B's size: 1 \u2192 2, one more node below it if C is new\n"
                          "   4. C > B: go right\n"
                          "   5. No node here: C becomes B's right child\n"
                          "   6. B's balance factor: 0 \u2192 +1, its right side a level taller\n"
                          "   7. A's balance factor: +1 \u2192 +2, its right side a level taller\n"
                          "   8. A is out of balance (+2): rotate left at A\n"
                          "   9. For the rotation: A's balance factor +2 \u2192 0\n"
                          "  10. For the rotation: B's balance factor +1 \u2192 0\n"
                          "  11. Rotate left at A: B comes up in its place, A becomes B's left child\n"
                          "  12. A's size counted again: 3 \u2192 1\n"
                          "  13. B's size counted again: 2 \u2192 3\n")
        << QString();
    // The failed insertion's steps up to the duplicate, then nothing more is applied; the tree
    // as it stands is still printed, after the explanation.
    QTest::newRow("explain stops at a duplicate")
        << QStringList { "--explain", "-t", "--remove", "B", "ABA" } << QByteArray() << 1
        << QStringLiteral("Insert A into the BST\n"
                          "  1. The tree is empty: A becomes the root\n"
                          "Insert B into the BST\n"
                          "  1. B > A: go right\n"
                          "  2. No node here: B becomes A's right child\n"
                          "  3. A's size: 1 \u2192 2, one more node below it\n"
                          "Insert A into the BST\n"
                          "  1. A = A: A is already in the tree\n"
                          "  2. Duplicate value: A is not inserted a second time\n"
                          "  3. Stopped: A is in the tree already; the tree is as it was before\n"
                          "A(., B)\n")
        << QStringLiteral("insert_item: Duplicate value ('A', character 3 of the text)");
    QTest::newRow("explain the operations after the text")
        << QStringList { "--explain", "--rotate-right", "B", "--remove", "Z", "AB" } << QByteArray() << 0
        << QStringLiteral("Insert A into the BST\n"
                          "  1. The tree is empty: A becomes the root\n"
                          "Insert B into the BST\n"
                          "  1. B > A: go right\n"
                          "  2. No node here: B becomes A's right child\n"
                          "  3. A's size: 1 \u2192 2, one more node below it\n"
                          "Rotate right at B\n"
                          "  1. B has no left child to come up: it cannot rotate right\n"
                          "Remove Z from the BST\n"
                          "  1. Z > A: go right\n"
                          "  2. Z > B: go right\n"
                          "  3. Z is not in the tree: nothing changes\n")
        << QString();
    QTest::newRow("each step without steps") << QStringList { "--each-step", "--png", "x.png", "A" } << QByteArray()
                                             << 2 << QString() << QStringLiteral("--each-step");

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
    QTest::newRow("missing DOT file name")
        << QStringList { "A", "--dot" } << QByteArray() << 2 << QString() << QStringLiteral("--dot");
    QTest::newRow("empty TikZ file name")
        << QStringList { "--tikz", "", "A" } << QByteArray() << 2 << QString() << QStringLiteral("--tikz");
    QTest::newRow("one file for DOT and TikZ, spelt two ways")
        << QStringList { "--dot", "x", "--tikz", "sub/../x", "A" } << QByteArray() << 2 << QString()
        << QStringLiteral("'x' is given both to --dot and to --tikz");
    QTest::newRow("one file for SVG and TikZ")
        << QStringList { "--tikz", "x", "--svg", "./x", "A" } << QByteArray() << 2 << QString()
        << QStringLiteral("both to --svg and to --tikz");

    QTest::newRow("select, not an integer") << QStringList { "--select", "1.5", "A" } << QByteArray() << 2 << QString()
                                            << QStringLiteral("--select takes an integer, not '1.5'");
    QTest::newRow("select, no number") << QStringList { "--select", "x", "A" } << QByteArray() << 2 << QString()
                                       << QStringLiteral("--select");
    QTest::newRow("select, beyond an integer") << QStringList { "--select", "99999999999", "A" } << QByteArray() << 2
                                               << QString() << QStringLiteral("--select takes an integer from");
    QTest::newRow("unknown traversal order")
        << QStringList { "--traverse", "inorder", "A" } << QByteArray() << 2 << QString()
        << QStringLiteral("--traverse takes pre, in, post or level, not 'inorder'");
    QTest::newRow("traversal without an order")
        << QStringList { "A", "--traverse" } << QByteArray() << 2 << QString() << QStringLiteral("--traverse");
    QTest::newRow("query item of two characters")
        << QStringList { "--successor", "AB", "A" } << QByteArray() << 2 << QString() << QStringLiteral("--successor");
    QTest::newRow("random and a text") << QStringList { "--random", "5", "ABC" } << QByteArray() << 2 << QString()
                                       << QStringLiteral("either a text or --random");
    QTest::newRow("random and standard input") << QStringList { "--random", "5", "-" } << QByteArray("ABC") << 2
                                               << QString() << QStringLiteral("either a text or --random");
    QTest::newRow("seed without random") << QStringList { "--seed", "7", "ABC" } << QByteArray() << 2 << QString()
                                         << QStringLiteral("--random");
    QTest::newRow("random, none") << QStringList { "--random", "0" } << QByteArray() << 2 << QString()
                                  << QStringLiteral("--random takes a count of items from 1 to 62, not '0'");
    QTest::newRow("random, more than there are items")
        << QStringList { "--random", "63" } << QByteArray() << 2 << QString() << QStringLiteral("not '63'");
    QTest::newRow("random, not a count") << QStringList { "--random", "ten" } << QByteArray() << 2 << QString()
                                         << QStringLiteral("not 'ten'");
    QTest::newRow("seed, negative") << QStringList { "--random", "5", "--seed", "-1" } << QByteArray() << 2 << QString()
                                    << QStringLiteral("--seed takes a whole number");
    QTest::newRow("seed, beyond 32 bits") << QStringList { "--random", "5", "--seed", "4294967296" } << QByteArray()
                                          << 2 << QString() << QStringLiteral("--seed takes a whole number");
    QTest::newRow("one file for SVG and the height chart")
        << QStringList { "--svg", "x.svg", "--height-chart", "x.svg", "A" } << QByteArray() << 2 << QString()
        << QStringLiteral("'x.svg' is given both to --svg and to --height-chart");
    QTest::newRow("empty height chart file name") << QStringList { "--height-chart", "", "A" } << QByteArray() << 2
                                                  << QString() << QStringLiteral("--height-chart");

    QTest::newRow("json alone") << QStringList { "--json", "A" } << QByteArray() << 2 << QString()
                                << QStringLiteral("give one of them too");
    QTest::newRow("sheet without exercises") << QStringList { "--sheet", "s.tex", "A" } << QByteArray() << 2
                                             << QString() << QStringLiteral("--sheet goes with --exercises");
    QTest::newRow("count without exercises") << QStringList { "--count", "3", "--json", "--explain", "A" }
                                             << QByteArray() << 2 << QString() << QStringLiteral("--count goes with");
    QTest::newRow("exercises and a text") << QStringList { "--exercises", "search", "--sheet", "s.tex", "ABC" }
                                          << QByteArray() << 2 << QString() << QStringLiteral("give no text");
    QTest::newRow("exercises and a picture")
        << QStringList { "--exercises", "search", "--sheet", "s.tex", "--png", "x.png" } << QByteArray() << 2
        << QString() << QStringLiteral("--png has no tree to work on");
    QTest::newRow("exercises and an operation")
        << QStringList { "--exercises", "search", "--json", "--remove", "B" } << QByteArray() << 2 << QString()
        << QStringLiteral("--remove has no tree to work on");
    QTest::newRow("exercises and random") << QStringList { "--exercises", "search", "--json", "--random", "5" }
                                          << QByteArray() << 2 << QString() << QStringLiteral("--random has no tree");
    QTest::newRow("exercises written nowhere") << QStringList { "--exercises", "search", "--seed", "3" } << QByteArray()
                                               << 2 << QString() << QStringLiteral("--sheet <file>, --solutions <file> or --json");
    QTest::newRow("one file for sheet and solutions")
        << QStringList { "--exercises", "search", "--sheet", "x.tex", "--solutions", "./x.tex" } << QByteArray() << 2
        << QString() << QStringLiteral("both to --sheet and to --solutions");
    QTest::newRow("empty sheet file name") << QStringList { "--exercises", "search", "--sheet", "" } << QByteArray()
                                           << 2 << QString() << QStringLiteral("--sheet needs a file name");

    QTest::newRow("red-black tree") << QStringList { "--rb", "-t", "ABCDEFGH" } << QByteArray() << 0
                                    << QStringLiteral("D(B(A, C), F(E, G(., H)))\n") << QString();
    QTest::newRow("check without a red-black tree")
        << QStringList { "--avl", "--check", "ABC" } << QByteArray() << 2 << QString()
        << QStringLiteral("--check is for the red-black tree alone: give --rb too.");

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
    for (const char* option : { "--avl", "--png", "--svg", "--dot", "--tikz", "--steps", "--each-step", "--explain",
             "--text", "--details", "--orders", "--insert", "--remove", "--rotate-left", "--rotate-right",
             "--successor-removal", "--find", "--min", "--max", "--successor", "--predecessor", "--rank", "--select",
             "--traverse", "--random", "--seed", "--height-chart", "--exercises", "--size", "--count", "--sheet",
             "--solutions", "--rb", "--check", "--help", "--version" })
        QVERIFY2(run.out.contains(QLatin1String(option)), option);
    QVERIFY(run.out.contains(QStringLiteral("dendrix-render --avl --png")));
    QVERIFY(run.out.contains(QStringLiteral("dendrix-render --exercises")));
    for (const TQuestionKindRow& kind : QuestionKinds())
        QVERIFY2(run.out.contains(QLatin1String(kind.name)), kind.name);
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
    const QString absent = missing({ kDot, kPdflatex, kPdfinfo, kPdffonts, kPdftotext, kPdftoppm });
    QVERIFY2(absent.isEmpty(), qPrintable(absent));
    const Run run = render(
        { "--png", "dup.png", "--svg", "dup.svg", "--dot", "dup.dot", "--tikz", "dup.tex", "ABCAD" }, directory());
    QCOMPARE(run.exit_code, 1);
    QVERIFY2(run.err.contains(QStringLiteral("insert_item: Duplicate value")), qPrintable(run.err));
    QCOMPARE(files_in(directory()), (QStringList { "dup.dot", "dup.png", "dup.svg", "dup.tex" }));
    const QImage image = QImage(path("dup.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(find_discs(image).size(), std::size_t { 3 });

    const Drawing drawing = laid_out(QStringLiteral("dup.dot"), directory());
    QVERIFY2(drawing.error.isEmpty(), qPrintable(drawing.error));
    QCOMPARE(drawing.nodes.size(), std::size_t { 3 });
    const Pdf pdf = compiled(QStringLiteral("dup.tex"), directory());
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QCOMPARE(find_discs(pdf.page).size(), std::size_t { 3 });
}

void RenderTest::unwritablePaths_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("missing directory") << QStringList { "--png", "missing/x.png", "ABC" };
    QTest::newRow("a directory") << QStringList { "--svg", ".", "ABC" };
    QTest::newRow("good file, bad one after") << QStringList { "--png", "good.png", "--svg", "missing/x.svg", "ABC" };
    QTest::newRow("steps into a missing directory")
        << QStringList { "--png", "good.png", "--steps", "missing/frame", "ABC" };
    QTest::newRow("each step into a missing directory")
        << QStringList { "--explain", "--steps", "missing/frame", "--each-step", "ABC" };
    QTest::newRow("DOT into a missing directory") << QStringList { "--dot", "missing/x.dot", "ABC" };
    QTest::newRow("TikZ into a directory") << QStringList { "--tikz", ".", "ABC" };
    QTest::newRow("good DOT, bad TikZ after") << QStringList { "--dot", "good.dot", "--tikz", "missing/x.tex", "ABC" };
    QTest::newRow("height chart into a missing directory")
        << QStringList { "--png", "good.png", "--height-chart", "missing/x.svg", "ABC" };
    QTest::newRow("sheet into a missing directory")
        << QStringList { "--exercises", "search", "--seed", "1", "--sheet", "missing/x.tex" };
    QTest::newRow("good sheet, solutions into a directory")
        << QStringList { "--exercises", "search", "--seed", "1", "--sheet", "good.tex", "--solutions", "." };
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

// The numbered lines --explain prints, which --each-step draws one frame each.
static QStringList explained_steps(const QString& out)
{
    static const QRegularExpression step(QStringLiteral("^ +\\d+\\. "));
    QStringList steps;
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (step.match(line).hasMatch())
            steps.append(line);
    return steps;
}

static QStringList frame_names(const QString& prefix, int count)
{
    QStringList names;
    for (int number = 1; number <= count; ++number)
        names.append(QStringLiteral("%1-%2.png").arg(prefix).arg(number, 3, 10, QLatin1Char('0')));
    return names;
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

    // A query makes its frame too, of the tree it left as it was.
    for (const QString& name : files_in(directory()))
        QVERIFY(QFile::remove(path(name)));
    run = render({ "--steps", "asked", "--find", "A", "--remove", "B", "--traverse", "in", "BAC" }, directory());
    QCOMPARE(run.exit_code, 0);
    QCOMPARE(files_in(directory()), frame_names(QStringLiteral("asked"), 6));
    const std::size_t asked_discs[] = { 1, 2, 3, 3, 2, 2 };
    for (int step = 1; step <= 6; ++step)
        QCOMPARE(find_discs(QImage(path(QStringLiteral("asked-%1.png").arg(step, 3, 10, QLatin1Char('0'))))
                                .convertToFormat(QImage::Format_RGB32))
                     .size(),
            asked_discs[step - 1]);

    // --explain tells the steps without changing the frames.
    for (const QString& name : files_in(directory()))
        QVERIFY(QFile::remove(path(name)));
    run = render({ "--explain", "--steps", "told", "BAC" }, directory());
    QCOMPARE(run.exit_code, 0);
    QVERIFY(run.out.startsWith(QStringLiteral("Insert B into the BST\n")));
    QCOMPARE(files_in(directory()), (QStringList { "told-001.png", "told-002.png", "told-003.png" }));
    QCOMPARE(QImage(path("told-003.png")).size(), size);
}

void RenderTest::eachStepOneFramePerExplainedStep()
{
    // Three AVL insertions, the third rebalancing, then a rotation that leaves balance factors
    // stale.
    Run run = render(
        { "--avl", "--explain", "--steps", "lesson", "--each-step", "--rotate-right", "B", "ABC" }, directory());
    QCOMPARE(run.exit_code, 0);
    QCOMPARE(run.err, QString());
    const QStringList steps = explained_steps(run.out);
    QCOMPARE(steps.size(), 1 + 4 + 13 + 4);
    QCOMPARE(files_in(directory()), frame_names(QStringLiteral("lesson"), int(steps.size())));

    const QRgb highlight = qRgb(0xD3, 0x54, 0x00);
    const QRgb stale = qRgb(0x8E, 0x24, 0xAA);
    std::vector<QImage> frames;
    for (const QString& name : files_in(directory()))
        frames.push_back(QImage(path(name)).convertToFormat(QImage::Format_RGB32));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const QImage& frame = frames[i];
        QCOMPARE(frame.size(), frames.front().size());
        QVERIFY(border_is_background(frame));
        // The caption at the foot, below the tallest tree, which reaches down to its depth 2.
        QVERIFY(frame.height() > 40 * 2 + 40 + 32 + 20);
        QVERIFY2(any_pixel(frame, QRect(0, frame.height() - 20, frame.width(), 12), is_black),
            qPrintable(QStringLiteral("no caption in frame %1").arg(i + 1)));
        // Stale balance factors only once the rotation is over, not while a rebalancing insertion
        // is still putting them right.
        QCOMPARE(has_pixel(frame, frame.rect(), stale), i + 1 == frames.size());
    }
    // "A is out of balance (+2)": the node the step is about in the highlight colour.
    const std::size_t insert_c = 1 + 4; // the first frame of C's insertion
    QVERIFY(steps[insert_c + 7].endsWith(QStringLiteral("A is out of balance (+2): rotate left at A")));
    QVERIFY(has_pixel(frames[insert_c + 7], frames[insert_c + 7].rect(), highlight));
    // Each frame is the tree as its step left it: C's letter appears under B at depth 2 when it
    // is linked, and moves up to depth 1 with the rotation.
    const auto letter_at = [](const QImage& frame, int column, int depth) {
        return has_pixel(frame, QRect(column * 30 + 20 - 6, depth * 40 + 40 - 7, 13, 15), qRgb(255, 255, 255));
    };
    QVERIFY(steps[insert_c + 4].endsWith(QStringLiteral("C becomes B's right child")));
    QVERIFY(!letter_at(frames[insert_c + 3], 2, 2));
    QVERIFY(letter_at(frames[insert_c + 4], 2, 2));
    QVERIFY(steps[insert_c + 10].contains(QStringLiteral("Rotate left at A")));
    QVERIFY(letter_at(frames[insert_c + 9], 2, 2));
    QVERIFY(letter_at(frames[insert_c + 10], 2, 1));
    QVERIFY(!letter_at(frames[insert_c + 10], 2, 2));

    // A duplicate: its steps up to the failure are drawn too, and nothing after it.
    for (const QString& name : files_in(directory()))
        QVERIFY(QFile::remove(path(name)));
    run = render({ "--explain", "--steps", "dup", "--each-step", "--insert", "C", "ABA" }, directory());
    QCOMPARE(run.exit_code, 1);
    QVERIFY2(run.err.contains(QStringLiteral("Duplicate value")), qPrintable(run.err));
    QCOMPARE(explained_steps(run.out).size(), 1 + 3 + 3);
    QCOMPARE(files_in(directory()), frame_names(QStringLiteral("dup"), 1 + 3 + 3));

    // A traversal's every call, visit and return is a frame, and so is its answer.
    for (const QString& name : files_in(directory()))
        QVERIFY(QFile::remove(path(name)));
    run = render({ "--explain", "--steps", "walk", "--each-step", "--traverse", "pre", "BAC" }, directory());
    QCOMPARE(run.exit_code, 0);
    const QStringList walk = explained_steps(run.out);
    QCOMPARE(walk.size(), 1 + 3 + 3 + 10);
    QVERIFY2(walk.last().contains(QStringLiteral("B A C")), qPrintable(walk.last()));
    QCOMPARE(files_in(directory()), frame_names(QStringLiteral("walk"), int(walk.size())));
}

void RenderTest::jsonIsTheExplainedLessons_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exit_code");
    QTest::addColumn<QStringList>("kinds"); // each operation's

    const QStringList avl { "--avl", "--explain" };
    QTest::newRow("AVL insertions with both double rotations")
        << avl + QStringList { "CAB" } << 0 << QStringList { "insert", "insert", "insert" };
    QTest::newRow("AVL removals: two children, then one that rebalances")
        << avl + QStringList { "--remove", "D", "--remove", "A", "DBFACG" } << 0
        << QStringList { "insert", "insert", "insert", "insert", "insert", "insert", "remove", "remove" };
    QTest::newRow("plain removals, present and absent, and rotations that can and cannot be made")
        << QStringList { "--explain", "--remove", "B", "--remove", "X", "--rotate-left", "D", "--rotate-right", "Q",
               "DBFAC" }
        << 0 << QStringList { "insert", "insert", "insert", "insert", "insert", "remove", "remove", "rotate", "rotate" };
    QTest::newRow("queries: an answer, none, a k out of range, traversals by recursion and by queue")
        << QStringList { "--explain", "--find", "C", "--successor", "F", "--select", "9", "--traverse", "post",
               "--traverse", "level", "--successor-removal", "--remove", "D", "DBFACEG" }
        << 0
        << QStringList { "insert", "insert", "insert", "insert", "insert", "insert", "insert", "find", "successor",
               "select", "traverse", "traverse", "remove" };
    QTest::newRow("a duplicate stops the run, its lesson told")
        << QStringList { "--explain", "ABA" } << 1 << QStringList { "insert", "insert", "insert" };
}

// --explain --json tells the same lessons as --explain: per operation its title, per step its
// sentence, each step's line inside its listing, and the tree after the last as --text prints it.
void RenderTest::jsonIsTheExplainedLessons()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exit_code);
    QFETCH(QStringList, kinds);

    const Run told = render(arguments, directory());
    QCOMPARE(told.exit_code, exit_code);
    Run data = render(QStringList { "--json" } + arguments, directory());
    QCOMPARE(data.exit_code, exit_code);
    QCOMPARE(data.err, told.err);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data.out.toUtf8(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QVERIFY(document.isArray());
    const QJsonArray operations = document.array();
    QCOMPARE(operations.size(), kinds.size());

    // --explain: a title line, then the numbered steps of that operation.
    QStringList told_lines = told.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    static const QRegularExpression numbered(QStringLiteral("^ +\\d+\\. "));
    int at = 0;
    for (int i = 0; i < operations.size(); ++i) {
        const QJsonObject operation = operations[i].toObject();
        QCOMPARE(operation["kind"].toString(), kinds[i]);
        QCOMPARE(operation["title"].toString(), told_lines.value(at++));
        const int lines = int(operation["listing"].toArray().size());
        QVERIFY(lines > 0);
        for (const QJsonValue value : operation["steps"].toArray()) {
            const QJsonObject step = value.toObject();
            const QString line = told_lines.value(at++);
            QVERIFY2(numbered.match(line).hasMatch(), qPrintable(line));
            QCOMPARE(step["sentence"].toString(), QString(line).remove(numbered));
            QVERIFY(!step["kind"].toString().isEmpty());
            if (step["kind"].toString() == QLatin1String("stopped")) {
                QVERIFY(step["line"].isNull());
            } else {
                QVERIFY2(step["line"].toInt() >= 1 && step["line"].toInt() <= lines, qPrintable(line));
            }
            QVERIFY(step["nodes"].isArray());
        }
    }
    QCOMPARE(at, told_lines.size());
    QStringList as_text = arguments;
    as_text.replace(as_text.indexOf("--explain"), "--text");
    const Run text = render(as_text, directory());
    QCOMPARE(operations.last().toObject()["tree"].toString() + QLatin1Char('\n'), text.out);
}

// The lessons --explain --json prints, or an empty array if that is not what was printed.
static QJsonArray lessons_of(const Run& run)
{
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8());
    return document.isArray() ? document.array() : QJsonArray();
}

// A JSON value as compact text: "D", 4, ["A","B"], null.
static QString json_text(const QJsonValue& value)
{
    const QByteArray array = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

void RenderTest::queryResults_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Members the query's object must have, as JSON; the rest are not looked at here.
    QTest::addColumn<QByteArray>("expected");

    const auto sample = [](QStringList query) { return query << kSample; };
    QTest::newRow("find") << sample({ "--find", "H" }) << QByteArray(R"({"kind": "find", "item": "H", "result": "H"})");
    QTest::newRow("find, absent") << sample({ "--find", "Q" }) << QByteArray(R"({"item": "Q", "result": null})");
    QTest::newRow("minimum") << sample({ "--min" }) << QByteArray(R"({"kind": "minimum", "result": "C"})");
    QTest::newRow("maximum") << sample({ "--max" }) << QByteArray(R"({"kind": "maximum", "result": "Y"})");
    QTest::newRow("successor, in the right subtree")
        << sample({ "--successor", "D" }) << QByteArray(R"({"kind": "successor", "result": "E"})");
    QTest::newRow("successor, an ancestor") << sample({ "--successor", "H" }) << QByteArray(R"({"result": "I"})");
    QTest::newRow("successor of the largest") << sample({ "--successor", "Y" }) << QByteArray(R"({"result": null})");
    QTest::newRow("predecessor, in the left subtree")
        << sample({ "--predecessor", "I" }) << QByteArray(R"({"kind": "predecessor", "result": "H"})");
    QTest::newRow("predecessor, an ancestor") << sample({ "--predecessor", "E" }) << QByteArray(R"({"result": "D"})");
    QTest::newRow("predecessor of the smallest")
        << sample({ "--predecessor", "C" }) << QByteArray(R"({"result": null})");
    QTest::newRow("rank") << sample({ "--rank", "P" }) << QByteArray(R"({"kind": "rank", "result": 10})");
    QTest::newRow("rank of the smallest") << sample({ "--rank", "C" }) << QByteArray(R"({"result": 1})");
    QTest::newRow("rank, absent") << sample({ "--rank", "Q" }) << QByteArray(R"({"result": null})");
    QTest::newRow("rank in an AVL tree") << QStringList { "--avl", "--rank", "N", kSample }
                                         << QByteArray(R"({"tree_kind": "avl", "result": 8})");
    QTest::newRow("select") << sample({ "--select", "5" }) << QByteArray(R"({"kind": "select", "k": 5, "result": "H",
                                             "title": "Select the 5th smallest item of the BST"})");
    QTest::newRow("select the last") << sample({ "--select", "14" }) << QByteArray(R"({"result": "Y"})");
    QTest::newRow("select, k 0") << sample({ "--select", "0" }) << QByteArray(R"({"k": 0, "result": null})");
    QTest::newRow("select, k past the end") << sample({ "--select", "15" }) << QByteArray(R"({"result": null})");
    QTest::newRow("select, k negative") << sample({ "--select", "-3" }) << QByteArray(R"({"k": -3, "result": null})");
    QTest::newRow("select, k far out") << sample({ "--select", "2147483647" })
                                       << QByteArray(R"({"k": 2147483647, "result": null,
                         "title": "Select the 2147483647th smallest item of the BST"})");
    QTest::newRow("select, the least k") << sample({ "--select", "-2147483648" })
                                         << QByteArray(R"({"k": -2147483648, "result": null,
                         "title": "Select the −2147483648th smallest item of the BST"})");
    // The same sequences --orders prints.
    QTest::newRow("pre-order") << sample({ "--traverse", "pre" })
                               << QByteArray(R"({"kind": "traverse", "order": "pre", "result":
                                                ["D","C","I","G","E","H","P","N","L","O","S","T","U","Y"]})");
    QTest::newRow("in-order") << sample({ "--traverse", "in" }) << QByteArray(R"({"order": "in", "result":
                                               ["C","D","E","G","H","I","L","N","O","P","S","T","U","Y"]})");
    QTest::newRow("post-order") << sample({ "--traverse", "post" }) << QByteArray(R"({"order": "post", "result":
                                                 ["C","E","H","G","L","O","N","Y","U","T","S","P","I","D"]})");
    QTest::newRow("level order") << sample({ "--traverse", "level" }) << QByteArray(R"({"order": "level", "result":
                                                  ["D","C","I","G","P","E","H","N","S","L","O","T","U","Y"]})");
    QTest::newRow("minimum of the empty tree") << QStringList { "--min", "" } << QByteArray(R"({"result": null})");
    // The check's answer is how many rules are broken: a bare rotation at D leaves the root B
    // red, and B's right side a black node more than its left.
    QTest::newRow("check a red-black tree")
        << QStringList { "--rb", "--check", kSample }
        << QByteArray(R"({"kind": "check", "tree_kind": "rb", "result": 0})");
    QTest::newRow("check after a rotation")
        << QStringList { "--rb", "--rotate-right", "D", "--check", "ABCDEFGH" } << QByteArray(R"({"result": 2})");
    QTest::newRow("traversal of the empty tree")
        << QStringList { "--traverse", "in", "" } << QByteArray(R"({"result": []})");
}

// A query's answer as --explain --json gives it, and the tree it asked left as it was.
void RenderTest::queryResults()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, expected);

    const Run run = render(QStringList { "--explain", "--json" } + arguments, directory());
    QCOMPARE(run.exit_code, 0);
    QCOMPARE(run.err, QString());
    const QJsonArray lessons = lessons_of(run);
    QVERIFY2(!lessons.isEmpty(), qPrintable(run.out));
    const QJsonObject query = lessons.last().toObject();
    QJsonParseError error;
    const QJsonObject members = QJsonDocument::fromJson(expected, &error).object();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    for (auto member = members.begin(); member != members.end(); ++member)
        QVERIFY2(query.value(member.key()) == member.value(),
            qPrintable(member.key() + QStringLiteral(": ") + json_text(query.value(member.key()))));
    QVERIFY(query.contains(QLatin1String("result")));
    QCOMPARE(query["steps"].toArray().last().toObject()["kind"].toString(), QStringLiteral("answered"));
    if (lessons.size() > 1)
        QCOMPARE(query["tree"], lessons[lessons.size() - 2].toObject()["tree"]);
    // Nothing but a query has a result.
    for (qsizetype i = 0; i + 1 < lessons.size(); ++i)
        QVERIFY(!lessons[i].toObject().contains(QLatin1String("result")));
}

// Each query asks the tree as the operations before it left it: D is found, removed (its
// successor E taking its place), not found, inserted again, and found where it went.
void RenderTest::queriesAmongOperations()
{
    const Run run
        = render({ "--explain", "--json", "--successor-removal", "--find", "D", "--remove", "D", "--find", "D",
                     "--successor", "C", "--insert", "D", "--rank", "D", "--traverse", "pre", "DBFACEG" },
            directory());
    QCOMPARE(run.exit_code, 0);
    const QJsonArray lessons = lessons_of(run);
    QCOMPARE(lessons.size(), 7 + 7);
    QStringList kinds;
    QStringList results;
    for (qsizetype i = 7; i < lessons.size(); ++i) {
        const QJsonObject lesson = lessons[i].toObject();
        kinds.append(lesson["kind"].toString());
        results.append(lesson.contains(QLatin1String("result")) ? json_text(lesson["result"]) : QStringLiteral("-"));
    }
    QCOMPARE(kinds, (QStringList { "find", "remove", "find", "successor", "insert", "rank", "traverse" }));
    QCOMPARE(results, (QStringList { R"("D")", "-", "null", R"("E")", "-", "4", R"(["E","B","A","C","D","F","G"])" }));
    QCOMPARE(lessons[8].toObject()["replacement"].toString(), QStringLiteral("successor"));
    QCOMPARE(lessons[8].toObject()["tree"].toString(), QStringLiteral("E(B(A, C), F(., G))"));
    QCOMPARE(lessons.last().toObject()["tree"].toString(), QStringLiteral("E(B(A, C(., D)), F(., G))"));
}

// A seed on the command line hands the same tree to everyone; a seed drawn by the program is
// told, and gives the same tree again, as the text it made does.
void RenderTest::randomTextCanBeHadAgain()
{
    const Run drawn = render({ "-d", "--random", "40" }, directory());
    QCOMPARE(drawn.exit_code, 0);
    static const QRegularExpression note(
        QStringLiteral("^dendrix-render: --random 40 --seed (\\d+) made ([0-9A-Za-z]{40})\n$"));
    const QRegularExpressionMatch told = note.match(drawn.err);
    QVERIFY2(told.hasMatch(), qPrintable(drawn.err));
    QVERIFY(drawn.out.endsWith(QStringLiteral("Size: 40\n")));
    const QString text = told.captured(2);
    QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 40);

    const Run again = render({ "-d", "--random", "40", "--seed", told.captured(1) }, directory());
    QCOMPARE(again.exit_code, 0);
    QCOMPARE(again.err, QString());
    QCOMPARE(again.out, drawn.out);
    const Run as_text = render({ "-d", text }, directory());
    QCOMPARE(as_text.out, drawn.out);

    // Up to 26 items, capital letters, which the letter buttons reach.
    const Run letters = render({ "--orders", "--random", "26", "--seed", "1" }, directory());
    QCOMPARE(letters.exit_code, 0);
    QVERIFY2(
        letters.out.startsWith(QStringLiteral("in-order:    ABCDEFGHIJKLMNOPQRSTUVWXYZ\n")), qPrintable(letters.out));
    const Run other_seed = render({ "--orders", "--random", "26", "--seed", "2" }, directory());
    QVERIFY(other_seed.out != letters.out);
}

// The chart holds the text's insertions alone, one point each on every kind's line and on every
// bound, each line told from the others and named in the legend as it is drawn, a kind's
// greatest height in the kind's colour, the bounds in words, and a sentence per --find in order.
void RenderTest::heightChartOfTheText()
{
    const Run run
        = render({ "-t", "--height-chart", "chart.svg", "--find", "A", "--insert", "Z", "--find", "Q", "ABCDEFGH" },
            directory());
    QCOMPARE(run.exit_code, 0);
    QCOMPARE(run.out, QStringLiteral("A(., B(., C(., D(., E(., F(., G(., H(., Z))))))))\n"));
    QCOMPARE(files_in(directory()), QStringList { "chart.svg" });

    QFile file(path("chart.svg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    using Look = std::pair<QString, QString>; // a line's colour and dashes
    QList<Look> drawn;
    std::map<QString, Look> legend; // by the name written after its sample
    std::optional<Look> sample;
    int width = 0;
    QString description;
    QStringList searches;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const Look look { attributes.value(QLatin1String("stroke")).toString(),
            attributes.value(QLatin1String("stroke-dasharray")).toString() };
        if (xml.name() == QLatin1String("svg")) {
            width = attributes.value(QLatin1String("width")).toInt();
        } else if (xml.name() == QLatin1String("polyline")) {
            drawn.append(look);
            QCOMPARE(attributes.value(QLatin1String("points")).split(QLatin1Char(' ')).size(), 8);
        } else if (xml.name() == QLatin1String("line") && !look.first.isEmpty()) {
            // The axes take their colour from the group around them; a legend's sample has its own.
            sample = look;
            QVERIFY(attributes.value(QLatin1String("x2")).toInt() <= width);
        } else if (xml.name() == QLatin1String("desc")) {
            description = xml.readElementText();
        } else if (xml.name() == QLatin1String("text")) {
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (text.startsWith(QLatin1String("Find ")))
                searches.append(text);
            else if (sample)
                legend[text] = *std::exchange(sample, std::nullopt);
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(width > 0);
    // Three trees, the least height and two kinds' greatest.
    QCOMPARE(drawn.size(), 6);
    QCOMPARE(QSet<Look>(drawn.begin(), drawn.end()).size(), drawn.size());
    QCOMPARE(legend.size(), std::size_t(drawn.size()));
    for (const auto& [name, look] : legend)
        QVERIFY2(drawn.contains(look), qPrintable(name));
    for (const char* kind : { "AVL", "red-black" }) {
        const Look tree = legend[QStringLiteral("%1 tree").arg(kind)];
        const Look greatest = legend[QStringLiteral("%1 greatest").arg(kind)];
        QCOMPARE(greatest.first, tree.first);
        QVERIFY2(!greatest.second.isEmpty() && tree.second.isEmpty(), kind);
    }
    // A chain of 8 is 7 high; the AVL and the red-black tree of 8 are 3 high, as the fullest
    // tree is. The bounds for 8 items: 1.4405 log2(10) - 1.3277 and 2 log2(9) - 1.
    QCOMPARE(description,
        QStringLiteral("After 8 insertions the BST is 7 high, after 8 the AVL tree 3 and after 8 the red-black tree 3; "
                       "the least possible height is 3, the AVL tree's greatest 3.5 and the red-black tree's greatest "
                       "5.3."));
    QCOMPARE(searches,
        (QStringList { "Find A: 1 comparison in the BST, 3 in the AVL tree, 3 in the red-black tree",
            "Find Q: 8 comparisons in the BST, 4 in the AVL tree, 4 in the red-black tree (Q is not there)" }));

    // A repeated item ends the chart where it ends the Build; the chart is still written.
    QVERIFY(QFile::remove(path("chart.svg")));
    const Run stopped = render({ "--height-chart", "chart.svg", "ABCAD" }, directory());
    QCOMPARE(stopped.exit_code, 1);
    QFile stopped_file(path("chart.svg"));
    QVERIFY(stopped_file.open(QIODevice::ReadOnly));
    QVERIFY(stopped_file.readAll().contains("After 3 insertions the BST is 2 high"));
}

void RenderTest::dotKeepsLeftAndRight_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("plain sample, lone right children") << QStringList { kSample };
    QTest::newRow("AVL sample, a lone left child") << QStringList { "--avl", kSample };
    QTest::newRow("zig-zag, lone children on both sides") << QStringList { "AZBYCXDWEV" };
    QTest::newRow("chain") << QStringList { kChain };
}

// Graphviz on its own puts a parent straight above one of its children and packs subtrees
// under each other's parents; in the graph as written every item must still stand left of the
// items after it in order, a lone child on its own side of its parent.
void RenderTest::dotKeepsLeftAndRight()
{
    QFETCH(QStringList, arguments);
    const QString absent = missing({ kDot });
    QVERIFY2(absent.isEmpty(), qPrintable(absent));

    const Run run = render(QStringList { "-d", "--dot", "tree.dot" } + arguments, directory());
    QCOMPARE(run.exit_code, 0);
    const auto details = details_of(run.out);
    const Drawing drawing = laid_out(QStringLiteral("tree.dot"), directory());
    QVERIFY2(drawing.error.isEmpty(), qPrintable(drawing.error));
    QCOMPARE(drawing.nodes.size(), details.size());
    QCOMPARE(drawing.edges.size(), details.size() - 1);

    std::map<QString, const DrawnNode*> by_id;
    std::vector<const DrawnNode*> in_order;
    for (const DrawnNode& node : drawing.nodes) {
        const auto found = details.find(node.label);
        QVERIFY2(found != details.end(), qPrintable(QStringLiteral("'%1' is no item").arg(node.label)));
        // Beside each item, what --details tells of it, in the window's colours.
        QCOMPARE(node.count, found->second.first);
        QCOMPARE(node.below, found->second.second);
        QCOMPARE(node.below_colour, QColor(Qt::red));
        by_id[node.id] = &node;
        in_order.push_back(&node);
    }
    // Letters and digits go in order as their character codes do.
    std::sort(
        in_order.begin(), in_order.end(), [](const DrawnNode* a, const DrawnNode* b) { return a->label < b->label; });
    for (std::size_t i = 1; i < in_order.size(); ++i)
        QVERIFY2(in_order[i - 1]->centre.x() < in_order[i]->centre.x(),
            qPrintable(QStringLiteral("%1 is not left of %2").arg(in_order[i - 1]->label, in_order[i]->label)));

    std::map<QString, int> children;
    for (const auto& [parent, child] : drawing.edges) {
        QVERIFY2(by_id.count(parent) && by_id.count(child), qPrintable(parent + QStringLiteral("->") + child));
        ++children[parent];
    }
    for (const auto& [parent_id, child_id] : drawing.edges) {
        if (children[parent_id] != 1)
            continue;
        const DrawnNode& parent = *by_id[parent_id];
        const DrawnNode& child = *by_id[child_id];
        const bool left = child.label < parent.label;
        QVERIFY2(left ? child.centre.x() < parent.centre.x() : child.centre.x() > parent.centre.x(),
            qPrintable(QStringLiteral("%1, the lone %2 child of %3, is not on that side")
                           .arg(child.label, left ? "left" : "right", parent.label)));
    }
}

// Texts of every sort of byte: quotes, backslashes, markup, what Graphviz and LaTeX read as
// their own escapes, control characters and bytes 0x80-0xFF.
static void hostile_texts()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("items");
    QTest::newRow("every byte") << QStringList { "--avl", "-" } << every_byte_text() << 256;
    const QString marks = QStringLiteral(R"( !"#$%&'()*+,-./:;<=>?@[\]^_`{|}~)");
    QTest::newRow("ASCII marks alone") << QStringList { "--avl", marks } << QByteArray() << int(marks.size());
}

void RenderTest::dotEscapesItems_data()
{
    hostile_texts();
}

void RenderTest::dotEscapesItems()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, items);
    const QString absent = missing({ kDot });
    QVERIFY2(absent.isEmpty(), qPrintable(absent));
    const Run run = render(QStringList { "--dot", "hostile.dot" } + arguments, directory(), input);
    QCOMPARE(run.exit_code, 0);
    QCOMPARE(run.out, QString());

    const Drawing drawing = laid_out(QStringLiteral("hostile.dot"), directory());
    QVERIFY2(drawing.error.isEmpty(), qPrintable(drawing.error));
    QCOMPARE(int(drawing.nodes.size()), items);
    QCOMPARE(int(drawing.edges.size()), items - 1);
    // Each character that has a glyph labels its node as itself.
    QStringList labels;
    for (const DrawnNode& node : drawing.nodes)
        labels.append(node.label);
    const QString text = input.isEmpty() ? arguments.constLast() : QString::fromUtf8(input);
    for (const QChar item : text) {
        if (item.isPrint() && !item.isSpace())
            QVERIFY2(labels.count(QString(item)) == 1,
                qPrintable(QStringLiteral("U+%1").arg(item.unicode(), 4, 16, QLatin1Char('0'))));
    }
}

void RenderTest::tikzDrawsTheWindowsPicture_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("small") << QStringList { "BAC" };
    QTest::newRow("plain sample") << QStringList { kSample };
    QTest::newRow("AVL sample, a negative balance") << QStringList { "--avl", kSample };
}

// The PDF's page at 96 dots per inch against the window's own picture of the same tree, one
// pixel for one pixel: the same discs on the same grid, the same edges, the labels where the
// window has them.
void RenderTest::tikzDrawsTheWindowsPicture()
{
    QFETCH(QStringList, arguments);
    const QString absent = missing({ kPdflatex, kPdfinfo, kPdffonts, kPdftotext, kPdftoppm });
    QVERIFY2(absent.isEmpty(), qPrintable(absent));

    const Run run = render(QStringList { "--png", "window.png", "--tikz", "tree.tex" } + arguments, directory());
    QCOMPARE(run.exit_code, 0);
    const QImage window = QImage(path("window.png")).convertToFormat(QImage::Format_RGB32);
    const Pdf pdf = compiled(QStringLiteral("tree.tex"), directory());
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));

    const std::vector<QPointF> expected = find_discs(window);
    const std::vector<QPointF> found = find_discs(pdf.page);
    QCOMPARE(found.size(), expected.size());
    // The page has its own origin: one translation has to take every disc of the window onto one
    // of the page, that which takes the discs' centroid onto theirs.
    const QPointF shift = centroid(found) - centroid(expected);
    for (const QPointF& centre : expected) {
        const QPointF there = centre + shift;
        QVERIFY2(std::any_of(found.begin(), found.end(),
                     [&](QPointF f) { return std::hypot(f.x() - there.x(), f.y() - there.y()) <= 1.5; }),
            qPrintable(QStringLiteral("no disc at (%1, %2) of the window's picture").arg(centre.x()).arg(centre.y())));
        const int x = qRound(there.x());
        const int y = qRound(there.y());
        QVERIFY(any_pixel(pdf.page, QRect(x - 6, y - 7, 13, 15), is_whitish));
        QVERIFY(any_pixel(pdf.page, QRect(x - 15, y - 32, 31, 19), is_bluish));
        QVERIFY(any_pixel(pdf.page, QRect(x - 15, y + 13, 31, 19), is_reddish));
    }
    // Every pixel of an edge in the window, away from the discs, is on an edge of the page.
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x) {
            if (!is_black(window.pixel(x, y)) || std::any_of(expected.begin(), expected.end(), [&](QPointF c) {
                    return std::hypot(c.x() - x, c.y() - y) <= 14;
                }))
                continue;
            QVERIFY2(any_pixel(pdf.page, QRect(QPoint(x, y) + shift.toPoint() - QPoint(1, 1), QSize(3, 3)), is_dark),
                qPrintable(QStringLiteral("no edge near (%1, %2) of the window's picture").arg(x).arg(y)));
        }
    }
}

void RenderTest::tikzEscapesItems_data()
{
    hostile_texts();
}

void RenderTest::tikzEscapesItems()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, items);
    const QString absent = missing({ kPdflatex, kPdfinfo, kPdffonts, kPdftotext, kPdftoppm });
    QVERIFY2(absent.isEmpty(), qPrintable(absent));
    const Run run = render(QStringList { "--tikz", "hostile.tex" } + arguments, directory(), input);
    QCOMPARE(run.exit_code, 0);
    QCOMPARE(run.out, QString());

    const Pdf pdf = compiled(QStringLiteral("hostile.tex"), directory());
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QCOMPARE(int(find_discs(pdf.page).size()), items);
    // Each ASCII character as itself, not as what the text fonts hold at its code: OT1 has a
    // quote where the backslash is, dashes for braces, inverted marks for '<' and '>'.
    for (char item = '!'; item <= '~'; ++item)
        if (!std::isalnum(static_cast<unsigned char>(item)))
            QVERIFY2(pdf.text.contains(QLatin1Char(item)), qPrintable(QStringLiteral("no '%1' in the PDF").arg(item)));
}

// The command line of a practice set, and the same settings in the core's words.
struct ExerciseRun {
    QStringList arguments;
    TExerciseWords words;
};

Q_DECLARE_METATYPE(ExerciseRun)

static ExerciseRun exercise_run(const TExerciseWords& words, const QStringList& more = {})
{
    QStringList arguments { "--exercises", QString::fromStdString(words.kinds) };
    if (words.tree == "avl")
        arguments << "--avl";
    if (words.removal == "successor")
        arguments << "--successor-removal";
    for (const auto& [option, value] : { std::pair { "--size", words.size }, std::pair { "--count", words.count },
             std::pair { "--seed", words.seed } })
        if (!value.empty())
            arguments << QString::fromLatin1(option) << QString::fromStdString(value);
    return { arguments + more, words };
}

void RenderTest::exercisesJsonIsTheCores_data()
{
    QTest::addColumn<ExerciseRun>("run");
    QTest::newRow("every kind, AVL") << exercise_run({ "", "avl", "", "12", "7", "predecessor" });
    QTest::newRow("plain trees, the successor, small trees, the largest seed")
        << exercise_run({ "search,replacement,size,mistake", "bst", "4", "8", "4294967295", "successor" });
    QTest::newRow("large trees, the most questions")
        << exercise_run({ "traversal,rotation", "bst", "40", "50", "0", "predecessor" });
    QTest::newRow("with the documents as well")
        << exercise_run({ "insert,select", "avl", "", "", "12", "predecessor" },
               { "--sheet", "sheet.tex", "--solutions", "solutions.tex" });
}

// The page draws its sets with the same core function: the program prints what the core makes
// of the same words, each question of the kinds asked for in turn.
void RenderTest::exercisesJsonIsTheCores()
{
    QFETCH(ExerciseRun, run);
    const Run done = render(run.arguments + QStringList { "--json" }, directory());
    QCOMPARE(done.err, QString());
    QCOMPARE(done.exit_code, 0);
    const TExerciseSet set = MakeExerciseSet(run.words);
    QVERIFY(set.problems.empty());
    QCOMPARE(done.out, QString::fromStdString(ExerciseSetJson(set)) + QLatin1Char('\n'));

    const QJsonArray questions = QJsonDocument::fromJson(done.out.toUtf8()).object().value("questions").toArray();
    QCOMPARE(questions.size(), qsizetype(set.settings.count));
    for (qsizetype i = 0; i < questions.size(); ++i)
        QCOMPARE(questions[i].toObject().value("kind").toString(),
            QString::fromLatin1(RowOf(set.settings.kinds[std::size_t(i) % set.settings.kinds.size()]).name));
    QStringList expected_files;
    for (const QString& option : { QStringLiteral("--sheet"), QStringLiteral("--solutions") })
        if (const qsizetype at = run.arguments.indexOf(option); at >= 0)
            expected_files << run.arguments[at + 1];
    expected_files.sort();
    QCOMPARE(files_in(directory()), expected_files);
}

void RenderTest::exerciseSeedCanBeHadAgain()
{
    const Run drawn = render({ "--exercises", "search,rank", "--count", "4", "--json" }, directory());
    QCOMPARE(drawn.exit_code, 0);
    const QRegularExpressionMatch told
        = QRegularExpression(QStringLiteral("^dendrix-render: --exercises drew --seed (\\d+)[^\\n]*\\n$")).match(drawn.err);
    QVERIFY2(told.hasMatch(), qPrintable(drawn.err));
    const Run again = render({ "--exercises", "search,rank", "--count", "4", "--json", "--seed", told.captured(1) },
        directory());
    QCOMPARE(again.err, QString());
    QCOMPARE(again.out, drawn.out);
}

void RenderTest::exerciseSettingsRefused_data()
{
    QTest::addColumn<ExerciseRun>("run");
    QTest::newRow("unknown kind") << exercise_run({ "search,serach", "bst", "", "", "1", "" });
    QTest::newRow("trees too small") << exercise_run({ "search", "bst", "3", "", "1", "" });
    QTest::newRow("trees too large") << exercise_run({ "search", "bst", "41", "", "1", "" });
    QTest::newRow("no questions") << exercise_run({ "search", "bst", "", "0", "1", "" });
    QTest::newRow("too many questions") << exercise_run({ "search", "bst", "", "51", "1", "" });
    QTest::newRow("count not a number") << exercise_run({ "search", "bst", "", "ten", "1", "" });
    QTest::newRow("negative seed") << exercise_run({ "search", "bst", "", "", "-1", "" });
    QTest::newRow("seed beyond 32 bits") << exercise_run({ "search", "bst", "", "", "4294967296", "" });
    QTest::newRow("two wrong at once") << exercise_run({ "rotations", "avl", "100", "", "1", "" });
}

// Bad usage in the core's own sentences of what is wrong, all of them on the one line (without
// the default a page would go on with), and nothing written.
void RenderTest::exerciseSettingsRefused()
{
    QFETCH(ExerciseRun, run);
    const Run refused = render(run.arguments + QStringList { "--sheet", "s.tex", "--json" }, directory());
    std::vector<TExerciseProblem> problems;
    ReadExerciseSettings(run.words, problems);
    QVERIFY(!problems.empty());
    QStringList sentences;
    for (const TExerciseProblem& problem : problems)
        sentences << QString::fromStdString(problem.wrong + '.');
    QCOMPARE(refused.exit_code, 2);
    QCOMPARE(refused.out, QString());
    QCOMPARE(refused.err, QStringLiteral("dendrix-render: %1\n").arg(sentences.join(QLatin1Char(' '))));
    QCOMPARE(files_in(directory()), QStringList());
}

// What pdftotext reads from a page, and a sentence of the core's, made comparable: compatible
// forms folded (a ligature, the ellipsis LaTeX sets as three points), the apostrophe as the text
// fonts set it, the page numbers between pages dropped, and no white space, which pdftotext
// guesses from the gaps between letters and does not always find between two items.
static QString comparable(QString text)
{
    text.replace(QRegularExpression(QStringLiteral("\\n\\s*\\d+\\s*\\f")), QStringLiteral(" "));
    text = text.normalized(QString::NormalizationForm_KC).replace(QLatin1Char('\''), QChar(0x2019));
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

void RenderTest::exerciseSheetsCompile_data()
{
    QTest::addColumn<ExerciseRun>("run");
    QTest::newRow("every kind, AVL") << exercise_run({ "", "avl", "", "24", "11", "predecessor" });
    QTest::newRow("plain trees, the successor, large trees")
        << exercise_run({ "mistake,replacement,search,traversal", "bst", "40", "4", "5", "successor" });
}

// The documents compile, the sheet draws each question's tree as TikzText draws it and holds
// every prompt, and the steps of a lesson with a mistake; the solutions hold every answer and
// every sentence of the real lessons.
void RenderTest::exerciseSheetsCompile()
{
    QFETCH(ExerciseRun, run);
    const QString absent = missing({ kPdflatex, kPdfinfo, kPdffonts, kPdftotext, kPdftoppm });
    QVERIFY2(absent.isEmpty(), qPrintable(absent));
    const Run done = render(run.arguments + QStringList { "--sheet", "sheet.tex", "--solutions", "solutions.tex" },
        directory());
    QCOMPARE(done.err, QString());
    QCOMPARE(done.exit_code, 0);
    QCOMPARE(done.out, QString());
    const TExerciseSet set = MakeExerciseSet(run.words);

    QFile sheet_file(path("sheet.tex"));
    QVERIFY(sheet_file.open(QIODevice::ReadOnly));
    const QByteArray sheet_tex = sheet_file.readAll();
    qsizetype from = 0;
    for (const TQuestion& question : set.questions) {
        // Where a place is to be chosen, every empty link of the tree (one more than its nodes)
        // has its dashed ring, at the place the page's practice draws it.
        const TTreeCopy& tree = question.lesson.frames.front().tree;
        std::vector<TikzPoint> rings;
        if (AsksForAPlace(question)) {
            TVisualBSTree mirror(nullptr);
            mirror.build(tree.Root());
            for (const TEmptyPlace& place : EmptyPlaces(mirror))
                rings.push_back({ place.x, place.y });
            QCOMPARE(rings.size(), static_cast<std::size_t>(tree.Size() + 1));
        }
        const QByteArray picture
            = QByteArray::fromStdString(TikzText(tree.Root(), TreeKindOf(question.tree_kind).style, rings));
        QCOMPARE(picture.count("\\draw[dendrix place]"), static_cast<qsizetype>(rings.size()));
        from = sheet_tex.indexOf(picture, from);
        QVERIFY2(from >= 0, qPrintable(QStringLiteral("question %1's tree is not drawn in its place").arg(question.number)));
        from += picture.size();
    }

    const Pdf sheet = compiled_document(QStringLiteral("sheet"), directory(), false, false);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    const Pdf solutions = compiled_document(QStringLiteral("solutions"), directory(), false, false);
    QVERIFY2(solutions.error.isEmpty(), qPrintable(solutions.error));
    const QString sheet_text = comparable(sheet.text);
    const QString solutions_text = comparable(solutions.text);
    const auto holds = [](const QString& text, const std::string& sentence) {
        return text.contains(comparable(QString::fromStdString(sentence)));
    };
    for (const TQuestion& question : set.questions) {
        QVERIFY2(holds(sheet_text, question.prompt), question.prompt.c_str());
        for (std::size_t frame = 1; frame < question.shown.frames.size(); ++frame) {
            const std::string step = std::to_string(frame) + ". " + question.shown.frames[frame].sentence;
            QVERIFY2(holds(sheet_text, step), step.c_str());
        }
        QVERIFY2(holds(solutions_text, "Answer: " + question.answer_text), question.answer_text.c_str());
        for (std::size_t frame = 1; frame < question.lesson.frames.size(); ++frame) {
            const std::string step = std::to_string(frame) + ". " + question.lesson.frames[frame].sentence;
            QVERIFY2(holds(solutions_text, step), step.c_str());
        }
    }
}

// Whatever a sentence holds reaches the page as itself or, where the fonts lack it, by its
// code: every character of the code page, the pictures of the control characters and the space
// by which the sentences name them, the sentences' symbols, and characters beyond them all.
void RenderTest::latexTextEscapesEveryCharacter()
{
    const QString absent = missing({ kPdflatex, kPdfinfo, kPdffonts, kPdftotext, kPdftoppm });
    QVERIFY2(absent.isEmpty(), qPrintable(absent));
    // Apart, so that the line can break between them.
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += { static_cast<char>(byte), ' ' };
    std::string text = FromAnsi(bytes).toStdString();
    text += "\xE2\x90\x80\xE2\x90\x9F\xE2\x90\xA0\xE2\x90\xA1 \xE2\x86\x92\xE2\x88\x92\xE2\x89\xA0\xE2\x89\xA4 "
            "\xE4\xB8\xAD\xF0\x9F\x8C\xB3 \xFF --- `` '' ,, << >> !` ?`";
    QFile document(path("text.tex"));
    QVERIFY(document.open(QIODevice::WriteOnly));
    document.write("\\documentclass{article}\n\\begin{document}\n");
    document.write(QByteArray::fromStdString(LatexText(text)));
    document.write("\n\\end{document}\n");
    document.close();
    const Pdf pdf = compiled_document(QStringLiteral("text"), directory(), true);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    for (const char* shown : { "0x01", "0x1F", "0x7F", "U+4E2D", "U+1F333", "U+FFFD", "\\", "{", "}", "<", ">", "|",
             "\"", "_", "^", "~", "#", "$", "%", "&", "---", ",,", "<<", ">>" })
        QVERIFY2(pdf.text.contains(QString::fromUtf8(shown)), shown);
    // (LaTeX sets the sign for "not equal" as a stroke over '=', two characters to pdftotext.)
    for (const char32_t symbol : { 0x2192, 0x2212, 0x2264, 0x2019 })
        QVERIFY2(pdf.text.contains(QString::fromUcs4(&symbol, 1)), qPrintable(QString::number(symbol, 16)));
}

// Red-black trees whose colouring holds, and two whose colouring a bare rotation broke: one
// with a red root, one with a red node's red child over sides of unequal black heights. Each
// with the tree --text prints, its red items, the label below each item in order (its black
// height, '?' after it where its sides differ), the ringed root and the links from a red node to
// a red child (parent, child).
static void red_black_trees()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("red");
    QTest::addColumn<QStringList>("below");
    QTest::addColumn<QString>("ringed");
    QTest::addColumn<QString>("broken");
    QTest::newRow("built, its colouring kept")
        << QStringList { "--rb", "ABCDEFGH" } << QStringLiteral("D(B(A, C), F(E, G(., H)))") << QStringLiteral("BFH")
        << QStringList { "1", "2", "1", "2", "1", "2", "1", "1" } << QString() << QString();
    QTest::newRow("a rotation leaves the root red")
        << QStringList { "--rb", "--rotate-right", "D", "ABCDEFGH" } << QStringLiteral("B(A, D(C, F(E, G(., H))))")
        << QStringLiteral("BFH") << QStringList { "1", "3?", "1", "2", "1", "2", "1", "1" } << QStringLiteral("B")
        << QString();
    QTest::newRow("a rotation puts a red child under a red node")
        << QStringList { "--rb", "--rotate-right", "F", "ABCDEFG" } << QStringLiteral("B(A, D(C, E(., F(., G))))")
        << QStringLiteral("DEG") << QStringList { "1", "2", "1", "2", "2?", "1", "1" } << QString()
        << QStringLiteral("DE");
}

void RenderTest::redBlackPictures_data()
{
    red_black_trees();
}

// The PNG, the last frame of --steps and the SVG draw the discs in their nodes' colours, the
// black heights below them, and the broken rules' marks where the colouring is broken and
// nowhere else; --each-step's frames keep the colours.
void RenderTest::redBlackPictures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, tree);
    QFETCH(QString, red);
    QFETCH(QStringList, below);
    QFETCH(QString, ringed);
    QFETCH(QString, broken);

    QCOMPARE(render(QStringList { "-t" } + arguments, directory()).out, tree + QLatin1Char('\n'));
    Run run = render(
        QStringList { "--png", "tree.png", "--svg", "tree.svg", "--steps", "frame" } + arguments, directory());
    QCOMPARE(run.exit_code, 0);
    const std::map<QChar, QPoint> grid = grid_of(tree);
    const QStringList frames = files_in(directory()).filter(QStringLiteral("frame-"));
    QVERIFY(!frames.isEmpty());
    for (const QString& name : { QStringLiteral("tree.png"), frames.constLast() }) {
        const QImage image = QImage(path(name)).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(border_is_background(image), qPrintable(name));
        QCOMPARE(find_discs(image, is_red_disc).size(), std::size_t(red.size()));
        QCOMPARE(find_discs(image).size(), grid.size() - std::size_t(red.size()));
        int at = 0;
        for (const auto& [item, place] : grid) {
            const QPoint c = centre_of(place);
            const QString where = QStringLiteral("%1 in %2").arg(item).arg(name);
            // Beside the white letter, inside the disc.
            const QRgb disc = image.pixel(c.x() - 9, c.y());
            QVERIFY2(red.contains(item) ? disc == kRedDisc : is_black(disc), qPrintable(where));
            const QRect label(c.x() - 15, c.y() + 13, 31, 19);
            QVERIFY2(has_pixel(image, label, below[at++].endsWith(QLatin1Char('?')) ? kBroken : kBlackHeight),
                qPrintable(where));
            // A ring around the disc, between its rim and the width of the ring.
            QCOMPARE(image.pixel(c.x() - 14, c.y()) == kBroken, ringed.contains(item));
        }
        for (qsizetype i = 0; i + 1 < broken.size(); i += 2) {
            const QPoint parent = centre_of(grid.at(broken[i]));
            const QPoint child = centre_of(grid.at(broken[i + 1]));
            QVERIFY2(has_pixel(image, QRect((parent + child) / 2 - QPoint(4, 4), QSize(9, 9)), kBroken),
                qPrintable(
                    QStringLiteral("no wide link from %1 to %2 in %3").arg(broken[i]).arg(broken[i + 1]).arg(name)));
        }
        if (ringed.isEmpty() && broken.isEmpty() && !below.join(QString()).contains(QLatin1Char('?')))
            QVERIFY2(!has_pixel(image, image.rect(), kBroken), qPrintable(name));
    }
    QFile svg(path("tree.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QVERIFY(svg.readAll().contains("fill=\"#c62828\""));

    for (const QString& name : files_in(directory()))
        QVERIFY(QFile::remove(path(name)));
    run = render(QStringList { "--explain", "--steps", "step", "--each-step" } + arguments, directory());
    QCOMPARE(run.exit_code, 0);
    const QImage last = QImage(path(files_in(directory()).constLast())).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(find_discs(last, is_red_disc).size(), std::size_t(red.size()));
}

void RenderTest::redBlackDotAndTikz_data()
{
    red_black_trees();
}

// The DOT graph, laid out by Graphviz, fills each disc in its node's colour with the black
// height beside it, rings the red root and draws the link from a red node to a red child in the
// broken rules' colour; the TikZ picture has the window's red and black discs where the window
// has them.
void RenderTest::redBlackDotAndTikz()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, tree);
    QFETCH(QString, red);
    QFETCH(QStringList, below);
    QFETCH(QString, ringed);
    QFETCH(QString, broken);
    const QString absent = missing({ kDot, kPdflatex, kPdfinfo, kPdffonts, kPdftotext, kPdftoppm });
    QVERIFY2(absent.isEmpty(), qPrintable(absent));

    const Run run = render(QStringList { "--png", "window.png", "--dot", "tree.dot", "--tikz", "tree.tex" } + arguments,
        directory());
    QCOMPARE(run.exit_code, 0);
    const std::map<QChar, QPoint> grid = grid_of(tree);

    const Drawing drawing = laid_out(QStringLiteral("tree.dot"), directory());
    QVERIFY2(drawing.error.isEmpty(), qPrintable(drawing.error));
    QCOMPARE(drawing.nodes.size(), grid.size());
    std::map<QString, QString> items; // by node id
    for (const DrawnNode& node : drawing.nodes) {
        QCOMPARE(node.label.size(), 1);
        const QChar item = node.label.front();
        QVERIFY2(grid.count(item) != 0, qPrintable(node.label));
        items[node.id] = node.label;
        const QString& label = below[std::distance(grid.begin(), grid.find(item))];
        QCOMPARE(node.fill, QColor(red.contains(item) ? kRedDisc : qRgb(0, 0, 0)));
        QCOMPARE(node.outline, ringed.contains(item) ? QColor(kBroken) : node.fill);
        QCOMPARE(node.below, label);
        QCOMPARE(node.below_colour, QColor(label.endsWith(QLatin1Char('?')) ? kBroken : kBlackHeight));
    }
    QString wide;
    for (std::size_t i = 0; i < drawing.edges.size(); ++i)
        if (drawing.edge_colours[i] == QColor(kBroken))
            wide += items[drawing.edges[i].first] + items[drawing.edges[i].second];
    QCOMPARE(wide, broken);

    const QImage window = QImage(path("window.png")).convertToFormat(QImage::Format_RGB32);
    const Pdf pdf = compiled(QStringLiteral("tree.tex"), directory());
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    const std::vector<QPointF> black = find_discs(window);
    const std::vector<QPointF> reds = find_discs(window, is_red_disc);
    QCOMPARE(reds.size(), std::size_t(red.size()));
    std::vector<QPointF> every = black;
    every.insert(every.end(), reds.begin(), reds.end());
    const std::vector<QPointF> page_black = find_discs(pdf.page);
    const std::vector<QPointF> page_red = find_discs(pdf.page, is_red_disc);
    std::vector<QPointF> page_every = page_black;
    page_every.insert(page_every.end(), page_red.begin(), page_red.end());
    QCOMPARE(page_black.size(), black.size());
    QCOMPARE(page_red.size(), reds.size());
    const QPointF shift = centroid(page_every) - centroid(every);
    for (const auto& [window_discs, page_discs] : { std::pair { &black, &page_black }, std::pair { &reds, &page_red } })
        for (const QPointF& centre : *window_discs) {
            const QPointF there = centre + shift;
            QVERIFY2(std::any_of(page_discs->begin(), page_discs->end(),
                         [&](QPointF f) { return std::hypot(f.x() - there.x(), f.y() - there.y()) <= 1.5; }),
                qPrintable(QStringLiteral("no disc of its colour at (%1, %2) of the window's picture")
                               .arg(centre.x())
                               .arg(centre.y())));
        }
}

void RenderTest::redBlackLessonsNameTheirCases_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("cases"); // of the last operation's fix-up, in order
    QTest::addColumn<QStringList>("nodes"); // of its first case: x (unless an empty link), P, G or S, U
    QTest::newRow("insertion, the uncle red") << QStringList { "ABCD" } << QStringList { "Case 1" }
                                              << QStringList { "D", "C", "B", "A" };
    QTest::newRow("insertion, an inner grandchild, then an outer one")
        << QStringList { "ACB" } << QStringList { "Case 2", "Case 3" } << QStringList { "B", "C", "A" };
    QTest::newRow("insertion, an outer grandchild without an uncle")
        << QStringList { "ABC" } << QStringList { "Case 3" } << QStringList { "C", "B", "A" };
    QTest::newRow("removal of a black leaf, its sibling's children black")
        << QStringList { "--remove", "A", "ABCDEFGH" } << QStringList { "Case 2" } << QStringList { "B", "C" };
}

// A red-black operation's lesson as --explain --json gives it: each case of its fix-up a
// "fix_case" step named in its sentence, lit on the line of the listing for that case, about
// the nodes the case looks at.
void RenderTest::redBlackLessonsNameTheirCases()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, cases);
    QFETCH(QStringList, nodes);

    const Run run = render(QStringList { "--rb", "--explain", "--json" } + arguments, directory());
    QCOMPARE(run.exit_code, 0);
    const QJsonArray lessons = lessons_of(run);
    QVERIFY2(!lessons.isEmpty(), qPrintable(run.out));
    const QJsonObject lesson = lessons.last().toObject();
    QCOMPARE(lesson["tree_kind"].toString(), QStringLiteral("rb"));
    const QJsonArray listing = lesson["listing"].toArray();
    static const QRegularExpression named(QStringLiteral("^(Case \\d):"));
    QStringList told;
    QJsonArray first_nodes;
    for (const QJsonValue value : lesson["steps"].toArray()) {
        const QJsonObject step = value.toObject();
        const QRegularExpressionMatch match = named.match(step["sentence"].toString());
        if (!match.hasMatch())
            continue;
        QCOMPARE(step["kind"].toString(), QStringLiteral("fix_case"));
        const QString line = listing[step["line"].toInt() - 1].toString();
        QVERIFY2(line.contains(QLatin1Char('(') + match.captured(1).toLower() + QLatin1Char(')')), qPrintable(line));
        if (told.isEmpty())
            first_nodes = step["nodes"].toArray();
        told.append(match.captured(1));
    }
    QCOMPARE(told, cases);
    QCOMPARE(first_nodes.toVariantList(), QJsonArray::fromStringList(nodes).toVariantList());
}

QTEST_MAIN(RenderTest)
#include "render_test.moc"
