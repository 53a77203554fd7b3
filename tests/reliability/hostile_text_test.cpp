// Whatever a student pastes into the data items box: characters the code page has no byte for,
// control characters, very long text, every byte value, nothing but spaces, nothing at all.
// Each must build without a crash or a hang, report its duplicates, leave the picture and the
// status bar agreeing with the tree, and leave the box holding exactly what was pasted.
#include <set>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>

#include "AnsiText.h"
#include "TreeChecker.h"
#include "WindowFixture.h"

using namespace windowtest;

namespace {

QString everyByte()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    return FromAnsi(bytes);
}

QString repeatedTo(const QString& unit, qsizetype length)
{
    QString text;
    while (text.size() < length)
        text += unit;
    text.truncate(length);
    return text;
}

} // namespace

class HostileTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pastedTextBuilds_data();
    void pastedTextBuilds();

private:
    std::unique_ptr<TfrmDendrix> window;
};

void HostileTextTest::initTestCase()
{
    openWindow(window);
    QVERIFY(window);
}

void HostileTextTest::cleanupTestCase() { window.reset(); }

void HostileTextTest::pastedTextBuilds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("avl");
    // The items the Build should insert: the text as code page bytes, up to its first repeat.
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<bool>("duplicate");

    struct Row {
        const char* name;
        QString text;
        QByteArray items;
        bool duplicate;
    };
    const QString bytes = everyByte();
    QByteArray allBytes(256, '\0');
    for (int b = 0; b < 256; ++b)
        allBytes[b] = char(b);
    const Row rows[] = {
        {"empty", QString(), QByteArray(), false},
        {"one space", QStringLiteral(" "), QByteArray(" "), false},
        {"only spaces", QStringLiteral("        "), QByteArray(" "), true},
        {"CJK", QStringLiteral("\u6728\u68ee"), QByteArray("?"), true},
        {"one emoji", QStringLiteral("\U0001F333"), QByteArray("?"), false},
        {"emoji then letters", QStringLiteral("\U0001F333AB\U0001F332"), QByteArray("?AB"), true},
        {"combining marks", QStringLiteral("e\u0301a\u0308"), QByteArray("e?a"), true},
        {"lone surrogate", QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B"), QByteArray("A?B"), false},
        {"direction marks", QStringLiteral("\u202EAB\u200F"), QByteArray("?AB"), true},
        {"control characters", QStringLiteral("\x01\x07\x08\t\x0b\x0c\x1b\x7f"),
         QByteArray("\x01\x07\x08\t\x0b\x0c\x1b\x7f"), false},
        {"line breaks", QStringLiteral("A\nB\rC"), QByteArray("A\nB\rC"), false},
        {"code page letters", QStringLiteral("\u00e9\u20ac\u0153\u00ff"), QByteArray("\xe9\x80\x9c\xff"), false},
        {"every byte value", bytes, allBytes, false},
        {"100,000 characters", repeatedTo(bytes, 100000), allBytes, true},
        {"100,000 characters outside the code page", repeatedTo(QStringLiteral("\u6728"), 100000), QByteArray("?"),
         true},
    };
    for (const Row& row : rows)
        for (const bool avl : {false, true})
            QTest::addRow("%s, %s", row.name, avl ? "AVL tree" : "plain tree") << row.text << avl << row.items
                                                                              << row.duplicate;
}

void HostileTextTest::pastedTextBuilds()
{
    QFETCH(QString, text);
    QFETCH(bool, avl);
    QFETCH(QByteArray, items);
    QFETCH(bool, duplicate);

    (avl ? window->radAVL : window->radBST)->setChecked(true);
    window->chkAutoBuild->setChecked(true);
    window->btnSimplifyClick();
    QTRY_VERIFY(!window->IsDrawing());

    // Pasted over whatever the box held: one edit, so "Auto build" builds once.
    QLineEdit* edit = window->lstExpressions->lineEdit();
    edit->selectAll();
    edit->insert(text);
    QTRY_VERIFY(!window->IsDrawing());
    QCoreApplication::processEvents();
    QVERIFY(!window->IsDrawing());

    // The box keeps the paste as the user made it, also after the Build.
    const QString kept = window->lstExpressions->currentText();
    QVERIFY2(kept == text, qPrintable(QStringLiteral("the box holds %1 of the %2 characters pasted")
                                          .arg(kept.size())
                                          .arg(text.size())));

    const BSTree<char>* tree = window->CurrentTree();
    const QStringList messages = messageLines(*window);
    if (text.isEmpty() && tree == nullptr) {
        // Pasting nothing over a cleared box is no edit at all.
        QCOMPARE(window->StatusText(0), QStringLiteral(" Height: -1"));
        QCOMPARE(window->StatusText(1), QStringLiteral(" Size: 0"));
        QVERIFY(messages.isEmpty());
        return;
    }
    QVERIFY(tree != nullptr);
    const auto report = treecheck::check(*tree, avl ? treecheck::Balances::True : treecheck::Balances::AllZero);
    QVERIFY2(report.ok(), report.text().c_str());
    const std::set<char> expected(items.begin(), items.end());
    QCOMPARE(std::set<char>(report.in_order.begin(), report.in_order.end()), expected);
    QCOMPARE(qsizetype(report.in_order.size()), items.size());
    const QString duplicateLine = avl ? QStringLiteral("insert_item2: Duplicate value")
                                      : QStringLiteral("insert_item: Duplicate value");
    QCOMPARE(messages, duplicate ? QStringList{duplicateLine} : QStringList{});

    const QString mismatch = mirrorMismatch(*window);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(window->StatusText(0), QStringLiteral(" Height: %1").arg(tree->height()));
    QCOMPARE(window->StatusText(1), QStringLiteral(" Size: %1").arg(items.size()));
}

QTEST_MAIN(HostileTextTest)
#include "hostile_text_test.moc"
