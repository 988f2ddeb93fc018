#include "calculator/windows/form_message.h"

#include <QScrollBar>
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

    ui->ToolBar1->setIconSize(QSize(16, 16));
    ui->ToolButton1->setIcon(QIcon(RenderSvg(QStringLiteral(":/glyphs/clear_messages.svg"), QSize(16, 16))));
    // Tool buttons drop a trailing "..." from their action's text unless told.
    ui->ToolButton1->setIconText(ui->ToolButton1->text());
    connect(ui->ToolButton1, &QAction::triggered, this, &TFormMessage::ToolButton1Click);

    // Its place on the screen; the window manager's frame comes around it.
    move(kFrameGeometry.topLeft());
    resize(kFrameGeometry.size());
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
