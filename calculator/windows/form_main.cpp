#include "calculator/windows/form_main.h"

#include <QApplication>
#include <QFile>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>

#include "calculator/windows/dialog_batch_ui.h"
#include "calculator/windows/edit_fields.h"
#include "calculator/windows/form_about.h"
#include "calculator/windows/form_message.h"
#include "calculator/windows/machine_picture_captions.h"
#include "calculator/windows/language.h"
#include "calculator/windows/menu_bar_style.h"
#include "calculator/windows/svg_pixmap.h"
#include "calculator/windows/widget_fit.h"
#include "calculator/windows/window_places.h"
#include "engine/machine.h"
#include "machines/machine_registry.h"
#include "messages/machine_file_texts.h"
#include "ui_form_main.h"

namespace kinecalc {

namespace {
const QSize kClientSize(789, 401);
const QString kPageScrollName = QStringLiteral("ScrollPage");
const QMargins kTypicalFrame(4, 30, 4, 4);
const QSize kMachinePictureSize(240, 270);
const QSize kRunGlyphSize(32, 32);
const QColor kAbsentAxisColor(255, 0, 0);
const QColor kPresentAxisColor(0, 128, 0);
// Right edges of the auto-sized, right-aligned labels: the angle labels end
// at the angle fields, the vector labels just before the vector fields, the
// increment label before its field.
constexpr int kAngleLabelRight = 63;
constexpr int kVectorLabelRight = 406;
constexpr int kIncrementLabelRight = 138;
constexpr int kAxisLabelPixels = 17;
constexpr int kAxisLabelMinPixels = 12;

// An axis name ends where its field begins; a long one ("Theta=") that would
// run out of the page on the left is set a little smaller instead.
void FitAxisLabel(QLabel* label) {
    int pixels = kAxisLabelPixels;
    SetPixelFont(label, pixels, true);
    while (label->sizeHint().width() > kAngleLabelRight && pixels > kAxisLabelMinPixels)
        SetPixelFont(label, --pixels, true);
    AutoSizeKeepingRight(label, kAngleLabelRight);
}

void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}
}  // namespace

TFormMain::TFormMain(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFormMain>()) {
    ui->setupUi(this);
    fields_ = std::make_unique<EditFields>(std::array<QLineEdit*, FieldCount>{
        ui->E1, ui->E2, ui->E3, ui->E4, ui->E5, ui->E6, ui->E11, ui->E22, ui->E33});
    batchUi_ = std::make_unique<DialogBatchUi>(this, [this](const BatchMessage& line) { LogBatchMessage(line); });
    // A file dropped anywhere on the window goes to the batch command; the
    // edit fields would otherwise take it as text.
    setAcceptDrops(true);
    wholeTextToolTip_ = new WholeTextToolTip(this);
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        edit->setAcceptDrops(false);
        wholeTextToolTip_->Watch(edit);
    }

    SetUpFonts();
    LoadPictures();
    ConnectHandlers();
    ConnectKeyboard();
    FormCreate();
    AddLanguageMenu();
    FitTextsToFonts();

    // Fixed single frame, sized to its contents, centred on the desktop, or
    // higher where the message window needs the room below it. The frame is
    // not known before the window is shown: a typical one stands in for it.
    ui->TabControlMachine->setFixedSize(kClientSize);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (const QScreen* desktop = screen()) {
        FitScreenWidth(desktop->availableGeometry());
        move(MainWindowFirstPlace(size().grownBy(kTypicalFrame), desktop->availableGeometry()));
    }
    ui->BitBtnRun->setFocus();
}

