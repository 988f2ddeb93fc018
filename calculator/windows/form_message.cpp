#include "calculator/windows/form_message.h"

#include <QScreen>
#include <QScrollBar>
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
const QSize kFrameSize(498, 217);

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

void TFormMessage::RestorePlace(const QByteArray& geometry) {
    if (restoreGeometry(geometry)) placed_ = true;
}

// At its first showing without a kept place the window opens beside the main
// window. Its frame is known only once the window manager has framed it:
// until then the main window's frame stands in for it, and the client is
// sized again right after the first showing, unless the window has been
// moved meanwhile (no frame, no change).
void TFormMessage::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (placed_) return;
    placed_ = true;
    PlaceBesideMainWindow();
}

void TFormMessage::PlaceBesideMainWindow() {
    const QWidget* main = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const QScreen* screen = main != nullptr ? main->screen() : this->screen();
    if (main == nullptr || screen == nullptr) return;
    // Where the main window's client really is, asked of the window system:
    // some window managers leave its frame unknown to the toolkit.
    const QMargins mainFrame = FrameMarginsOf(main);
    const QRect mainClient(main->mapToGlobal(QPoint(0, 0)), main->size());
    const QRect mainOuter = main->frameGeometry().united(mainClient.marginsAdded(mainFrame));
    const QRect outer = MessageWindowPlace(mainOuter, kFrameSize, screen->availableGeometry());
    // The frame's corner is placed, the client sized inside the frame.
    move(outer.topLeft());
    resize(outer.size().shrunkBy(mainFrame));
    QTimer::singleShot(0, this, [this, outer] {
        const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
        if (pos() == outer.topLeft() && !frame.isNull()) resize(outer.size().shrunkBy(frame));
    });
}

void TFormMessage::AddLine(const QString& line) {
    ui->Memo1->appendPlainText(line);
    // Appending scrolls to the end of the new line; keep the lines' beginnings in view.
    ui->Memo1->horizontalScrollBar()->setValue(0);
}

QPlainTextEdit* TFormMessage::Memo() const { return ui->Memo1; }

void TFormMessage::ToolButton1Click() { ui->Memo1->clear(); }

}  // namespace kinecalc
