// A storm of random user actions on the real window: typing, deleting and pasting in the data
// items box, list choices, Enter, F1 to F3 with and without Shift, the kind buttons, the check
// boxes, the direction buttons and the letters, many of them fired from inside a running
// drawing. After every action, once the events have run, the tree must keep its promises and
// the picture and status bar must agree with it, and Qt must not have complained.
//
// Seeds are printed; DENDRIX_STORM_SEED=<n> runs that one seed alone, DENDRIX_STORM_RUNS and
// DENDRIX_STORM_ACTIONS change how many runs and how many actions each, and DENDRIX_STORM_FIRST
// skips the first runs of the list (the test command splits the 20 runs into parts that can
// run side by side).
#include <cstdio>
#include <deque>
#include <memory>
#include <random>
#include <string>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>

#include "TreeChecker.h"
#include "TreeKind.h"
#include "WindowFixture.h"
#include "WindowProbes.h"

using namespace windowtest;

namespace {

int envNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// What a user types or pastes here: ASCII, accented letters of the code page, and characters it
// has no byte for (they arrive as '?'). Few enough that a typed text soon repeats one, so that
// trees stay small: every node drawn costs a round of the event loop and a repaint.
const QString kTypable = QStringLiteral("ABCDEFGHMXYZabcxyz01 .-\u00e9\u00df\u20ac\u65e5");

// Key by key, as a keyboard sends them; characters without a key of their own come as text.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class Storm {
public:
    Storm(TfrmDendrix& window, unsigned seed) : window(window), random(seed)
    {
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            letters.push_back(letterButton(window, letter));
        // Which kind of promise the tree keeps: plain rotations leave an AVL tree's balance
        // factors stale until the next Build.
        const auto built = [this] { builtInStep = true; };
        QObject::connect(window.btnBuildTree, &QToolButton::clicked, &window, built);
        QObject::connect(window.radBST, &QRadioButton::toggled, &window, [built](bool on) {
            if (on)
                built();
        });
        QObject::connect(window.radAVL, &QRadioButton::toggled, &window, [built](bool on) {
            if (on)
                built();
        });
        for (QToolButton* button : letters)
            QObject::connect(button, &QToolButton::clicked, &window, [this] {
                if (this->window.chkRotate->isChecked())
                    rotatedInStep = true;
            });
        window.SetDrawingHook([this] { fromDrawing(); });
    }

    ~Storm() { window.SetDrawingHook({}); }

    // One action at the top level, then the events it caused, then the checks.
    bool step(int index)
    {
        builtInStep = false;
        rotatedInStep = false;
        hookBudget = 3;
        const QString done = act(false);
        remember(QStringLiteral("%1: %2").arg(index).arg(done));
        settle();
        // A rotation in this step, or one before it that no Build of this step replaced.
        if (rotatedInStep)
            stale = true;
        else if (builtInStep)
            stale = false;
        return verify(index);
    }

    int actionsFromDrawing() const { return hookActions; }
    long nodes() const { return nodesDrawn; }
    QString failure;

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    bool chance(int percent) { return pick(100) < percent; }

    QWidget* focused()
    {
        QWidget* widget = QApplication::focusWidget();
        return widget != nullptr ? widget : &window;
    }

    QString randomText(int length)
    {
        QString text;
        for (int i = 0; i < length; ++i)
            text.append(kTypable.at(pick(int(kTypable.size()))));
        return text;
    }

    // Printable ASCII characters, each at most once, shuffled: a larger tree with no duplicate.
    // Kept to a few dozen, since every node drawn costs a round of the event loop.
    QString distinctText()
    {
        std::string items;
        for (char c = ' '; c <= '~'; ++c)
            items.push_back(c);
        std::shuffle(items.begin(), items.end(), random);
        items.resize(std::size_t(5 + pick(20)));
        return QString::fromLatin1(items.data(), qsizetype(items.size()));
    }

    // Performs one random action and says which, so a failing run can be read back.
    QString act(bool insideDrawing)
    {
        QLineEdit* edit = window.lstExpressions->lineEdit();
        const Qt::KeyboardModifiers shift = chance(30) ? Qt::ShiftModifier : Qt::NoModifier;
        const QString shiftName = shift == Qt::ShiftModifier ? QStringLiteral("Shift+") : QString();
        // The rotation switch stays at the top level, so that every letter click is known to
        // have rotated or not; the direction buttons and everything else come from anywhere.
        int kind = pick(100);
        if (insideDrawing && kind >= 90 && kind < 94)
            kind = 0;
        if (kind < 22) {
            QToolButton* letter = letters[std::size_t(pick(26))];
            if (!insideDrawing && chance(50))
                QTest::mouseClick(letter, Qt::LeftButton);
            else
                letter->click();
            return QStringLiteral("letter ") + letter->text();
        }
        if (kind < 38) {
            const QString typed = randomText(1 + pick(3));
            typeText(edit, typed);
            return QStringLiteral("type \"%1\"").arg(typed);
        }
        if (kind < 46) {
            const bool back = chance(60);
            QTest::keyClick(edit, back ? Qt::Key_Backspace : Qt::Key_Delete);
            return back ? QStringLiteral("Backspace") : QStringLiteral("Delete");
        }
        if (kind < 50) {
            const Qt::Key keys[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right};
            const Qt::Key key = keys[pick(4)];
            QTest::keyClick(edit, key, shift);
            return shiftName + QKeySequence(key).toString();
        }
        if (kind < 54) {
            const QString text = chance(30) ? distinctText() : randomText(10 + pick(3000));
            const bool replace = chance(50);
            if (replace)
                edit->selectAll();
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            return QStringLiteral("paste %1 characters%2").arg(text.size()).arg(replace ? " over all" : "");
        }
        if (kind < 59) {
            const bool down = chance(60);
            QTest::keyClick(window.lstExpressions, down ? Qt::Key_Down : Qt::Key_Up);
            return down ? QStringLiteral("list Down") : QStringLiteral("list Up");
        }
        if (kind < 64) {
            QTest::keyClick(edit, Qt::Key_Return);
            return QStringLiteral("Enter");
        }
        if (kind < 69) {
            QTest::keyClick(focused(), Qt::Key_F1, shift);
            return shiftName + QStringLiteral("F1");
        }
        if (kind < 75) {
            QTest::keyClick(focused(), Qt::Key_F2, shift);
            return shiftName + QStringLiteral("F2");
        }
        if (kind < 78) {
            QTest::keyClick(focused(), Qt::Key_F3, shift);
            return shiftName + QStringLiteral("F3");
        }
        if (kind < 82) {
            window.radBST->click();
            return QStringLiteral("BST");
        }
        if (kind < 86) {
            window.radAVL->click();
            return QStringLiteral("AVL Tree");
        }
        if (kind < 90) {
            window.chkAutoBuild->click();
            return QStringLiteral("Auto build");
        }
        if (kind < 94) {
            window.chkRotate->click();
            return QStringLiteral("Rotate");
        }
        if (kind < 97) {
            window.radLeft->click();
            return QStringLiteral("Left");
        }
        window.radRight->click();
        return QStringLiteral("Right");
    }

