// The comparison window on a real pair of files, saved as pictures: as it
// opens, the whole screen around it, zoomed in on one finding as a click on
// its row does, and the plot as its export writes it.
//   kinecalc_compare_screenshots MACHINE NC_FILE CLSF_FILE OUT_PREFIX [FINDING [absolute]]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QScreen>
#include <QSettings>

#include "calculator/windows/language.h"
#include "calculator/windows/compare_command.h"
#include "calculator/windows/form_compare.h"
#include "program/path_text.h"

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
    kinecalc::ApplyLanguage(kinecalc::SystemLanguage());
    if (argc < 5) {
        std::fputs("usage: kinecalc_compare_screenshots MACHINE NC_FILE CLSF_FILE OUT_PREFIX [FINDING [absolute]]\n", stderr);
        return 2;
    }
    const int machine = std::atoi(argv[1]);
    const QString prefix = QString::fromLocal8Bit(argv[4]);
    const int finding = argc > 5 ? std::atoi(argv[5]) : 0;
    const std::shared_ptr<const kinecalc::Machine> chosen(&kinecalc::BuiltInMachine(machine), [](const kinecalc::Machine*) {});
    {
        // The frame is one of the remembered options.
        QSettings settings;
        kinecalc::check::CheckOptions read;
        kinecalc::compare::CompareOptions options;
        kinecalc::LoadCompareOptions(settings, std::string(chosen->Name()), read, options);
        read.frame = argc > 6 && std::strcmp(argv[6], "absolute") == 0 ? kinecalc::ClsfFrame::Absolute
                                                                          : kinecalc::ClsfFrame::AsWritten;
        kinecalc::SaveCompareOptions(settings, std::string(chosen->Name()), read, options);
    }
    auto* window = dynamic_cast<kinecalc::TFormCompare*>(
        kinecalc::RunCompare(nullptr, chosen, kinecalc::PathFromUtf8(argv[2]), kinecalc::PathFromUtf8(argv[3])));
    if (window == nullptr) return 1;
    bool ok = Save(window, prefix + QStringLiteral("_whole.png"));
    Settle();
    const bool screen = QGuiApplication::primaryScreen()->grabWindow(0).save(prefix + QStringLiteral("_screen.png"));
    std::printf("%s %s\n", screen ? "wrote" : "FAILED", qPrintable(prefix + QStringLiteral("_screen.png")));
    ok &= screen;
    window->SelectFinding(finding);
    ok &= Save(window, prefix + QStringLiteral("_finding.png"));
    const QString error = window->Export(kinecalc::TFormCompare::ExportKind::PlotPng, prefix + QStringLiteral("_export_plot"));
    std::printf("%s %s_export_plot\n", error.isEmpty() ? "wrote" : "FAILED", qPrintable(prefix));
    ok &= error.isEmpty();
    return ok ? 0 : 1;
}
