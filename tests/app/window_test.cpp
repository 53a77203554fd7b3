// The main window on the offscreen platform: what start-up leaves, what Build makes of the
// data items box, what the surface and the status bar then show, and commands that arrive in
// the middle of a drawing.
#include <algorithm>
#include <memory>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "DiscFinder.h"
#include "TreeChecker.h"
#include "WindowFixture.h"
#include "WindowProbes.h"

using namespace windowtest;

namespace {

// The order is that of the box's entries, which nothingBuildsBeforeTheFirstActivation compares.
// Other tests pick by index: 0 is the text built at start-up, 1 the alphabet, 5 the one with 62
// characters.
const char* const kSamples[] = {"DIGPENSTUOCHLY",
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                "ACEGIKMOQSUWYBDFHJLNPRTVXZ",
                                "abcdefghijklmnopqrstuvwxyz",
                                "acegikmoqsuwybdfhjlnprtvxz",
                                "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"};
// Written as node(left, right), with a bare letter for a leaf and "." for an absent child. The
// longest path, D I P S T U Y, has six steps, which gives the height of 6.
const char* const kFirstSampleShape = "D(C, I(G(E, H), P(N(L, O), S(., T(., U(., Y))))))";
const QString kVersion = QStringLiteral(" Version 0.7    10-26-2013      ");

// Ascending text makes a chain of right children.
QString rightChain(const QString& items)
{
    // Built from the last character outwards: ABC gives C, then B(., C), then A(., B(., C)). The
    // text must not be empty, as back() is read first.
    QString shape = QString(items.back());
    for (qsizetype i = items.size() - 2; i >= 0; --i)
        shape = QStringLiteral("%1(., %2)").arg(items[i], shape);
    return shape;
}

// The disc finder reports a point within a few pixels of each disc's centre. Empty when every
// expected disc is found once and nothing else is.
QString discMismatch(const std::vector<QPoint>& found, const std::vector<QPoint>& expected)
{
    // One flag for each found disc, so that a disc can explain only one centre and those left over
    // are noticed at the end.
    std::vector<bool> used(found.size(), false);
    for (const QPoint& centre : expected) {
        bool matched = false;
        // Columns are 30 pixels apart, so a disc within 6 pixels of one centre cannot fit another.
        // `matched` in the loop condition ends the search at the first fit.
        for (std::size_t i = 0; i < found.size() && !matched; ++i)
            if (!used[i] && (found[i] - centre).manhattanLength() <= 6)
                used[i] = matched = true;
        if (!matched)
            return QStringLiteral("no disc found at (%1, %2)").arg(centre.x()).arg(centre.y());
    }
    for (std::size_t i = 0; i < found.size(); ++i)
        if (!used[i])
            return QStringLiteral("a disc that no node explains near (%1, %2)").arg(found[i].x()).arg(found[i].y());
    return {};
}

} // namespace

// There is no init(): one test needs a window that was never activated, so the others call
// openWindow themselves. A check that fails in there returns only from the helper, hence the
// currentTestFailed() that follows it in the tests that go on to read the window.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void nothingBuildsBeforeTheFirstActivation();
    void controlsAsStartUpLeavesThem_data();
    void controlsAsStartUpLeavesThem();
    void firstActivationDrawsTheFirstSample();

    void buildMakesTheTreeOfTheText_data();
    void buildMakesTheTreeOfTheText();
    void secondBuildReplacesTheTree();
    void repaintDrawsTheSamePicture();

    void discsStandAtTheirCentres_data();
    void discsStandAtTheirCentres();

    void buildFromInsideADrawingWaitsForIt();
    void deferredCommandsRunInArrivalOrder();

    void eachErrorIsOneLine();

    void leavingTheBoxChoosesNoEntry();
    void deletingAShownWindowRunsNoCommand();

private:
    // Everything the window shows must agree with its current tree.
    void checkWindowAgreesWithTree();

    std::unique_ptr<TfrmDendrix> window;
};

// Runs after each test, passed or failed. nothingBuildsBeforeTheFirstActivation and
// deletingAShownWindowRunsNoCommand leave the pointer empty, so closeWindow is also called with no
// window.
void WindowTest::cleanup() { closeWindow(window); }