// The page keeps its fixed layout at every scale. A screen narrower than it
// (1024x768 at 150 % is 683 pixels wide) gets a window that fits, with a
// scroll bar for the page's right part; any other keeps the window as it is.
void TFormMain::FitScreenWidth(const QRect& available) {
    const int room = available.width() - kTypicalFrame.left() - kTypicalFrame.right();
    if (width() <= room || findChild<QScrollArea*>(kPageScrollName) != nullptr) return;
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(kPageScrollName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int height = size().height() + scroll->horizontalScrollBar()->sizeHint().height();
    scroll->setWidget(takeCentralWidget());
    setCentralWidget(scroll);
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    setFixedSize(room, height);
}

TFormMain::~TFormMain() = default;

void TFormMain::SetMessageWindow(TFormMessage* window) {
    messageWindow_ = window;
    // Faults of machine files read before the message window existed.
    std::vector<std::string> waiting;
    waiting.swap(waitingMessages_);
    for (const std::string& line : waiting) LogMessage(line);
}

void TFormMain::SetBatchUi(std::unique_ptr<BatchUi> batchUi) { batchUi_ = std::move(batchUi); }

int TFormMain::MachineIndex() const { return ui->TabControlMachine->currentIndex(); }

int TFormMain::MethodIndex() const { return ui->TabControlMethods->currentIndex(); }

void TFormMain::SetUpFonts() {
    SetPixelFont(this, 16, true);
    // The menu keeps the desktop's menu font, as menus never took the window's.
    QFont menuFont = QApplication::font(ui->MainMenuProg);
    menuFont.setBold(false);
    // Marking the size as set keeps the window's pixel height from reaching the menu.
    if (menuFont.pointSizeF() > 0) menuFont.setPointSizeF(menuFont.pointSizeF());
    else menuFont.setPixelSize(menuFont.pixelSize());
    ui->MainMenuProg->setFont(menuFont);
    // The separators around the suppress item are shown, not folded away.
    ui->N3->setSeparatorsCollapsible(false);

    SetPixelFont(ui->TabControlMachine, 12, true);
    SetPixelFont(ui->StatusBarMes, 11, true);
    for (QWidget* label : {ui->La1, ui->La2, ui->La3, ui->La4, ui->La5, ui->La6}) {
        SetPixelFont(label, kAxisLabelPixels, true);
        SetTextColor(label, Qt::blue);
    }
    SetPixelFont(ui->Label2, 15, false);
    for (QWidget* small : std::initializer_list<QWidget*>{ui->StaticText1, ui->Label1, ui->Label3, ui->Eincr})
        SetPixelFont(small, 11, true);

    // Read-only auxiliary angles on the menu colour.
    for (QLineEdit* edit : {ui->E11, ui->E22, ui->E33}) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        edit->setPalette(palette);
    }
}

// The layout's sizes were made for a narrower font; controls whose texts do
// not fit grow, away from their neighbours, so that nothing is clipped.
void TFormMain::FitTextsToFonts() {
    for (QLabel* label : {ui->La4, ui->La5, ui->La6}) AutoSizeKeepingRight(label, kVectorLabelRight);
    AutoSizeKeepingRight(ui->Label3, kIncrementLabelRight);
    ui->Label1->adjustSize();
    ui->Label2->adjustSize();
    GrowToFitKeepingLeft(ui->StaticText1);
    GrowToFitKeepingLeft(ui->CheckBoxStr);
    GrowToFitKeepingRight(ui->CheckBoxMesForm);
    GrowToFitKeepingLeft(ui->BitBtnRun);
    GrowToFitKeepingLeft(ui->BitBtnFile);
}

// Drawn again when the language changes: the line naming the kinematics is
// in the window's language.
void TFormMain::LoadMachinePictures() {
    for (int i = 0; i < MachineCount; ++i) {
        QFile file(QStringLiteral(":/machines/machine_%1.svg").arg(i, 2, 10, QLatin1Char('0')));
        ImageListMachine[i] = file.open(QIODevice::ReadOnly)
                                  ? RenderSvgData(TranslateMachinePicture(file.readAll()), kMachinePictureSize)
                                  : QPixmap();
    }
}

void TFormMain::LoadPictures() {
    LoadMachinePictures();
    ImageListButton[0] = RenderSvg(QStringLiteral(":/glyphs/run_angles_to_vector.svg"), kRunGlyphSize);
    ImageListButton[1] = RenderSvg(QStringLiteral(":/glyphs/run_vector_to_angles.svg"), kRunGlyphSize);
    ui->BitBtnRun->setIconSize(kRunGlyphSize);

    ui->BitBtnFile->setIcon(RenderSvg(QStringLiteral(":/glyphs/file.svg"), QSize(38, 41)));
    ui->BitBtnFile->setIconSize(QSize(38, 41));
    ui->BitBtnStr->setIcon(RenderSvg(QStringLiteral(":/glyphs/autofill.svg"), QSize(40, 36)));
    ui->BitBtnStr->setIconSize(QSize(40, 36));
    ui->BitBtnSQRT->setIcon(RenderSvg(QStringLiteral(":/glyphs/sqrt.svg"), QSize(27, 27)));
    ui->BitBtnSQRT->setIconSize(QSize(21, 21));

    ui->N1->setIcon(RenderSvg(QStringLiteral(":/glyphs/menu_close.svg"), QSize(24, 27)));
    ui->N2->setIcon(RenderSvg(QStringLiteral(":/glyphs/menu_about.svg"), QSize(24, 24)));
    auto* menuStyle = new MenuBarStyle();
    menuStyle->setParent(this);
    ui->MainMenuProg->setStyle(menuStyle);

    setWindowIcon(QIcon(RenderSvg(QStringLiteral(":/icons/kinecalc.svg"), QSize(32, 32))));
}

