// Drives the real windows and saves pictures of them for people to look at:
// the main window for machines 0, 3 and 17 in both methods, the message
// window with lines, the About window; then, as the whole screen shows them,
// the two windows side by side and a batch run of a large CLSF file with the
// message window over the main window (file dialog, overwrite question,
// progress, result), each dialog checked to be the window on top. Run by
// scripts/screenshots under Xvfb with a window manager.
#include <cstdio>
#include <fstream>
#include <optional>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "calculator/windows/form_about.h"
#include "calculator/windows/form_main.h"
#include "calculator/windows/form_message.h"
#include "calculator/windows/language.h"
#include "calculator/windows/x11_window_type.h"
#include "ui_form_main.h"

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool Save(QWidget* window, const QDir& folder, const QString& name) {
    Settle();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    const bool saved = window->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

bool SaveScreen(const QDir& folder, const QString& name) {
    Settle();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

// Where a dialog and the message window overlap, the dialog must be the
// window the window system shows on top.
bool DialogOnTop(QWidget* dialog, const QWidget& message, const char* what) {
    const QRect overlap = dialog->frameGeometry() & message.frameGeometry();
    if (overlap.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::printf("%s: %s\n", what, overlap.isEmpty() ? "does not overlap the message window" : "stacking not known");
        return true;
    }
    const bool onTop = QGuiApplication::topLevelAt(overlap.center()) == dialog->windowHandle();
    std::printf("%s: %s the message window\n", what, onTop ? "on top of" : "UNDER");
    return onTop;
}

// A CLSF file large enough for the progress dialog to show.
bool WriteLargeClsf(const QString& path, int statements) {
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << "TOOL PATH/SCREENSHOT,TOOL,MILL\r\n";
    for (int n = 0; n < statements; ++n)
        out << "GOTO/" << n % 1000 << ".0000,-25.5000,10.0000,0.0000000,0.7071068,0.7071068\r\n";
    out << "END-OF-PATH\r\n";
    return static_cast<bool>(out);
}

// A text viewer launcher that fails, as one does without a viewer installed.
bool InstallFailingLauncher(const QDir& bin) {
    QFile launcher(bin.filePath(QStringLiteral("xdg-open")));
    if (!launcher.open(QIODevice::WriteOnly)) return false;
    launcher.write("#!/bin/sh\nexit 3\n");
    launcher.close();
    launcher.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + qgetenv("PATH"));
    return true;
}

// The batch button in method 1, answered as a person would: the file typed
// without its extension, the old log replaced. Every dialog is pictured.
bool BatchRun(kinecalc::TFormMain& main, kinecalc::TFormMessage& message, const QDir& folder) {
    QDir work(QDir(folder.absolutePath()).filePath(QStringLiteral("batch-work")));
    work.removeRecursively();
    if (!QDir().mkpath(work.filePath(QStringLiteral("bin")))) return false;
    const QString source = work.filePath(QStringLiteral("large.cls"));
    if (!WriteLargeClsf(source, 3000000) || !InstallFailingLauncher(QDir(work.filePath(QStringLiteral("bin")))))
        return false;
    QFile(source + QStringLiteral(".log")).open(QIODevice::WriteOnly);

    Ui::TFormMain* ui = main.Controls();
    ui->TabControlMachine->setCurrentIndex(5);
    main.TabControlMachineChange();
    ui->TabControlMethods->setCurrentIndex(1);
    main.TabControlMethodsChange();
    // The message window dragged over the middle of the main window, where
    // the dialogs open.
    message.move(main.frameGeometry().center() - QPoint(message.frameGeometry().width() / 2, 40));
    Settle();

    bool ok = true;
    bool progressShot = false;
    int fileDialogs = 0;
    QTimer answer;
    QPointer<QWidget> seen;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || !modal->windowHandle()->isExposed()) return;
        // Pictured from the second look on, once it is mapped and painted.
        if (seen != modal) {
            seen = modal;
            return;
        }
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            ok &= SaveScreen(folder, QStringLiteral("batch_1_file_dialog"));
            ok &= DialogOnTop(files, message, "file dialog");
            // The name typed without its extension; the dialog appends ".CLS".
            files->setDirectory(work.absolutePath());
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(QStringLiteral("large"));
            QMetaObject::invokeMethod(files, "accept");
            if (++fileDialogs > 3) files->reject();  // never stay in the dialog
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            const bool question = box->standardButtons() & QMessageBox::No;
            ok &= SaveScreen(folder, question ? QStringLiteral("batch_2_overwrite") : QStringLiteral("batch_4_result"));
            ok &= DialogOnTop(box, message, question ? "overwrite question" : "result box");
            box->button(QMessageBox::Yes)->click();
        } else if (auto* progress = qobject_cast<QProgressDialog*>(modal); progress && !progressShot) {
            progressShot = true;
            ok &= SaveScreen(folder, QStringLiteral("batch_3_progress"));
            ok &= DialogOnTop(progress, message, "progress dialog");
        }
    });
    answer.start(300);
    main.BitBtnFileClick();
    answer.stop();
    if (!progressShot) std::printf("progress dialog: not shown (the run was too short)\n");
    // The viewer's launcher fails after the run; its line follows shortly.
    QElapsedTimer waited;
    waited.start();
    while (!message.Memo()->toPlainText().contains(QStringLiteral("WinExec")) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    ok &= SaveScreen(folder, QStringLiteral("batch_5_viewer_failed"));
    work.removeRecursively();
    return ok && progressShot;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kinecalc"));
    // The language of the caller's locale, or --language as the program takes it.
    QString languageError;
    const std::optional<kinecalc::Language> language = kinecalc::LanguageArgument(QApplication::arguments(), languageError);
    kinecalc::ApplyLanguage(language.value_or(kinecalc::SystemLanguage()));
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    if (!QDir().mkpath(folder.path())) return 2;

    kinecalc::TFormMain main;
    kinecalc::TFormMessage message(&main);
    main.SetMessageWindow(&message);
    main.show();
    // Framed by the window manager before anything is placed beside it, as
    // it is long before a user's first calculation.
    for (int i = 0; i < 4; ++i) Settle();
    Ui::TFormMain* ui = main.Controls();
    bool ok = true;
    // Faults of the machines folder's files, shown as the program starts.
    if (message.isVisible()) ok &= Save(&message, folder, QStringLiteral("message_window_machine_files"));

    for (int machine : {0, 3, 17}) {
        for (int method : {0, 1}) {
            ui->TabControlMachine->setCurrentIndex(machine);
            main.TabControlMachineChange();
            if (method == 0) {
                ui->E1->setText(QStringLiteral("30"));
                ui->E2->setText(QStringLiteral("45"));
                ui->E3->setText(QStringLiteral("60"));
            }
            ui->TabControlMethods->setCurrentIndex(method);
            main.TabControlMethodsChange();
            ok &= Save(&main, folder, QStringLiteral("main_machine%1_method%2").arg(machine, 2, 10, QLatin1Char('0')).arg(method));
        }
    }

    // Own machines of the user's machines folder, if any, in both methods.
    for (int machine = kinecalc::MachineCount; machine < ui->TabControlMachine->count(); ++machine) {
        for (int method : {0, 1}) {
            ui->TabControlMachine->setCurrentIndex(machine);
            main.TabControlMachineChange();
            ui->TabControlMethods->setCurrentIndex(method);
            if (method == 0) {
                ui->E1->setText(QStringLiteral("-30"));
                ui->E2->setText(QStringLiteral("25"));
                ui->E3->setText(QStringLiteral("40"));
            } else {
                ui->E4->setText(QStringLiteral("0.3"));
                ui->E5->setText(QStringLiteral("-0.4"));
                ui->E6->setText(QStringLiteral("0.866"));
            }
            main.TabControlMethodsChange();
            ok &= Save(&main, folder, QStringLiteral("main_own%1_method%2").arg(machine - kinecalc::MachineCount).arg(method));
            if (method == 0)
                ok &= Save(ui->ImageMachine, folder, QStringLiteral("own%1_sketch").arg(machine - kinecalc::MachineCount));
        }
    }

    ui->TabControlMachine->setCurrentIndex(3);
    main.TabControlMachineChange();
    ui->TabControlMethods->setCurrentIndex(0);
    main.TabControlMethodsChange();
    ui->CheckBoxStr->setChecked(true);
    ui->Estr->setText(QStringLiteral("B=30 C=40"));
    ok &= Save(&main, folder, QStringLiteral("main_line_input"));
    ok &= Save(&message, folder, QStringLiteral("message_window"));
    ok &= SaveScreen(folder, QStringLiteral("screen_both_windows"));

    // A negative angle stepped from 0: its minus sign stays in sight.
    ui->CheckBoxStr->setChecked(false);
    ui->E2->setText(QStringLiteral("0"));
    for (int click = 0; click < 3; ++click) ui->Button4->click();
    ok &= Save(&main, folder, QStringLiteral("main_stepped_negative"));

    QTimer::singleShot(300, &main, [&] {
        if (kinecalc::TFormAbout* about = main.FormAbout()) {
            ok &= Save(about, folder, QStringLiteral("about_window"));
            // Framed as the window manager shows it: a close button only.
            ok &= SaveScreen(folder, QStringLiteral("screen_about"));
            const std::optional<bool> minimise = kinecalc::WindowManagerOffersMinimise(*about);
            std::printf("about window: %s\n", !minimise ? "minimising not known"
                                              : *minimise ? "CAN BE MINIMISED" : "cannot be minimised");
            ok &= minimise != true;
            about->close();
        }
    });
    main.N2Click();

    // The options menu, opened under its menu bar item.
    ui->N3->popup(ui->MainMenuProg->mapToGlobal(ui->MainMenuProg->actionGeometry(ui->N3->menuAction()).bottomLeft()));
    ok &= Save(ui->N3, folder, QStringLiteral("options_menu"));
    ui->N3->hide();

    ok &= BatchRun(main, message, folder);
    return ok ? 0 : 1;
}