    void fromDrawing()
    {
        ++nodesDrawn;
        if (hookBudget <= 0 || !chance(10))
            return;
        --hookBudget;
        ++hookActions;
        remember(QStringLiteral("   in drawing: ") + act(true));
    }

    void settle()
    {
        for (int round = 0; round < 50; ++round) {
            QCoreApplication::processEvents();
            if (round >= 3 && !window.IsDrawing())
                break;
        }
    }

    bool verify(int index)
    {
        const auto fail = [&](const QString& why) {
            failure = QStringLiteral("after action %1: %2\nlast actions:\n%3").arg(index).arg(why, recent.join('\n'));
            return false;
        };
        if (window.IsDrawing())
            return fail(QStringLiteral("a drawing is still running"));
        const BSTree<char>* tree = window.CurrentTree();
        if (tree != nullptr) {
            const auto report = treecheck::check(*tree, treecheck::balances_for(treecheck::kind_of(*tree), stale));
            if (!report.ok())
                return fail(QString::fromStdString(report.text() + treecheck::shape(tree->get_root())));
        }
        const QString mismatch = mirrorMismatch(window);
        if (!mismatch.isEmpty())
            return fail(mismatch);
        const QString height = QStringLiteral(" Height: %1").arg(tree ? tree->height() : -1);
        const QString size = QStringLiteral(" Size: %1").arg(tree ? tree->size() : 0);
        if (window.StatusText(0) != height || window.StatusText(1) != size)
            return fail(QStringLiteral("status shows \"%1\" \"%2\", the tree has \"%3\" \"%4\"")
                            .arg(window.StatusText(0), window.StatusText(1), height, size));
        return true;
    }

    void remember(const QString& action)
    {
        recent.push_back(action);
        while (recent.size() > 12)
            recent.pop_front();
    }

    TfrmDendrix& window;
    std::mt19937 random;
    std::vector<QToolButton*> letters;
    QStringList recent;
    bool builtInStep = false;
    bool rotatedInStep = false;
    bool stale = false;
    int hookBudget = 0;
    int hookActions = 0;
    long nodesDrawn = 0;
};

} // namespace

class EventStormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    void storm_data();
    void storm();

private:
    long actions = 0;
    long fromDrawing = 0;
};

void EventStormTest::init()
{
    // The offscreen platform cannot pass size hints on to a window manager and says so.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints).*")));
}

void EventStormTest::cleanupTestCase()
{
    std::printf("storm: %ld actions, %ld more from inside drawings\n", actions, fromDrawing);
}

void EventStormTest::storm_data()
{
    QTest::addColumn<unsigned>("seed");
    const int only = envNumber("DENDRIX_STORM_SEED", -1);
    if (only >= 0) {
        QTest::addRow("seed %d", only) << unsigned(only);
        return;
    }
    const int first = envNumber("DENDRIX_STORM_FIRST", 0);
    const int runs = envNumber("DENDRIX_STORM_RUNS", 20);
    for (int run = first; run < first + runs; ++run) {
        const unsigned seed = 20131026u + unsigned(run) * 7919u;
        QTest::addRow("seed %u", seed) << seed;
    }
}

void EventStormTest::storm()
{
    QFETCH(unsigned, seed);
    const int count = envNumber("DENDRIX_STORM_ACTIONS", 1000);
    std::unique_ptr<TfrmDendrix> window;
    openWindow(window);
    QVERIFY(window);
    std::printf("storm seed %u: %d actions\n", seed, count);
    int fired = 0;
    {
        Storm storm(*window, seed);
        for (int i = 0; i < count; ++i)
            QVERIFY2(storm.step(i), qPrintable(QStringLiteral("seed %1, ").arg(seed) + storm.failure));
        fired = storm.actionsFromDrawing();
        std::printf("storm seed %u: %ld nodes drawn\n", seed, storm.nodes());
    }
    actions += count;
    fromDrawing += fired;
    std::printf("storm seed %u: %d more from inside drawings\n", seed, fired);
}

QTEST_MAIN(EventStormTest)
#include "event_storm_test.moc"