void TFormMain::ConnectHandlers() {
    connect(ui->TabControlMachine, &MultiRowTabControl::currentChanged, this, &TFormMain::TabControlMachineChange);
    connect(ui->TabControlMethods, &MultiRowTabControl::currentChanged, this, &TFormMain::TabControlMethodsChange);
    connect(ui->BitBtnRun, &QPushButton::clicked, this, &TFormMain::BitBtnRunClick);
    connect(ui->CheckBoxStr, &QCheckBox::toggled, this, &TFormMain::CheckBoxStrClick);
    // toggled also follows a change made by the program, as N5Click makes.
    connect(ui->CheckBoxMesForm, &QCheckBox::toggled, this, &TFormMain::CheckBoxMesFormClick);
    connect(ui->N1, &QAction::triggered, this, &TFormMain::N1Click);
    connect(ui->N2, &QAction::triggered, this, &TFormMain::N2Click);
    connect(ui->N5, &QAction::triggered, this, &TFormMain::N5Click);
    connect(ui->Estr, &QLineEdit::textChanged, this, &TFormMain::EstrChange);
    connect(ui->BitBtnStr, &QPushButton::clicked, this, &TFormMain::BitBtnStrClick);
    connect(ui->BitBtnSQRT, &QPushButton::clicked, this, &TFormMain::BitBtnSQRTClick);
    connect(ui->BitBtnFile, &QPushButton::clicked, this, &TFormMain::BitBtnFileClick);
    AddProgramCheckCommand();
    const std::array<QPushButton*, 6> stepButtons{ui->Button1, ui->Button2, ui->Button3,
                                                  ui->Button4, ui->Button5, ui->Button6};
    for (int i = 0; i < 6; ++i) {
        const int slot = i / 2;
        const int sign = (i % 2 == 0) ? +1 : -1;
        connect(stepButtons[i], &QPushButton::clicked, this, [this, slot, sign] { StepButtonClick(slot, sign); });
    }
}

// Enter in any field calculates, as the Run button does. Ctrl+Tab and
// Ctrl+Shift+Tab step through the method tabs (the page being worked on),
// Ctrl+PgDown and Ctrl+PgUp through the machine tabs, both wrapping around;
// each acts as a click on the tab would.
void TFormMain::ConnectKeyboard() {
    for (QLineEdit* edit : ui->TabControlMethods->findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::returnPressed, this, &TFormMain::BitBtnRunClick);
    const auto bind = [this](const QKeySequence& keys, MultiRowTabControl* tabs, int delta) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, tabs, [tabs, delta] { tabs->selectByOffset(delta); });
    };
    bind(QKeySequence(Qt::CTRL | Qt::Key_Tab), ui->TabControlMethods, +1);
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), ui->TabControlMethods, -1);
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), ui->TabControlMethods, -1);
    bind(QKeySequence(Qt::CTRL | Qt::Key_PageDown), ui->TabControlMachine, +1);
    bind(QKeySequence(Qt::CTRL | Qt::Key_PageUp), ui->TabControlMachine, -1);
}

void TFormMain::FormCreate() {
    FBaseCaption = windowTitle();
    for (int i = 0; i < MachineCount; ++i) FMachineNames << QString::fromStdString(MachineName(i));
    AddOwnMachineTabs();
    ui->TabControlMethods->setTabs({QStringLiteral("(A,B,C,)->(i,j,k)"), QStringLiteral("(i,j,k)->(A,B,C)")});
    ui->TabControlMethods->setCurrentIndex(0);
    ui->TabControlMachine->setCurrentIndex(MachineNoneIndex);
    TabControlMachineChange();
    TabControlMethodsChange();
    CheckBoxStrClick();
    for (QLineEdit* angle : {ui->E1, ui->E2, ui->E3}) angle->setText(QStringLiteral("0.0000"));
    for (QLineEdit* aux : {ui->E11, ui->E22, ui->E33}) aux->clear();
    ui->Eincr->setText(QStringLiteral("90"));
    ui->E4->setText(QStringLiteral("0.0000000"));
    ui->E5->setText(QStringLiteral("0.0000000"));
    ui->E6->setText(QStringLiteral("1.0000000"));
}

