#include "calculator/windows/form_about.h"

#include <QFile>
#include <QMouseEvent>

#include "calculator/windows/jpeg_image.h"
#include "calculator/windows/svg_pixmap.h"
#include "calculator/windows/widget_fit.h"
#include "ui_form_about.h"

namespace kinecalc {

namespace {
const QSize kPictureSize(300, 225);

QImage LoadAboutPicture() {
    QFile file(QStringLiteral(":/about/about.jpg"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return DecodeJpeg(file.readAll());
}

void MakeWhiteAndClickThrough(QWidget* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    // A click on a credit text is a click on the picture below it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
}
}  // namespace

TFormAbout::TFormAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TFormAbout>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(QIcon(RenderSvg(QStringLiteral(":/icons/kinecalc.svg"), QSize(32, 32))));

    const QImage picture = LoadAboutPicture();
    if (!picture.isNull()) ui->Image1->setPixmap(QPixmap::fromImage(picture));
    ui->Image1->installEventFilter(this);

    SetPixelFont(ui->Label1, 11, true);
    SetPixelFont(ui->Label2, 19, false);
    MakeWhiteAndClickThrough(ui->Label1);
    MakeWhiteAndClickThrough(ui->Label2);
    ui->Label1->adjustSize();
    // The one-character text keeps its centre where the layout puts it.
    const int centre = ui->Label2->geometry().center().x();
    GrowToFitKeepingLeft(ui->Label2);
    ui->Label2->move(centre - ui->Label2->width() / 2, ui->Label2->y());

    setFixedSize(kPictureSize);
    if (parent != nullptr) move(parent->window()->frameGeometry().center() - rect().center());
}

TFormAbout::~TFormAbout() = default;

void TFormAbout::Image1Click() { close(); }

bool TFormAbout::HasPicture() const { return !ui->Image1->pixmap().isNull(); }

bool TFormAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Image1 &&
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)) {
        Image1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kinecalc
