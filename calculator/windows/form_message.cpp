#include "calculator/windows/form_message.h"

#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QToolBar>

#include "calculator/windows/svg_pixmap.h"
#include "ui_form_message.h"
#include "calculator/windows/widget_fit.h"

namespace kinecalc {

namespace {
// Size and place of the window on the screen.
const QRect kFrameGeometry(496, 256, 498, 217);
}  // namespace

TFormMessage::TFormMessage(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::TFormMessage>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // It never keeps the program alive on its own, and showing it must not
    // take the keyboard from the field being typed in.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    SetPixelFont(this, 12, false);
    setWindowIcon(QIcon(RenderSvg(QStringLiteral(":/icons/kinecalc.svg"), QSize(32, 32))));

    ui->ToolBar1->setIconSize(QSize(16, 16));
    ui->ToolButton1->setIcon(QIcon(RenderSvg(QStringLiteral(":/glyphs/clear_messages.svg"), QSize(16, 16))));
    // Tool buttons drop a trailing "..." from their action's text unless told.
    ui->ToolButton1->setIconText(ui->ToolButton1->text());
    connect(ui->ToolButton1, &QAction::triggered, this, &TFormMessage::ToolButton1Click);

    move(kFrameGeometry.topLeft());
    resize(kFrameGeometry.size());
}

// The layout's size is the outer one, frame included. The frame is known
// only once the window manager has framed the window, so the client is
// shrunk by it after the first showing (no frame, no change).
void TFormMessage::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (outerSizeSet_) return;
    outerSizeSet_ = true;
    QTimer::singleShot(0, this, [this] {
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        resize(kFrameGeometry.width() - frame.left() - frame.right(),
               kFrameGeometry.height() - frame.top() - frame.bottom());
    });
}

TFormMessage::~TFormMessage() = default;

void TFormMessage::AddLine(const QString& line) {
    ui->Memo1->appendPlainText(line);
    // Appending scrolls to the end of the new line; keep the lines' beginnings in view.
    ui->Memo1->horizontalScrollBar()->setValue(0);
}

QPlainTextEdit* TFormMessage::Memo() const { return ui->Memo1; }

void TFormMessage::ToolButton1Click() { ui->Memo1->clear(); }

}  // namespace kinecalc