void WindowTest::checkWindowAgreesWithTree()
{
    const BSTree<char>* tree = window->CurrentTree();
    QVERIFY(tree != nullptr);
    // All factors zero is the rule for plain trees, the kind chosen at start-up. A test that
    // switches to AVL can't use this helper as it stands.
    const auto report = treecheck::check(*tree, treecheck::Balances::AllZero);
    QVERIFY2(report.ok(), report.text().c_str());
    const QString mismatch = mirrorMismatch(*window);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(window->StatusText(0), QStringLiteral(" Height: %1").arg(tree->height()));
    QCOMPARE(window->StatusText(1), QStringLiteral(" Size: %1").arg(tree->size()));
    QCOMPARE(window->StatusText(2), kVersion);

    const QImage image = window->pboxTree->Image();
    QCOMPARE(image.size(), window->pboxTree->size());
    const std::vector<QPoint> centres = expectedCentres(*tree);
    // An empty tree has no centres and the loop below would check nothing, so here every pixel
    // must have the plain background colour.
    if (centres.empty()) {
        const QColor face = buttonFace();
        QCOMPARE(countNear(image, image.rect(), face, 0), int(image.width() * image.height()));
    }
    // A tree may reach past the surface, as the chain of 62 does, and discs that don't fit inside
    // it are left out. The probe is 8 pixels left of the centre, on the disc but beside its
    // letter.
    for (const QPoint& centre : centres)
        if (image.rect().contains(centre + QPoint(12, 12)))
            QVERIFY2(isBlack(image.pixel(centre - QPoint(8, 0))),
                     qPrintable(QStringLiteral("no disc at (%1, %2)").arg(centre.x()).arg(centre.y())));
}

void WindowTest::nothingBuildsBeforeTheFirstActivation()
{
    TfrmDendrix created;
    // Before activation there is no tree object at all, while the mirror exists and is empty. This
    // differs from a Build of empty text, which leaves a tree of size 0.
    QVERIFY(created.CurrentTree() == nullptr);
    QVERIFY(created.Mirror() != nullptr);
    QVERIFY(created.Mirror()->get_root() == nullptr);
    QCOMPARE(created.StatusText(0), QString());
    QCOMPARE(created.StatusText(1), QString());
    QCOMPARE(created.StatusText(2), kVersion);
    QVERIFY(created.mmoMessages->toPlainText().isEmpty());

    QStringList samples;
    for (int i = 0; i < created.lstExpressions->count(); ++i)
        samples << created.lstExpressions->itemText(i);
    QStringList expected;
    for (const char* sample : kSamples)
        expected << QString::fromLatin1(sample);
    QCOMPARE(samples, expected);
    QCOMPARE(created.lstExpressions->currentIndex(), 0);
    QCOMPARE(created.lstExpressions->currentText(), QStringLiteral("DIGPENSTUOCHLY"));
}

void WindowTest::controlsAsStartUpLeavesThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption"); // null: the control has none to check
    QTest::addColumn<int>("checked");     // -1: not a check box or radio button

    const QString none;
    const struct {
        const char* name;
        const char* kind;
        QString caption;
        // The two tool buttons have 0 rather than -1: they too have a `checked` property, which
        // must be false.
        int checked;
    } rows[] = {
        {"ToolBar1", "QToolBar", none, -1},
        {"ToolButton2", "QWidget", none, -1},
        {"btnBuildTree", "QToolButton", QStringLiteral("&Build (F1)"), 0},
        {"ToolButton1", "QWidget", none, -1},
        {"btnSimplify", "QToolButton", QStringLiteral("&Clear (F2)"), 0},
        {"ToolButton3", "QWidget", none, -1},
        {"chkAutoBuild", "QCheckBox", QStringLiteral("Auto build"), 1},
        {"Panel1", "QWidget", none, -1},
        {"Label1", "QLabel", QStringLiteral("&Data items:"), -1},
        {"lstExpressions", "QComboBox", none, -1},
        {"pnlSymbols", "QWidget", none, -1},
        {"pgeMain", "QTabWidget", none, -1},
        {"shtGraphic", "QWidget", none, -1},
        {"sboxTree", "QWidget", none, -1},
        {"pboxTree", "QWidget", none, -1},
        {"TabSheet1", "QWidget", none, -1},
        {"mmoDisclaimer", "QTextEdit", none, -1},
        {"barStatus", "QStatusBar", none, -1},
        {"mmoMessages", "QPlainTextEdit", none, -1},
        {"Splitter1", "QWidget", none, -1},
        {"radBST", "QRadioButton", QStringLiteral("BST"), 1},
        {"radAVL", "QRadioButton", QStringLiteral("AVL Tree"), 0},
        {"pnlRotate", "QWidget", none, -1},
        {"chkRotate", "QCheckBox", QStringLiteral("Rotate"), 0},
        {"radLeft", "QRadioButton", QStringLiteral("Left"), 1},
        {"radRight", "QRadioButton", QStringLiteral("Right"), 0},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.kind) << row.caption
                                << row.checked;
}

