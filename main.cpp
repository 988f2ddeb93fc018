// kinecalc: the desktop calculator's entry point.
#include <cstdio>
#include <exception>

#include <QApplication>
#include <QMessageBox>

#include "batch/interrupt_cleanup.h"
#include "calculator/windows/display_check.h"
#include "calculator/windows/form_main.h"
#include "calculator/windows/form_message.h"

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
        QMessageBox::critical(nullptr, applicationName(), QString::fromUtf8(text));
    }
};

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
    Application application(argc, argv);
    Application::setApplicationName(QStringLiteral("kinecalc"));
    try {
        kinecalc::TFormMain FormMain;
        kinecalc::TFormMessage FormMessage;
        FormMain.SetMessageWindow(&FormMessage);
        FormMain.show();
        Application::exec();
    } catch (const std::exception& error) {
        Application::ShowError(error.what());
    }
    return 0;
}
