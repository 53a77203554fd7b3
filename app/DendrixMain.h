// The program's one window: the data items box, the tool bar's commands, the drawing of the
// current tree and the status bar. It owns the current tree and its drawable mirror.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <QMainWindow>

#include "BSTree.h"
#include "DendrixCore.h"
#include "Visualbstree.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QToolButton;
class QWidget;
class TActiveForm;
class TPaintBox;
class TWindowFace;

class TfrmDendrix : public QMainWindow {
public:
    explicit TfrmDendrix(QWidget* parent = nullptr);
    ~TfrmDendrix() override;

    // The controls, each a child widget whose objectName is its member's name.
    QToolBar* ToolBar1;
    QFrame* ToolButton2;
    QToolButton* btnBuildTree;
    QFrame* ToolButton1;
    QToolButton* btnSimplify;
    QFrame* ToolButton3;
    QCheckBox* chkAutoBuild;
    QWidget* Panel1;
    QLabel* Label1;
    QComboBox* lstExpressions;
    QFrame* pnlSymbols;
    QTabWidget* pgeMain;
    QWidget* shtGraphic;
    QFrame* sboxTree;
    TPaintBox* pboxTree;
    QWidget* TabSheet1;
    QTextEdit* mmoDisclaimer;
    QStatusBar* barStatus;
    QPlainTextEdit* mmoMessages;
    QFrame* Splitter1;
    QRadioButton* radBST;
    QRadioButton* radAVL;
    QFrame* pnlRotate;
    QCheckBox* chkRotate;
    QRadioButton* radLeft;
    QRadioButton* radRight;

    // Handlers.
    void FormCreate();
    void FormActivate();
    void btnBuildTreeClick();
    void pboxTreePaint();
    void radBSTClick();
    void radAVLClick();
    void btnSimplifyClick();
    // Key handlers receive the key's virtual-key code; setting it to 0 consumes the key.
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift);
    void lstExpressionsChange();
    void lstExpressionsClick();
    void lstExpressionsKeyDown(int& key, Qt::KeyboardModifiers shift);
    // Receives the typed character; setting it to 0 consumes it.
    void lstExpressionsKeyPress(char& key);
    void ItemButtonClick(QObject* Sender);

    // The letter buttons and the single-item operations behind them.
    void CreateItemButtons();
    void InsertItem(const char& item);
    void RemoveItem(const char& item);
    void RotateAtItem(const char& item);

    // The refresh cycle and error reporting.
    void RebuildVisual();
    void RefreshView();
    void ClearCanvas();
    void UpdateStatus();
    void SetStatusText(int panel, const std::string& text);
    void ReportError(const std::string& text);

    // Read access for tests and tools.
    const BSTree<char>* CurrentTree() const { return Core.Tree(); }
    const TVisualBSTree* Mirror() const { return Core.VisualTree(); }
    QString StatusText(int panel) const;
    bool IsDrawing() const { return drawing_; }

    // Runs after the events pending at each node of a drawing have been handled; tests use it
    // to deliver commands from inside a drawing.
    void SetDrawingHook(std::function<void()> hook) { drawing_hook_ = std::move(hook); }

    // Runs a command that may change the tree or the mirror: at once, or, when it arrives
    // through the event handling of a running drawing, as soon as that drawing has ended.
    // Commands run one at a time, in the order they arrived.
    void Dispatch(std::function<void()> command);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the commands act on, read from the controls at the moment a command needs them.
    std::string ExpressionsText() const;
    TDirection RotationDirection() const;

    void BuildControls();
    void ScheduleRefresh();
    void DrainCommands();

    TActiveForm* active_form_; // a child object
    // The commands' rules, and with them the current tree and its mirror, live in the core; the
    // window hands it what its controls say and draws for it.
    std::unique_ptr<TWindowFace> face_;
    TDendrixCore Core;

    QLabel* status_panels_[3] = {};
    bool drawing_ = false;
    bool draining_ = false;
    bool refresh_scheduled_ = false;
    bool centred_ = false;
    bool destroying_ = false;
    std::deque<std::function<void()>> commands_;
    std::function<void()> drawing_hook_;
};

extern TfrmDendrix* frmDendrix;
