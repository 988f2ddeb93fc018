#include "calculator/windows/form_about.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimer>

#include "calculator/windows/jpeg_image.h"
#include "calculator/windows/svg_pixmap.h"
#include "calculator/windows/widget_fit.h"
#include "calculator/windows/x11_window_type.h"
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
// A double-click on the picture closes the window with its first click; its
// second click would then land on whatever lies beneath (a tab, a button).
// This drops that second click: the next press, double-click and release
// within the double-click time and distance of the closing click, anywhere
// in the program. It ends itself after the double-click time.
class SecondClickSwallower : public QObject {
public:
    SecondClickSwallower(const QMouseEvent& closingClick)
        : QObject(qApp), position_(closingClick.globalPosition()), timestamp_(closingClick.timestamp()) {
        qApp->installEventFilter(this);
        QTimer::singleShot(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (done_) return QObject::eventFilter(watched, event);
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
            return QObject::eventFilter(watched, event);
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (!swallowing_ && type == QEvent::MouseButtonPress) {
            const QPointF moved = mouse->globalPosition() - position_;
            const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
            swallowing_ = mouse->timestamp() >= timestamp_ &&
                          mouse->timestamp() - timestamp_ <=
                              static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
                          qAbs(moved.x()) <= distance && qAbs(moved.y()) <= distance;
            if (!swallowing_) Finish();
            return swallowing_;
        }
        if (!swallowing_) return QObject::eventFilter(watched, event);
        if (type == QEvent::MouseButtonRelease) Finish();
        return true;
    }

private:
    void Finish() {
        done_ = true;
        deleteLater();
    }

    QPointF position_;
    quint64 timestamp_;
    bool swallowing_ = false;
    bool done_ = false;
};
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
    // A close button only: minimised, this modal window hid the whole program
    // with nothing left to bring it back from. The hints above do that on
    // Windows; X11 window managers go by the window's type.
    MarkAsCloseOnlyWindow(*this);
    if (parent != nullptr) move(parent->window()->frameGeometry().center() - rect().center());
}

TFormAbout::~TFormAbout() = default;

void TFormAbout::Image1Click() { close(); }

bool TFormAbout::HasPicture() const { return !ui->Image1->pixmap().isNull(); }

bool TFormAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Image1 &&
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)) {
        if (event->type() == QEvent::MouseButtonRelease) new SecondClickSwallower(*static_cast<QMouseEvent*>(event));
        Image1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kinecalc
