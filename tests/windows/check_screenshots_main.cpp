// The program-check window on a real program, saved as pictures: the whole
// program at the size the window opens with on this screen, the whole screen
// around it, then zoomed in on one finding as a click on its row does, and
// the readout of a motion under the mouse; and the plot and the table as
// their picture exports write them.
//   kinecalc_check_screenshots MACHINE METHOD FILE OUT_PREFIX [FINDING [HOLD_SECONDS]]
// MACHINE is a catalogue row or an own machine's file (NAME.json).
// With HOLD_SECONDS the zoomed window stays open that long, for a picture of
// the whole screen taken from outside (window frame and all).
// With SCREENSHOT_SYNTHETIC_TRAVEL set, made-up positions, feeds and their
// findings are laid over the check (synthetic_travel.h), for pictures of the
// lanes of X, Y, Z and the feed.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTableWidget>
#include <QThread>
#include <QTimer>

#include "calculator/windows/form_program_check.h"
#include "calculator/windows/language.h"
#include "calculator/windows/program_check_command.h"
#include "calculator/windows/program_plot.h"
#include "machines/machine_files.h"
#include "machines/own_machine.h"
#include "program/path_text.h"
#include "synthetic_travel.h"

namespace {

void Settle() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool Save(QWidget* window, const QString& path) {
    Settle();
    const bool saved = window->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The windows in the language of the caller's locale, as the program opens them.
    kinecalc::ApplyLanguage(kinecalc::SystemLanguage());
    if (argc < 5) {
        std::fputs("usage: kinecalc_check_screenshots MACHINE METHOD FILE OUT_PREFIX [FINDING [HOLD_SECONDS]]\n", stderr);
        return 2;
    }
    const std::string machineArgument = argv[1];
    const int method = std::atoi(argv[2]);
    const QString prefix = QString::fromLocal8Bit(argv[4]);
    const int finding = argc > 5 ? std::atoi(argv[5]) : 0;
    const int hold = argc > 6 ? std::atoi(argv[6]) : 0;

    std::shared_ptr<const kinecalc::Machine> chosen;
    if (machineArgument.ends_with(".json")) {
        const kinecalc::MachineLoad load = kinecalc::LoadMachineFiles({kinecalc::PathFromUtf8(argv[1])});
        if (load.machines.empty()) {
            std::fputs("the machine file does not load\n", stderr);
            return 2;
        }
        chosen = std::make_shared<kinecalc::OwnMachine>(load.machines[0]);
    } else {
        chosen.reset(&kinecalc::BuiltInMachine(std::atoi(argv[1])), [](const kinecalc::Machine*) {});
    }
    QWidget* opened = nullptr;
    if (qEnvironmentVariableIsSet("SCREENSHOT_SYNTHETIC_TRAVEL")) {
        auto result = std::make_shared<kinecalc::check::CheckResult>();
        kinecalc::check::SourceIndex index;
        const std::filesystem::path source = kinecalc::PathFromUtf8(argv[3]);
        const auto kind = method == 0 ? kinecalc::check::ProgramKind::Nc : kinecalc::check::ProgramKind::Clsf;
        if (!kinecalc::CheckUnderProgress(nullptr, *chosen, source, kind, {}, *result, index)) return 1;
        kinecalc::test::AddSyntheticTravel(*result);
        auto* window = new kinecalc::TFormProgramCheck(std::move(result), std::move(index), source, chosen, {});
        window->show();
        opened = window;
    } else {
        opened = kinecalc::RunProgramCheck(nullptr, chosen, method, argv[3]);
    }
    auto* window = dynamic_cast<kinecalc::TFormProgramCheck*>(opened);
    if (window == nullptr) return 1;
    bool ok = Save(window, prefix + QStringLiteral("_whole.png"));
    Settle();
    const bool screen = QGuiApplication::primaryScreen()->grabWindow(0).save(prefix + QStringLiteral("_screen.png"));
    std::printf("%s %s\n", screen ? "wrote" : "FAILED", qPrintable(prefix + QStringLiteral("_screen.png")));
    ok &= screen;
    window->SelectFinding(finding);
    ok &= Save(window, prefix + QStringLiteral("_finding.png"));
    auto* plot = dynamic_cast<kinecalc::ProgramPlot*>(window->PlotWidget());
    const QPoint at = plot->LaneRect(0).center();
    QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &move);
    ok &= Save(window, prefix + QStringLiteral("_hover.png"));
    // The two picture exports, as the buttons write them.
    for (const auto& [kind, name] : {std::pair{kinecalc::TFormProgramCheck::ExportKind::PlotPng, "_export_plot"},
                                     std::pair{kinecalc::TFormProgramCheck::ExportKind::TablePng, "_export_table"}}) {
        const QString error = window->Export(kind, prefix + QString::fromLatin1(name));
        std::printf("%s %s%s\n", error.isEmpty() ? "wrote" : "FAILED", qPrintable(prefix), name);
        ok &= error.isEmpty();
    }
    if (hold > 0) {
        QTimer::singleShot(hold * 1000, &application, &QApplication::quit);
        application.exec();
    }
    return ok ? 0 : 1;
}