void TFormMain::TabControlMachineChange() {
    const int i = MachineIndex();
    if (!machines_->IsIndex(i)) return;
    const Machine& machine = machines_->At(i);
    ui->TabControlMachine->setToolTip(FMachineNames.value(i));
    SetTextColor(ui->StatusBarMes, kAbsentAxisColor);
    // Made here, not kept, so that it follows a change of language.
    const OwnMachineDescription* own = machines_->Description(i);
    ui->StatusBarMes->showMessage(QString::fromStdString(own ? OwnMachineSummary(CurrentLanguage(), *own)
                                                              : BuiltInMachineSummary(CurrentLanguage(), i)));
    setWindowTitle(FBaseCaption + QStringLiteral("  Machine:( ") + FMachineNames.value(i) + QStringLiteral(" )"));

    const std::array<QLabel*, 3> labels{ui->La1, ui->La2, ui->La3};
    const std::array<QLineEdit*, 3> angles{ui->E1, ui->E2, ui->E3};
    const std::array<QPushButton*, 6> stepButtons{ui->Button1, ui->Button2, ui->Button3,
                                                  ui->Button4, ui->Button5, ui->Button6};
    for (int slot = 0; slot < 3; ++slot) {
        labels[slot]->setText(QString::fromStdString(std::string(machine.AxisName(slot)) + "="));
        FitAxisLabel(labels[slot]);
        const bool present = machine.AxisPresent(slot);
        SetTextColor(labels[slot], present ? kPresentAxisColor : kAbsentAxisColor);
        angles[slot]->setEnabled(present);
        // The steps of an absent axis would do nothing; they look it.
        stepButtons[2 * slot]->setEnabled(present);
        stepButtons[2 * slot + 1]->setEnabled(present);
    }
    ShowMachinePicture();
}

void TFormMain::TabControlMethodsChange() {
    const int m = MethodIndex();
    if (!ImageListButton[m].isNull()) ui->BitBtnRun->setIcon(ImageListButton[m]);
    const bool anglesToVector = (m == 0);
    for (QLineEdit* angle : {ui->E1, ui->E2, ui->E3}) angle->setReadOnly(!anglesToVector);
    for (QLineEdit* aux : {ui->E11, ui->E22, ui->E33}) aux->setVisible(!anglesToVector);
    for (QLineEdit* vector : {ui->E4, ui->E5, ui->E6}) vector->setReadOnly(anglesToVector);
    ui->BitBtnFile->setText(FileButtonText());
    Solve(MachineIndex(), m);
}

QString TFormMain::FileButtonText() const { return MethodIndex() == 0 ? tr("Загрузить УП") : tr("Загрузить CLSF"); }

void TFormMain::BitBtnRunClick() { Solve(MachineIndex(), MethodIndex()); }

void TFormMain::CheckBoxStrClick() {
    const bool on = ui->CheckBoxStr->isChecked();
    ui->Estr->setReadOnly(!on);
    ui->Estr->setEnabled(on);
}

void TFormMain::CheckBoxMesFormClick() {
    if (ui->CheckBoxMesForm->isChecked() && messageWindow_ != nullptr) messageWindow_->hide();
}

// The menu item is checkable, so Qt has inverted its mark by the time this
// runs; the box follows the mark (and hides the window through its toggle).
void TFormMain::N5Click() { ui->CheckBoxMesForm->setChecked(ui->N5->isChecked()); }

void TFormMain::N1Click() {
    QApplication::beep();
    FMachineNames.clear();
    QApplication::quit();
}

void TFormMain::N2Click() {
    QApplication::beep();
    try {
        TFormAbout about(this);
        FormAbout_ = &about;
        about.exec();
    } catch (const std::exception&) {
        // The About window is a nicety: whatever fails in it goes unreported.
    }
    FormAbout_ = nullptr;
    TabControlMachineChange();
}

}  // namespace kinecalc
