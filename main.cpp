// kinecalc: the desktop calculator's entry point.
#include <clocale>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>

#include <QApplication>
#include <QMessageBox>
#include <QSettings>

#include "batch/interrupt_cleanup.h"
#include "batch/open_failure_report.h"
#include "calculator/windows/display_check.h"
#include "calculator/windows/form_main.h"
#include "calculator/windows/form_message.h"
#include "calculator/windows/language.h"
#include "calculator/windows/window_places.h"
#include "messages/batch_texts.h"

namespace {

// Whatever escapes an event handler is shown once and ends the program, as
// the start-up's own failures are.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            ShowError(error.what());
            exit(0);
        }
        return false;
    }

    static void ShowError(const char* text) {
        QMessageBox::critical(activeWindow(), applicationName(), QString::fromUtf8(text));
    }
};

// A log that cannot be opened or finished is told on the standard error
// stream in the windows' language.
void ReportOpenFailureInWindowLanguage(const std::filesystem::path& path, kinecalc::FileAccess access) {
    std::fputs(kinecalc::OpenFailureText(kinecalc::CurrentLanguage(), path, access).c_str(), stderr);
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string note = kinecalc::MissingDisplayNote(argc, argv);
    if (!note.empty()) {
        std::fprintf(stderr, "%s\n", note.c_str());
        return 1;
    }
    // Ended by a signal, a closed session or a lost display in the middle of
    // a recoding, the program leaves no temporary log behind.
    kinecalc::RemoveTemporaryLogOnEarlyEnd();
    kinecalc::SetOpenFailureReport(ReportOpenFailureInWindowLanguage);
    Application application(argc, argv);
    // The settings file: the places of the two windows and the program
    // check's options for positions and feeds (check_settings.h).
    Application::setOrganizationName(QStringLiteral("kinecalc"));
    Application::setApplicationName(QStringLiteral("kinecalc"));
    // Qt has set the process to the user's locale; the C library's number
    // conversions keep the point all the same, whoever calls them.
    std::setlocale(LC_NUMERIC, "C");
    // The language before any window: the menu's choice of an earlier run,
    // else the system's; --language for this run only.
    QSettings settings;
    QString languageError;
    const std::optional<kinecalc::Language> language = kinecalc::LanguageArgument(Application::arguments(), languageError);
    if (!languageError.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(languageError));
        return 2;
    }
    kinecalc::ApplyLanguage(language.value_or(kinecalc::SavedLanguage(settings)));
    try {
        kinecalc::TFormMain FormMain;
        kinecalc::TFormMessage FormMessage(&FormMain);
        // The places first: the faults of machine files read at start-up
        // show the message window as soon as it is set.
        kinecalc::RestoreWindowPlaces(settings, FormMain, FormMessage);
        FormMain.SetMessageWindow(&FormMessage);
        FormMain.show();
        Application::exec();
        kinecalc::SaveWindowPlaces(settings, FormMain, FormMessage);
    } catch (const std::exception& error) {
        Application::ShowError(error.what());
    }
    return 0;
}