void WindowTest::controlsAsStartUpLeavesThem()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(int, checked);

    openWindow(window);
    if (QTest::currentTestFailed())
        return;
    QWidget* control = window->findChild<QWidget*>(name);
    QVERIFY2(control != nullptr, qPrintable(name));
    // inherits() accepts subclasses, so a row with QWidget asks for no particular class, only that
    // the control exists.
    QVERIFY2(control->inherits(kind.toLatin1().constData()), control->metaObject()->className());
    // Properties are read by name, so one line serves labels, tool buttons, check boxes and radio
    // buttons alike.
    if (!caption.isNull())
        QCOMPARE(control->property("text").toString(), caption);
    if (checked >= 0)
        QCOMPARE(control->property("checked").toBool(), checked == 1);
}

void WindowTest::firstActivationDrawsTheFirstSample()
{
    openWindow(window);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(window->windowTitle(), QStringLiteral("Dendrix Tree Demo"));
    QCOMPARE(window->StatusText(0), QStringLiteral(" Height: 6"));
    QCOMPARE(window->StatusText(1), QStringLiteral(" Size: 14"));
    QCOMPARE(window->StatusText(2), kVersion);
    QCOMPARE(treeShape(*window), QString::fromLatin1(kFirstSampleShape));
    checkWindowAgreesWithTree();
    QVERIFY(window->mmoMessages->toPlainText().isEmpty());

    // The pages: the disclaimer's tab is hidden and the drawing page shown.
    QVERIFY(!window->pgeMain->isTabVisible(1));
    // A hidden tab keeps its index, so page 1 can still be asked for.
    QCOMPARE(window->pgeMain->widget(1), window->TabSheet1);
    QCOMPARE(window->pgeMain->currentWidget(), window->shtGraphic);
    QCOMPARE(window->pgeMain->tabText(0), QStringLiteral("Dendrix Tree"));
    // isHidden() tells that the widget itself was hidden; isVisible() would also be false because
    // of a parent that is not shown.
    QVERIFY(window->mmoMessages->isHidden());
    QVERIFY(window->Splitter1->isHidden());
    QVERIFY(!window->mmoDisclaimer->toPlainText().isEmpty());

    // The data items box: typed text stays out of the list and is never completed from it.
    QComboBox* box = window->lstExpressions;
    QVERIFY(box->isEditable());
    QVERIFY(box->completer() == nullptr);
    QCOMPARE(box->insertPolicy(), QComboBox::NoInsert);
    QCOMPARE(box->maxVisibleItems(), 20);
    QCOMPARE(window->Label1->buddy(), static_cast<QWidget*>(box));
    QCOMPARE(box->pos(), QPoint(64, 6));
    QCOMPARE(window->Label1->pos(), QPoint(5, 12));
    QVERIFY(box->hasFocus() || (box->lineEdit() != nullptr && box->lineEdit()->hasFocus()));

    // The surface fills the frame's client area, so the drawing never scrolls.
    QCOMPARE(window->pboxTree->geometry(), window->sboxTree->contentsRect());

    QCOMPARE(window->barStatus->findChild<QLabel*>(QStringLiteral("barStatusPanel0"))->width(), 60);
    QCOMPARE(window->barStatus->findChild<QLabel*>(QStringLiteral("barStatusPanel1"))->width(), 70);
    QVERIFY(window->barStatus->findChild<QLabel*>(QStringLiteral("barStatusPanel2"))->alignment() & Qt::AlignRight);
}

void WindowTest::buildMakesTheTreeOfTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QStringList>("messages");

    const QString alphabet = QString::fromLatin1(kSamples[1]);
    const QString sixth = QString::fromLatin1(kSamples[5]);
    const QStringList duplicate{QStringLiteral("insert_item: Duplicate value")};
    // Height counts the steps from the root to the deepest node: a single node has 0, a chain of
    // 26 has 25, and the empty tree has -1.
    QTest::newRow("empty text: empty tree") << QString() << -1 << 0 << QStringLiteral(".") << QStringList{};
    QTest::newRow("alphabet: right chain") << alphabet << 25 << 26 << rightChain(alphabet) << QStringList{};
    QTest::newRow("sixth sample: 62 in a chain, mostly off the surface")
        << sixth << 61 << 62 << rightChain(sixth) << QStringList{};
    QTest::newRow("third repeats first") << QStringLiteral("ABA") << 1 << 2 << QStringLiteral("A(., B)") << duplicate;
    // Had Build skipped the duplicate and gone on, Z and Y would be in the tree.
    QTest::newRow("nothing after the repeat") << QStringLiteral("ABAZY") << 1 << 2 << QStringLiteral("A(., B)")
                                              << duplicate;
    QTest::newRow("first sample") << QString::fromLatin1(kSamples[0]) << 6 << 14
                                  << QString::fromLatin1(kFirstSampleShape) << QStringList{};
    // Each letter is smaller than those before it and becomes a left child, the opposite of what
    // rightChain describes.
    QTest::newRow("descending: left chain") << QStringLiteral("EDCBA") << 4 << 5
                                            << QStringLiteral("E(D(C(B(A, .), .), .), .)") << QStringList{};
}

void WindowTest::buildMakesTheTreeOfTheText()
{
    QFETCH(QString, text);
    QFETCH(int, height);
    QFETCH(int, size);
    QFETCH(QString, shape);
    QFETCH(QStringList, messages);

    openWindow(window);
    if (QTest::currentTestFailed())
        return;
    window->lstExpressions->setEditText(text);
    QCOMPARE(treeShape(*window), QString::fromLatin1(kFirstSampleShape)); // setting the text builds nothing
    window->btnBuildTree->click();

    // click() returns only after the tree is built and drawn, so the results are checked without
    // waiting for events.
    QVERIFY(!window->IsDrawing());
    QCOMPARE(window->CurrentTree()->height(), height);
    QCOMPARE(window->CurrentTree()->size(), size);
    QCOMPARE(treeShape(*window), shape);
    QCOMPARE(messageLines(*window), messages);
    checkWindowAgreesWithTree();
    // However far the tree reaches, the surface keeps the frame's size and cuts the rest off.
    QCOMPARE(window->pboxTree->geometry(), window->sboxTree->contentsRect());
}

void WindowTest::secondBuildReplacesTheTree()
{
    openWindow(window);
    if (QTest::currentTestFailed())
        return;
    window->lstExpressions->setEditText(QStringLiteral("MAZE"));
    window->btnBuildTree->click();
    // Z goes to the right of M. E is smaller than M but larger than A, so it hangs to the right of
    // A.
    QCOMPARE(treeShape(*window), QStringLiteral("M(A(., E), Z)"));
    checkWindowAgreesWithTree();

    // The first tree is gone (AddressSanitizer would see its nodes leak or be read); the mirror
    // refers to the nodes of the live one.
    window->lstExpressions->setEditText(QStringLiteral("KB"));
    window->btnBuildTree->click();
    QCOMPARE(treeShape(*window), QStringLiteral("K(B, .)"));
    checkWindowAgreesWithTree();
    QVERIFY(window->mmoMessages->toPlainText().isEmpty());
}

