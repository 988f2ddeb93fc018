// Drives the real windows and saves pictures of them for people to look at:
// the main window for machines 0, 3 and 17 in both methods, the message
// window with lines, the About window. Run by scripts/screenshots under Xvfb.
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

#include "calculator/windows/form_about.h"
#include "calculator/windows/form_main.h"
#include "calculator/windows/form_message.h"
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

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kinecalc"));
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    if (!QDir().mkpath(folder.path())) return 2;

    kinecalc::TFormMain main;
    kinecalc::TFormMessage message;
    main.SetMessageWindow(&message);
    main.show();
    Ui::TFormMain* ui = main.Controls();
    bool ok = true;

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

    QTimer::singleShot(300, &main, [&] {
        if (kinecalc::TFormAbout* about = main.FormAbout()) {
            ok &= Save(about, folder, QStringLiteral("about_window"));
            about->close();
        }
    });
    main.N2Click();

    // The options menu, opened under its menu bar item.
    ui->N3->popup(ui->MainMenuProg->mapToGlobal(ui->MainMenuProg->actionGeometry(ui->N3->menuAction()).bottomLeft()));
    ok &= Save(ui->N3, folder, QStringLiteral("options_menu"));
    ui->N3->hide();
    return ok ? 0 : 1;
}
