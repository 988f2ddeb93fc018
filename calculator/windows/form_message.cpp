#include "calculator/windows/form_message.h"

#include <QScreen>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include "calculator/windows/svg_pixmap.h"
#include "calculator/windows/widget_fit.h"
#include "calculator/windows/window_places.h"
#include "ui_form_message.h"

namespace kinecalc {

namespace {
// Size of the window on the screen, frame included, when it first opens.
const QSize kFrameSize = MessageWindowFirstSize();
// Ample time for a window manager to frame and show both windows, in ms.
constexpr int kFramingTime = 5000;

QMargins FrameMarginsOf(const QWidget* window) {
    return window != nullptr && window->windowHandle() != nullptr ? window->windowHandle()->frameMargins()
                                                                   : QMargins();
}
}  // namespace

TFormMessage::TFormMessage(QWidget* main) : QMainWindow(main, Qt::Tool), ui(std::make_unique<Ui::TFormMessage>()) {
    ui->setupUi(this);
    // It never keeps the program alive on its own, and showing it must not
    // take the keyboard from the field being typed in.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    SetPixelFont(this, 12, false);
    setWindowIcon(QIcon(RenderSvg(QStringLiteral(":/icons/kinecalc.svg"), QSize(32, 32))));

    // The lines are the program's record: they can be selected and copied,
    // by mouse or keyboard, but not changed.
    ui->Memo1->setReadOnly(true);
    ui->Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    ui->ToolBar1->setIconSize(QSize(16, 16));
    ui->ToolButton1->setIcon(QIcon(RenderSvg(QStringLiteral(":/glyphs/clear_messages.svg"), QSize(16, 16))));
    // Tool buttons drop a trailing "..." from their action's text unless told.
    ui->ToolButton1->setIconText(ui->ToolButton1->text());
    connect(ui->ToolButton1, &QAction::triggered, this, &TFormMessage::ToolButton1Click);

    resize(kFrameSize);
}

TFormMessage::~TFormMessage() = default;

// A language chosen in the main window's menu; the lines stay as written.
void TFormMessage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ui->ToolButton1->setIconText(ui->ToolButton1->text());
    }
    QMainWindow::changeEvent(event);
}

void TFormMessage::RestorePlace(const QByteArray& geometry) {
    if (!restoreGeometry(geometry)) return;
    placed_ = true;
    // Shown already (by a machine file's fault at start-up) and still being
    // put beside the main window: the kept place wins over that first one.
    StopFollowingFraming();
}

// At its first showing without a kept place the window opens beside the main
// window. Under a window manager neither window's frame is known before the
// window system shows it: a main window shown a moment ago still stands at
// the place the toolkit asked for, unframed, and a window moved before it is
// framed has its client put at the corner meant for its frame. So the window
// is placed again each time either window is exposed or the main window
// moves, until both are on the screen (the user cannot have moved it before).
void TFormMessage::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (placed_) return;
    placed_ = true;
    PlaceBesideMainWindow();
    QWidget* main = MainWindow();
    if (main == nullptr || main->windowHandle() == nullptr || windowHandle() == nullptr) return;
    followingFraming_ = true;
    main->windowHandle()->installEventFilter(this);
    windowHandle()->installEventFilter(this);
    // A main window the window system does not show (minimized, say) must
    // not pull this one back when the user brings it up much later.
    QTimer::singleShot(kFramingTime, this, &TFormMessage::StopFollowingFraming);
}

bool TFormMessage::eventFilter(QObject* watched, QEvent* event) {
    const QWidget* main = MainWindow();
    const bool mainMoved = main != nullptr && watched == main->windowHandle() && event->type() == QEvent::Move;
    if (followingFraming_ && (event->type() == QEvent::Expose || mainMoved))
        QMetaObject::invokeMethod(this, &TFormMessage::PlaceAgainWhileFraming, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}

void TFormMessage::PlaceAgainWhileFraming() {
    if (!followingFraming_) return;
    PlaceBesideMainWindow();
    if (MainWindow()->windowHandle()->isExposed() && windowHandle()->isExposed()) StopFollowingFraming();
}

void TFormMessage::StopFollowingFraming() {
    followingFraming_ = false;
    if (const QWidget* main = MainWindow(); main != nullptr && main->windowHandle() != nullptr)
        main->windowHandle()->removeEventFilter(this);
    if (windowHandle() != nullptr) windowHandle()->removeEventFilter(this);
}

QWidget* TFormMessage::MainWindow() const { return parentWidget() != nullptr ? parentWidget()->window() : nullptr; }

void TFormMessage::PlaceBesideMainWindow() {
    const QWidget* main = MainWindow();
    const QScreen* screen = main != nullptr ? main->screen() : this->screen();
    if (main == nullptr || screen == nullptr) return;
    const bool mainFramed = main->windowHandle() != nullptr && main->windowHandle()->isExposed();
    const bool framed = windowHandle() != nullptr && windowHandle()->isExposed();
    const QRect mainOuter = mainFramed ? main->frameGeometry() : UnframedWindowReach(main->geometry());
    const QRect outer = MessageWindowPlace(mainOuter, kFrameSize, screen->availableGeometry());
    // The frame's corner is placed and the client sized inside the frame; the
    // main window's frame stands in for this one's until it is known.
    move(outer.topLeft());
    resize(outer.size().shrunkBy(framed ? FrameMarginsOf(this) : FrameMarginsOf(main)));
    if (!framed && windowHandle() != nullptr) windowHandle()->setFramePosition(outer.topLeft());
}

void TFormMessage::AddLine(const QString& line) {
    ui->Memo1->appendPlainText(line);
    // Appending scrolls to the end of the new line, and so does every later
    // showing or resizing while the cursor stays there: the cursor goes to
    // the new line's beginning, which keeps the lines' beginnings in view.
    QTextCursor cursor = ui->Memo1->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock);
    ui->Memo1->setTextCursor(cursor);
    ui->Memo1->horizontalScrollBar()->setValue(0);
}

QPlainTextEdit* TFormMessage::Memo() const { return ui->Memo1; }

void TFormMessage::ToolButton1Click() { ui->Memo1->clear(); }

}  // namespace kinecalc
