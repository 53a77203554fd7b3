#include "DendrixMain.h"

#include <cstdio>
#include <exception>
#include <limits>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ActiveForm.h"
#include "AnsiText.h"
#include "Application.h"
#include "DendrixIcon.h"
#include "DendrixVersion.h"
#include "Disclaimer.h"
#include "ExceptionBox.h"
#include "PaintBox.h"
#include "QtCanvas.h"
#include "VirtualKeys.h"

TfrmDendrix* frmDendrix = nullptr;

namespace {

constexpr int kClientWidth = 802;
constexpr int kClientHeight = 453;
constexpr int kPanel1Height = 68;
constexpr int kSymbolsHeight = 33;
constexpr int kRotateWidth = 177;
constexpr int kExpressionsLeft = 64;
constexpr int kExpressionsRightGap = kClientWidth - kExpressionsLeft - 731;

QFont pixelFont(const char* family, int pixels)
{
    QFont font{QString::fromLatin1(family)};
    font.setPixelSize(pixels);
    return font;
}

template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A tool bar separator that is a widget of its own, so that it can carry its name.
QFrame* separator(const char* name)
{
    auto* frame = named(new QFrame, name);
    frame->setFrameShape(QFrame::VLine);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setFixedSize(8, 21);
    return frame;
}

QToolButton* toolButton(const char* name, const char* caption)
{
    auto* button = named(new QToolButton, name);
    button->setText(QString::fromLatin1(caption));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // 52 wide as designed, wider where the installed face needs it to show the whole caption.
    button->setMinimumSize(52, 21);
    button->setMaximumHeight(21);
    return button;
}

// Makes the child fill its parent's client area, as aligning it to the client does.
void fillParent(QWidget* child)
{
    auto* layout = new QVBoxLayout(child->parentWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child);
}

// A panel as the stored layout gives it: a raised bevel until start-up removes it.
QFrame* panel(QWidget* parent, const char* name)
{
    auto* frame = named(new QFrame(parent), name);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return frame;
}

std::string formatted(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

// Shows the window every key pressed in it before the control that has the focus gets it, and
// lets the key go on.
class TKeyPreview : public QObject {
public:
    explicit TKeyPreview(TfrmDendrix* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // A key that no control takes is offered to each parent in turn; the window looks at it
        // only on its first delivery, to the control that has the focus.
        QWidget* first = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : form_;
        if (watched != first || first->window() != form_)
            return false;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        int key = VirtualKeyFromQt(keyEvent->key());
        if (key != 0)
            form_->FormKeyDown(key, keyEvent->modifiers());
        return false;
    }

private:
    TfrmDendrix* form_;
};

// What the core's rules show in the window.
class TWindowFace : public TDendrixFace {
public:
    explicit TWindowFace(TfrmDendrix& window) : window_(window) {}

    // setEditText raises none of the box's handlers: they are connected to the user's edits only.
    void WriteText(const std::string& text) override { window_.lstExpressions->setEditText(FromAnsi(text)); }
    void ClearCanvas() override
    {
        window_.ClearCanvas();
        window_.pboxTree->FinishPainting();
    }
    void RefreshView() override { window_.RefreshView(); }
    void UpdateStatus() override { window_.UpdateStatus(); }
    void ReportError(const std::string& text) override { window_.ReportError(text); }
    void ClearMessages() override { window_.mmoMessages->clear(); }

private:
    TfrmDendrix& window_;
};

TfrmDendrix::TfrmDendrix(QWidget* parent)
    : QMainWindow(parent), active_form_(new TActiveForm(this)), face_(std::make_unique<TWindowFace>(*this)),
      Core(*face_)
{
    BuildControls();
    FormCreate();
}

TfrmDendrix::~TfrmDendrix()
{
    // The widgets are closed after this body, and closing them still raises their signals (the
    // box losing the focus, say): no command may run on what is freed here.
    destroying_ = true;
    commands_.clear();
    Application.SetMessageHandler(nullptr);
    Core.Destroy();
}

// The stored layout: every control with its place, size, caption and settings.
void TfrmDendrix::BuildControls()
{
    setObjectName(QStringLiteral("frmDendrix"));
    setWindowTitle(QStringLiteral("Dendrix Tree Demo"));
    InstallFontSubstitutes();
    setFont(pixelFont("MS Sans Serif", 11));
    resize(kClientWidth, kClientHeight);

    ToolBar1 = named(new QToolBar(this), "ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    ToolBar1->toggleViewAction()->setVisible(false);
    ToolBar1->layout()->setContentsMargins(0, 0, 0, 0);
    ToolBar1->layout()->setSpacing(0);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    ToolButton2 = separator("ToolButton2");
    btnBuildTree = toolButton("btnBuildTree", "&Build (F1)");
    ToolButton1 = separator("ToolButton1");
    btnSimplify = toolButton("btnSimplify", "&Clear (F2)");
    ToolButton3 = separator("ToolButton3");
    chkAutoBuild = named(new QCheckBox(QStringLiteral("Auto build")), "chkAutoBuild");
    chkAutoBuild->setChecked(true);
    chkAutoBuild->setFixedSize(97, 21);
    radBST = named(new QRadioButton(QStringLiteral("BST")), "radBST");
    radBST->setChecked(true);
    radBST->setFixedSize(64, 21);
    radAVL = named(new QRadioButton(QStringLiteral("AVL Tree")), "radAVL");
    radAVL->setFixedSize(84, 21);
    for (QWidget* widget : std::initializer_list<QWidget*>{ToolButton2, btnBuildTree, ToolButton1, btnSimplify,
                                                            ToolButton3, chkAutoBuild, radBST, radAVL})
        ToolBar1->addWidget(widget);

    auto* client = named(new QWidget(this), "clientArea");
    setCentralWidget(client);
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);

    Panel1 = named(new QWidget(client), "Panel1");
    Panel1->setFixedHeight(kPanel1Height);
    Label1 = named(new QLabel(QStringLiteral("&Data items:"), Panel1), "Label1");
    Label1->move(5, 12);
    lstExpressions = named(new QComboBox(Panel1), "lstExpressions");
    lstExpressions->setEditable(true);
    lstExpressions->setCompleter(nullptr);
    lstExpressions->setInsertPolicy(QComboBox::NoInsert);
    lstExpressions->setMaxVisibleItems(20);
    // A pasted text is kept whole, however long; the line edit would cut it at 32,767.
    lstExpressions->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    lstExpressions->setFont(pixelFont("Courier New", 13));
    lstExpressions->move(kExpressionsLeft, 6);
    lstExpressions->resize(731, lstExpressions->sizeHint().height());
    Label1->setBuddy(lstExpressions);
    pnlSymbols = panel(Panel1, "pnlSymbols");
    pnlSymbols->setGeometry(0, kPanel1Height - kSymbolsHeight, kClientWidth, kSymbolsHeight);
    pnlRotate = panel(pnlSymbols, "pnlRotate");
    pnlRotate->setGeometry(kClientWidth - kRotateWidth, 0, kRotateWidth, kSymbolsHeight);
    chkRotate = named(new QCheckBox(QStringLiteral("Rotate"), pnlRotate), "chkRotate");
    chkRotate->setGeometry(7, 4, 57, 17);
    radLeft = named(new QRadioButton(QStringLiteral("Left"), pnlRotate), "radLeft");
    radLeft->setGeometry(70, 4, 49, 17);
    radLeft->setChecked(true);
    radRight = named(new QRadioButton(QStringLiteral("Right"), pnlRotate), "radRight");
    radRight->setGeometry(125, 4, 49, 17);
    Panel1->installEventFilter(this);
    clientLayout->addWidget(Panel1);

    pgeMain = named(new QTabWidget(client), "pgeMain");
    pgeMain->tabBar()->setAttribute(Qt::WA_Hover);
    shtGraphic = named(new QWidget, "shtGraphic");
    pgeMain->addTab(shtGraphic, QStringLiteral("Dendrix Tree"));
    sboxTree = named(new QFrame(shtGraphic), "sboxTree");
    sboxTree->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    sboxTree->setLineWidth(1);
    pboxTree = named(new TPaintBox(sboxTree), "pboxTree");
    pboxTree->SetStaleHandler([this] { ScheduleRefresh(); });
    TabSheet1 = named(new QWidget, "TabSheet1");
    pgeMain->addTab(TabSheet1, QStringLiteral("Disclaimer"));
    mmoDisclaimer = named(new QTextEdit(TabSheet1), "mmoDisclaimer");
    mmoDisclaimer->setFont(pixelFont("MS Sans Serif", 16));
    mmoDisclaimer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    clientLayout->addWidget(pgeMain, 1);

    Splitter1 = named(new QFrame(client), "Splitter1");
    Splitter1->setFixedHeight(3);
    Splitter1->setCursor(Qt::SplitVCursor);
    clientLayout->addWidget(Splitter1);
    mmoMessages = named(new QPlainTextEdit(client), "mmoMessages");
    mmoMessages->setFixedHeight(62);
    mmoMessages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    clientLayout->addWidget(mmoMessages);

    barStatus = named(new QStatusBar(this), "barStatus");
    barStatus->setFixedHeight(19);
    setStatusBar(barStatus);
    const int widths[3] = {60, 70, 0};
    for (int i = 0; i < 3; ++i) {
        status_panels_[i] = new QLabel(barStatus);
        status_panels_[i]->setObjectName(QStringLiteral("barStatusPanel%1").arg(i));
        if (widths[i] > 0)
            status_panels_[i]->setFixedWidth(widths[i]);
        barStatus->addWidget(status_panels_[i], widths[i] > 0 ? 0 : 1);
    }
    status_panels_[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Every handler that may change the tree or the mirror runs as a command (see Dispatch).
    const auto command = [this](void (TfrmDendrix::*handler)()) {
        return [this, handler] { Dispatch([this, handler] { (this->*handler)(); }); };
    };
    connect(btnBuildTree, &QToolButton::clicked, this, command(&TfrmDendrix::btnBuildTreeClick));
    connect(btnSimplify, &QToolButton::clicked, this, command(&TfrmDendrix::btnSimplifyClick));
    // A radio button reports a click only when it becomes the checked one.
    connect(radBST, &QRadioButton::toggled, this, [this, command](bool checked) {
        if (checked)
            command(&TfrmDendrix::radBSTClick)();
    });
    connect(radAVL, &QRadioButton::toggled, this, [this, command](bool checked) {
        if (checked)
            command(&TfrmDendrix::radAVLClick)();
    });
    // Only what the user does to the box raises its handlers; what the program writes does not.
    // Left to itself, the box would also select the entry matching its text when editing ends
    // (on leaving it) and report that as a choice; the user chose nothing then.
    QObject::disconnect(lstExpressions->lineEdit(), &QLineEdit::editingFinished, nullptr, nullptr);
    connect(lstExpressions->lineEdit(), &QLineEdit::textEdited, this, command(&TfrmDendrix::lstExpressionsChange));
    connect(lstExpressions, &QComboBox::activated, this, [this] {
        Dispatch([this] { lstExpressionsClick(); });
        Dispatch([this] { lstExpressionsChange(); });
    });
    lstExpressions->installEventFilter(this);
    lstExpressions->lineEdit()->installEventFilter(this);
    // The window sees every key before the control that has the focus.
    qApp->installEventFilter(new TKeyPreview(this));

    // The per-node message handling of a drawing: show what is drawn so far, then let pending
    // events run. Commands they carry are deferred by Dispatch until the drawing has ended.
    Application.SetMessageHandler([this] {
        pboxTree->ShowProgress();
        QCoreApplication::processEvents();
        if (drawing_hook_)
            drawing_hook_();
    });
}

void TfrmDendrix::FormCreate()
{
    pgeMain->setTabVisible(1, false);
    mmoMessages->hide();
    Splitter1->hide();
    for (const char* sample : {"DIGPENSTUOCHLY", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ACEGIKMOQSUWYBDFHJLNPRTVXZ",
                               "abcdefghijklmnopqrstuvwxyz", "acegikmoqsuwybdfhjlnprtvxz",
                               "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"})
        lstExpressions->addItem(QString::fromLatin1(sample));
    // Only the user's edits and choices are connected to the box's handlers, so this selection
    // builds nothing (there is no mirror to draw yet).
    lstExpressions->setCurrentIndex(0);
    fillParent(sboxTree);
    fillParent(pboxTree);
    Core.CreateVisualTree(pboxTree->Canvas());
    setWindowIcon(DendrixIcon());
    QApplication::setWindowIcon(windowIcon());
    mmoDisclaimer->setPlainText(QString::fromLatin1(kDisclaimerText));
    pgeMain->setCurrentIndex(0);
    fillParent(mmoDisclaimer);
    SetStatusText(2, "Version " DENDRIX_VERSION "    " DENDRIX_RELEASE_DATE "      ");
    // Every Qt widget paints through a back buffer already, so the drawing page cannot flicker.
    pnlSymbols->setFrameStyle(QFrame::NoFrame);
    pnlRotate->setFrameStyle(QFrame::NoFrame);
    CreateItemButtons();
}

void TfrmDendrix::FormActivate()
{
    lstExpressions->setFocus();
    pboxTree->move(sboxTree->contentsRect().topLeft());
    btnBuildTree->click();
}

void TfrmDendrix::btnBuildTreeClick()
{
    const TTreeKind kind = radBST->isChecked() ? TTreeKind::Plain : TTreeKind::Avl;
    Core.Build(ExpressionsText(), kind);
}

void TfrmDendrix::pboxTreePaint() { RefreshView(); }

void TfrmDendrix::CreateItemButtons()
{
    int left = 5;
    for (int i = 0; i < 26; ++i) {
        auto* button = new QToolButton(pnlSymbols);
        button->setGeometry(left, 0, 18, 18);
        connect(button, &QToolButton::clicked, this, [this, button] { Dispatch([this, button] { ItemButtonClick(button); }); });
        left += button->width() + 2;
        const char letter[2] = {static_cast<char>('A' + i), '\0'};
        button->setText(QString::fromLatin1(letter));
        button->setObjectName(QStringLiteral("ItemButton") + button->text());
        // A push button that springs back after each click and never takes the focus.
        button->setCheckable(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->show();
    }
}

// The caption alone names the item, as an 8-bit character. A rotation leaves the text alone,
// so the box is read only for a toggle.
void TfrmDendrix::ItemButtonClick(QObject* Sender)
{
    const std::string caption = ToAnsi(static_cast<QAbstractButton*>(Sender)->text());
    const char letter = caption.empty() ? '\0' : caption[0];
    if (chkRotate->isChecked())
        Core.ItemButtonClick(letter, {}, TLetterMode::Rotate, RotationDirection());
    else
        Core.ItemButtonClick(letter, ExpressionsText(), TLetterMode::Toggle, RotationDirection());
}

void TfrmDendrix::InsertItem(const char& item) { Core.InsertItem(item); }

void TfrmDendrix::RemoveItem(const char& item) { Core.RemoveItem(item); }

void TfrmDendrix::RotateAtItem(const char& item) { Core.RotateAtItem(item, RotationDirection()); }

std::string TfrmDendrix::ExpressionsText() const { return ToAnsi(lstExpressions->currentText()); }

// Anything but "Left" turns right.
TDirection TfrmDendrix::RotationDirection() const
{
    return radLeft->isChecked() ? TDirection::Left : TDirection::Right;
}

void TfrmDendrix::radBSTClick() { btnBuildTreeClick(); }

void TfrmDendrix::radAVLClick() { btnBuildTreeClick(); }

void TfrmDendrix::btnSimplifyClick() { Core.Clear(); }

void TfrmDendrix::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
    switch (key) {
    case VK_F1:
        btnBuildTree->click();
        break;
    case VK_F2:
        btnSimplify->click();
        break;
    case VK_F3: {
        // The sizes are the window's outer sizes, frame included; its top left stays put.
        const QSize frame = frameGeometry().size() - size();
        if (frameGeometry().width() == 800)
            resize(1024 - frame.width(), 768 - frame.height());
        else
            resize(800 - frame.width(), 600 - frame.height());
        break;
    }
    default:
        break;
    }
}

void TfrmDendrix::lstExpressionsChange()
{
    if (chkAutoBuild->isChecked())
        btnBuildTree->click();
}

void TfrmDendrix::lstExpressionsClick() { btnBuildTree->click(); }

void TfrmDendrix::lstExpressionsKeyDown(int& key, Qt::KeyboardModifiers)
{
    if (key == VK_RETURN)
        key = 0;
}

void TfrmDendrix::lstExpressionsKeyPress(char& key)
{
    if (key == '\r') {
        key = 0;
        if (!chkAutoBuild->isChecked())
            btnBuildTree->click();
    }
}

void TfrmDendrix::RebuildVisual() { Core.RebuildVisual(); }

void TfrmDendrix::RefreshView()
{
    if (drawing_) {
        ScheduleRefresh();
        return;
    }
    pboxTree->PrepareImage();
    ClearCanvas();
    drawing_ = true;
    try {
        Core.VisualTree()->draw();
    } catch (...) {
        drawing_ = false;
        pboxTree->FinishPainting();
        throw;
    }
    drawing_ = false;
    pboxTree->FinishPainting();
    UpdateStatus();
    // Called from outside any command, the drawing still owes the commands it deferred.
    if (!draining_ && !commands_.empty())
        DrainCommands();
}

void TfrmDendrix::ClearCanvas()
{
    TCanvas* canvas = pboxTree->Canvas();
    canvas->Brush.Color = clBtnFace;
    const QRect client = sboxTree->contentsRect();
    canvas->FillRect(TRect{0, 0, client.width(), client.height()});
}

void TfrmDendrix::UpdateStatus()
{
    SetStatusText(0, formatted("Height: %d", Core.Height()));
    SetStatusText(1, formatted("Size: %d", Core.Size()));
}

void TfrmDendrix::SetStatusText(int panel, const std::string& text)
{
    status_panels_[panel]->setText(QLatin1Char(' ') + FromAnsi(text));
}

QString TfrmDendrix::StatusText(int panel) const { return status_panels_[panel]->text(); }

void TfrmDendrix::ReportError(const std::string& text) { mmoMessages->appendPlainText(FromAnsi(text)); }

void TfrmDendrix::Dispatch(std::function<void()> command)
{
    if (destroying_)
        return;
    commands_.push_back(std::move(command));
    if (!drawing_ && !draining_)
        DrainCommands();
}

void TfrmDendrix::DrainCommands()
{
    draining_ = true;
    while (!commands_.empty()) {
        std::function<void()> command = std::move(commands_.front());
        commands_.pop_front();
        try {
            command();
        } catch (...) {
            // Reported as an exception escaping a handler; the commands after it still run.
            ShowException(std::current_exception());
        }
    }
    draining_ = false;
}

// A paint that the image cannot serve asks for one refresh, run as a command of its own.
void TfrmDendrix::ScheduleRefresh()
{
    if (refresh_scheduled_)
        return;
    refresh_scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        Dispatch([this] {
            refresh_scheduled_ = false;
            pboxTreePaint();
        });
    });
}

bool TfrmDendrix::event(QEvent* event)
{
    if (event->type() == QEvent::Show && !centred_) {
        centred_ = true;
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate && active_form_->ChangedTo(this))
        FormActivate();
    return handled;
}

bool TfrmDendrix::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if ((watched == lstExpressions || watched == lstExpressions->lineEdit()) &&
            (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter)) {
            int key = VK_RETURN;
            lstExpressionsKeyDown(key, keyEvent->modifiers());
            char typed = '\r';
            lstExpressionsKeyPress(typed);
            return true; // consumed: the box does nothing more with Enter
        }
    }
    // Panel1's children keep the places their alignment and anchors give them.
    if (watched == Panel1 && event->type() == QEvent::Resize) {
        const int width = Panel1->width();
        lstExpressions->resize(width - kExpressionsLeft - kExpressionsRightGap, lstExpressions->height());
        pnlSymbols->setGeometry(0, Panel1->height() - kSymbolsHeight, width, kSymbolsHeight);
        pnlRotate->setGeometry(width - kRotateWidth, 0, kRotateWidth, kSymbolsHeight);
    }
    return QMainWindow::eventFilter(watched, event);
}