void WindowTest::repaintDrawsTheSamePicture()
{
    openWindow(window);
    if (QTest::currentTestFailed())
        return;
    window->lstExpressions->setEditText(QStringLiteral("MAZE"));
    window->btnBuildTree->click();
    // copy() gives the test pixels of its own, so later drawings can't change what they are
    // compared with.
    const QImage drawn = window->pboxTree->Image().copy();

    // What the screen gets is the picture drawn.
    window->pboxTree->update();
    QTest::qWait(20);
    // Images of different formats are not equal even when they look the same, so the grab is
    // converted first.
    QCOMPARE(window->pboxTree->grab().toImage().convertToFormat(drawn.format()), drawn);

    // The paint handler draws it all again and rewrites the height and size.
    window->SetStatusText(0, "stale");
    window->SetStatusText(1, "stale");
    window->pboxTreePaint();
    QCOMPARE(window->pboxTree->Image(), drawn);
    QCOMPARE(window->StatusText(0), QStringLiteral(" Height: 2"));
    QCOMPARE(window->StatusText(1), QStringLiteral(" Size: 4"));
    QCOMPARE(window->StatusText(2), kVersion);

    // A paint of a resized surface cannot be served from the old image: it is drawn anew.
    const QSize before = window->pboxTree->size();
    window->resize(window->width() + 120, window->height() + 90);
    // A resize may reach the surface only after events have run, so the new size and the end of
    // the redrawing are both waited for.
    QTRY_VERIFY(window->pboxTree->size() != before);
    QTRY_VERIFY(!window->IsDrawing() && window->pboxTree->Image().size() == window->pboxTree->size());
    // Positions depend on column and depth alone, so a larger surface only adds room at the right
    // and below. The old picture must reappear in the top left corner.
    QCOMPARE(window->pboxTree->Image().copy(drawn.rect()), drawn);
    QCOMPARE(window->pboxTree->grab().toImage().convertToFormat(drawn.format()), window->pboxTree->Image());
    checkWindowAgreesWithTree();
}

void WindowTest::discsStandAtTheirCentres_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QPoint>>("expected");

    // x is 20 + 30 * the in-order column, y is 40 + 40 * the depth. A, B and C have columns 0, 1
    // and 2, so the root B stands at (50, 40) and its children at (20, 80) and (80, 80).
    QTest::newRow("BAC") << QStringLiteral("BAC") << QList<QPoint>{{50, 40}, {20, 80}, {80, 80}};
    // In-order C D E G H I L N O P S T U Y at depths 1 0 3 2 3 1 4 3 4 2 3 4 5 6.
    const int depths[] = {1, 0, 3, 2, 3, 1, 4, 3, 4, 2, 3, 4, 5, 6};
    QList<QPoint> first;
    // The last column, Y at depth 6, gives 13 * 30 + 20 = 410 and 6 * 40 + 40 = 280.
    for (int column = 0; column < 14; ++column)
        first.emplace_back(column * 30 + 20, depths[column] * 40 + 40);
    QTest::newRow("first sample") << QString::fromLatin1(kSamples[0]) << first;
}

void WindowTest::discsStandAtTheirCentres()
{
    QFETCH(QString, text);
    QFETCH(QList<QPoint>, expected);
    const std::vector<QPoint> centres(expected.begin(), expected.end());

    openWindow(window);
    if (QTest::currentTestFailed())
        return;
    window->lstExpressions->setEditText(text);
    window->btnBuildTree->click();
    const QImage image = window->pboxTree->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // With the grab equal to the stored image, the probes below speak for both.
    QCOMPARE(image, window->pboxTree->Image().convertToFormat(QImage::Format_RGB32));
    const int lowest = std::max_element(centres.begin(), centres.end(), [](QPoint a, QPoint b) {
                           return a.y() < b.y();
                       })->y();
    // The label below a node is looked for down to 29 pixels under its centre. In the first sample
    // the lowest centre is at 280, so the image must be higher than 310.
    QVERIFY2(image.height() > lowest + 30, "the surface is too small to show every node with its labels");

    const QColor white(255, 255, 255), blue(0, 0, 255), red(255, 0, 0);
    for (const QPoint& c : centres) {
        const QString at = QStringLiteral(" at (%1, %2)").arg(c.x()).arg(c.y());
        QVERIFY2(isBlack(image.pixel(c.x() - 8, c.y())), qPrintable(QStringLiteral("disc") + at));
        QVERIFY2(countNear(image, QRect(c.x() - 5, c.y() - 7, 11, 15), white) > 0,
                 qPrintable(QStringLiteral("letter") + at));
        // Covers the rows from 30 to 14 pixels above the centre. The count above is blue and the
        // balance below red; the last two checks of the loop look for the wrong colour in each
        // place, which catches labels that were swapped.
        QVERIFY2(countNear(image, QRect(c.x() - 8, c.y() - 30, 17, 17), blue) > 0,
                 qPrintable(QStringLiteral("count above") + at));
        QVERIFY2(countNear(image, QRect(c.x() - 8, c.y() + 13, 17, 17), red) > 0,
                 qPrintable(QStringLiteral("balance below") + at));
        QVERIFY2(countNear(image, QRect(c.x() - 8, c.y() - 30, 17, 17), red) == 0,
                 qPrintable(QStringLiteral("red above") + at));
        QVERIFY2(countNear(image, QRect(c.x() - 8, c.y() + 13, 17, 17), blue) == 0,
                 qPrintable(QStringLiteral("blue below") + at));
    }
    // One disc for each node and none elsewhere; right of the rightmost column nothing is drawn.
    const QString discs = discMismatch(findDiscs(image), centres);
    QVERIFY2(discs.isEmpty(), qPrintable(discs));
    // With three nodes the last column is at 80, and everything from 110 on must have exactly the
    // background colour.
    const int rightmost = int(centres.size() - 1) * 30 + 20;
    const QRect beyond(rightmost + 30, 0, image.width() - rightmost - 30, image.height());
    QCOMPARE(countNear(image, beyond, buttonFace(), 0), beyond.width() * beyond.height());
}

void WindowTest::buildFromInsideADrawingWaitsForIt()
{
    openWindow(window);
    if (QTest::currentTestFailed())
        return;
    TfrmDendrix* w = window.get();
    const QSize surfaceBefore = w->pboxTree->size();

    // The hook only records; the checks are made after the outer click has returned and its
    // drawing is over.
    struct Seen {
        int calls = 0;
        bool drawing = false;
        bool treeKept = false;
        bool mirrorKept = false;
        QString shape;
    } seen;
    // The hook runs for each node drawn. It acts on the third of MAZE's four nodes, in the middle
    // of the drawing; later calls, also those from drawings it led to itself, find the count past
    // 3 and return at once.
    w->SetDrawingHook([&] {
        if (++seen.calls != 3)
            return;
        const BSTree<char>* tree = w->CurrentTree();
        const TVisualBSTNode* mirror = w->Mirror()->get_root();
        // These lines ask for a new tree, a new surface size and two repaints, and processEvents
        // lets what is queued arrive at once. None of it may replace the tree being drawn, whose
        // nodes are still needed.
        w->lstExpressions->setEditText(QStringLiteral("KAZ"));
        w->btnBuildTree->click();
        w->resize(w->width() + 150, w->height() + 100);
        w->pboxTree->update();
        w->pboxTreePaint();
        QCoreApplication::processEvents();
        seen.drawing = w->IsDrawing();
        seen.treeKept = w->CurrentTree() == tree;
        seen.mirrorKept = w->Mirror()->get_root() == mirror;
        seen.shape = treeShape(*w);
    });
    w->lstExpressions->setEditText(QStringLiteral("MAZE"));
    w->btnBuildTree->click();
    w->SetDrawingHook(nullptr);

    // Four nodes of MAZE and three of KAZ. More are allowed, since the resize can lead to further
    // drawings.
    QVERIFY(seen.calls >= 4 + 3);
    QVERIFY(seen.drawing);
    QVERIFY(seen.treeKept);
    QVERIFY(seen.mirrorKept);
    QCOMPARE(seen.shape, QStringLiteral("M(A(., E), Z)"));

    // The deferred Build ran once the drawing was over, and the resize got its picture.
    QCOMPARE(treeShape(*w), QStringLiteral("K(A, Z)"));
    QTRY_VERIFY(w->pboxTree->size() != surfaceBefore);
    QTRY_VERIFY(!w->IsDrawing() && w->pboxTree->Image().size() == w->pboxTree->size());
    QTest::qWait(20);
    QCOMPARE(w->pboxTree->geometry(), w->sboxTree->contentsRect());
    // K(A, Z) has the same shape as the tree of BAC, so its discs stand at the same three points.
    const QString discs = discMismatch(findDiscs(w->pboxTree->Image()), {{50, 40}, {20, 80}, {80, 80}});
    QVERIFY2(discs.isEmpty(), qPrintable(discs));
    checkWindowAgreesWithTree();
    QVERIFY(w->mmoMessages->toPlainText().isEmpty());
}

void WindowTest::deferredCommandsRunInArrivalOrder()
{
    openWindow(window);
    if (QTest::currentTestFailed())
        return;
    TfrmDendrix* w = window.get();

    int calls = 0;
    bool deferred = true;
    QStringList log;
    // Six commands are queued at the second node: set Q, Build, log and set SR, Build, log, Build.
    // Run in that order they log Q and then S(R, .), and the last Build finds SR in the box again.
    w->SetDrawingHook([&] {
        if (++calls != 2)
            return;
        const BSTree<char>* tree = w->CurrentTree();
        // Build reads the box when it runs, so the texts set between the Builds tell their order.
        w->Dispatch([&] { w->lstExpressions->setEditText(QStringLiteral("Q")); });
        w->btnBuildTree->click();
        w->Dispatch([&] {
            log << treeShape(*w);
            w->lstExpressions->setEditText(QStringLiteral("SR"));
        });
        w->btnBuildTree->click();
        w->Dispatch([&] { log << treeShape(*w); });
        // Written at once, not queued. The queued command that sets Q overwrites it before a Build
        // reads the box; a tree of XYZ would mean that a Build ran too soon or out of turn.
        w->lstExpressions->setEditText(QStringLiteral("XYZ"));
        w->btnBuildTree->click();
        // Still inside the drawing: the same tree object and an empty log show that nothing queued
        // has run.
        deferred = deferred && w->IsDrawing() && w->CurrentTree() == tree && log.isEmpty();
    });
    w->btnBuildTree->click();
    w->SetDrawingHook(nullptr);

    QVERIFY(deferred);
    QCOMPARE(log, (QStringList{QStringLiteral("Q"), QStringLiteral("S(R, .)")}));
    // The last Build came last and read what the last command left in the box.
    QCOMPARE(treeShape(*w), QStringLiteral("S(R, .)"));
    checkWindowAgreesWithTree();
}

void WindowTest::eachErrorIsOneLine()
{
    openWindow(window);
    if (QTest::currentTestFailed())
        return;
    const QStringList texts{QStringLiteral("first trouble"), QStringLiteral("make_node: Out of memory"),
                            QStringLiteral("Unknown exception")};
    QStringList expected;
    for (const QString& text : texts) {
        window->ReportError(text.toStdString());
        expected << text;
        // The whole list is compared after each call, so a text split over two lines or a lost
        // earlier line is seen at once.
        QCOMPARE(messageLines(*window), expected);
    }
    // Every failed Build adds its own line, and the lines stay in order.
    window->lstExpressions->setEditText(QStringLiteral("XYX"));
    // Build is repeated on the same text: old messages must not be cleared, nor equal ones merged.
    window->btnBuildTree->click();
    window->btnBuildTree->click();
    expected << QStringLiteral("insert_item: Duplicate value") << QStringLiteral("insert_item: Duplicate value");
    QCOMPARE(messageLines(*window), expected);
    QCOMPARE(treeShape(*window), QStringLiteral("X(., Y)"));
    checkWindowAgreesWithTree();
    // The box gathers the lines without being shown.
    QVERIFY(window->mmoMessages->isHidden());
}

// The box, left to itself, selects the entry that matches its text when the focus leaves it, and
// reports that as a choice: two more Builds, although the user chose nothing.
void WindowTest::leavingTheBoxChoosesNoEntry()
{
    openWindow(window);
    int builds = 0;
    // Connected after the opening, so the Build at start-up is not counted.
    connect(window->btnBuildTree, &QToolButton::clicked, this, [&builds] { ++builds; });
    window->lstExpressions->setFocus();
    // This text equals the second entry while the first is still the current one, which is the
    // case where the box would make a choice of its own.
    window->lstExpressions->setEditText(QString::fromLatin1(kSamples[1]));
    window->chkAutoBuild->setFocus();
    QTest::qWait(20);
    QCOMPARE(builds, 0);
    // The counter sees only clicks of the Build button. The height covers a Build by another path:
    // the alphabet would give 25.
    QCOMPARE(window->StatusText(0), QStringLiteral(" Height: 6"));
}

// Destroying the window closes its widgets after the window's own objects are gone; the box's
// focus-out then must not start a Build on a freed tree (a double delete before).
void WindowTest::deletingAShownWindowRunsNoCommand()
{
    openWindow(window);
    window->lstExpressions->setFocus();
    window->lstExpressions->setEditText(QString::fromLatin1(kSamples[1]));
    // The window is destroyed while the box has been given the focus and holds a text that matches
    // an entry. The test compares nothing: it passes when this and the events delivered afterwards
    // run through.
    window.reset();
    QCoreApplication::processEvents();
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
