/*
 * Puts the batch command's requests to the user through Qt dialogs, each parented to the given
 * window. Every file dialog, message and question first closes any open progress dialog. Progress
 * replaces the dialog with a new modal one and returns a callback that moves its bar and reports
 * Cancel. Viewers started by OpenForViewing are kept in a list and polled by a timer until they
 * exit, and a non-zero exit status goes to the log callback.
 */
#include "calculator/windows/dialog_batch_ui.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTimer>

#include "calculator/windows/language.h"
#include "messages/batch_texts.h"

namespace kinecalc {

namespace {
constexpr int kProgressSteps = 1000;
constexpr int kProgressShowAfterMs = 500;
// How often, in milliseconds, the running viewers are checked for exit.
constexpr int kViewerPollMs = 200;

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The message's text in the program's current language.
QString Text(const BatchMessage& message) { return FromUtf8(BatchText(CurrentLanguage(), message)); }
}  // namespace

QStringList NameFiltersFromPipes(const std::string& filter) {
    // Captures the text before a trailing parenthesised pattern list, and the list itself: "CLSF
    // (*.cls)" gives "CLSF " and "*.cls".
    static const QRegularExpression namedPattern(QStringLiteral("^(.*)\\(([^()]*)\\)\\s*$"));
    const QStringList parts = FromUtf8(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Walks the description and pattern pairs; a last description without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        // "*.*" means every file on the system these filters come from; here
        // it would leave out names without a dot.
        const QString pattern = parts[i + 1] == QLatin1String("*.*") ? QStringLiteral("*") : parts[i + 1];
        const QRegularExpressionMatch named = namedPattern.match(description);
        // Example: "Text|*.txt" gives "Text (*.txt)", "Text (*.TXT)|*.txt" is kept as it is, and
        // "Text (*.doc)|*.txt" becomes "Text (*.txt)".
        if (!named.hasMatch())
            filters << QStringLiteral("%1 (%2)").arg(description, pattern);
        else if (named.captured(2).compare(pattern, Qt::CaseInsensitive) == 0)
            filters << description;
        else
            filters << QStringLiteral("%1(%2)").arg(named.captured(1), pattern);
    }
    return filters;
}

QString WithExtensionCaseOnDisk(const QString& path) {
    const QFileInfo chosen(path);
    // Nothing is searched for when the name is empty, already exists, or has no extension.
    if (path.isEmpty() || chosen.exists() || chosen.suffix().isEmpty()) return path;
    // The file name up to and including the dot before the suffix.
    const QString head = chosen.fileName().left(chosen.fileName().size() - chosen.suffix().size());
    QStringList matches;
    for (const QString& name : chosen.dir().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (name.size() == chosen.fileName().size() && name.startsWith(head) &&
            name.mid(head.size()).compare(chosen.suffix(), Qt::CaseInsensitive) == 0)
            matches << name;
    // No match, or more than one, keeps the path as chosen.
    return matches.size() == 1 ? chosen.dir().filePath(matches.first()) : path;
}

DialogBatchUi::DialogBatchUi(QWidget* parent, BatchReport log) : parent_(parent), log_(std::move(log)) {}

DialogBatchUi::~DialogBatchUi() = default;

std::optional<std::string> DialogBatchUi::ChooseFile(BatchFileKind kind) {
    CloseProgress();
    const FileDialogSettings settings = FileDialogSettingsFor(CurrentLanguage(), kind);
    QFileDialog dialog(parent_, FromUtf8(settings.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The name need not exist: the command itself reports a missing file.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The extension the dialog adds to a name typed without one.
    dialog.setDefaultSuffix(FromUtf8(settings.defaultExtension));
    dialog.setNameFilters(NameFiltersFromPipes(settings.filter));
    dialog.setSizeGripEnabled(true);
    // Cancel gives nullopt, while an accepted dialog without a selection gives an empty string.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? std::string() : WithExtensionCaseOnDisk(files.first()).toStdString();
}

void DialogBatchUi::ShowMessage(const BatchMessage& message) {
    CloseProgress();
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), Text(message), QMessageBox::Ok,
                    parent_);
    box.exec();
}

void DialogBatchUi::Inform(const BatchMessage& message) {
    CloseProgress();
    QMessageBox box(QMessageBox::Information, QCoreApplication::translate("DialogBatchUi", "Информация"), Text(message), QMessageBox::Yes,
                    parent_);
    box.exec();
}

bool DialogBatchUi::ConfirmOverwrite(const BatchMessage& question) {
    CloseProgress();
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("DialogBatchUi", "Подтверждение"), Text(question),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    // Enter confirms the overwrite.
    box.setDefaultButton(QMessageBox::Yes);
    // Escape or the title-bar close button count as No, never as leave to overwrite.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

int DialogBatchUi::OpenForViewing(const std::string& logPath) {
    TextViewerProcess viewer = TextViewerProcess::Start(logPath);
    // A viewer that failed to start is reported at once and is not tracked.
    if (viewer.StartError() != 0) return viewer.StartError();
    viewers_.push_back(std::move(viewer));
    // The timer is created once and reused; restarting it for each new viewer keeps polling while
    // any viewer runs.
    if (!viewerWatch_) {
        viewerWatch_ = std::make_unique<QTimer>();
        // The lambda captures this, and the timer belongs to this object, so it is destroyed along
        // with the object.
        QObject::connect(viewerWatch_.get(), &QTimer::timeout, [this] { PollViewers(); });
    }
    viewerWatch_->start(kViewerPollMs);
    return 0;
}

void DialogBatchUi::PollViewers() {
    for (auto viewer = viewers_.begin(); viewer != viewers_.end();) {
        const std::optional<int> status = viewer->PollExit();
        if (!status) {
            ++viewer;
            continue;
        }
        // Only a non-zero exit status is reported, and only when a log callback was given.
        if (*status != 0 && log_) log_({BatchMessageCode::ViewerFailed, {}, *status});
        // erase returns the next element, so the loop goes on without skipping one.
        viewer = viewers_.erase(viewer);
    }
    // Polling stops once no viewer is left, and OpenForViewing starts it again.
    if (viewers_.empty()) viewerWatch_->stop();
}

RecodeProgress DialogBatchUi::Progress() {
    // Any previous dialog is destroyed first, so only one exists at a time.
    CloseProgress();
    // The dialog's own Cancel button, in the language of Qt's translations.
    progress_ = std::make_unique<QProgressDialog>(parent_);
    progress_->setLabelText(QCoreApplication::translate("DialogBatchUi", "Перекодирование файла..."));
    progress_->setRange(0, kProgressSteps);
    progress_->setWindowModality(Qt::ApplicationModal);
    progress_->setMinimumDuration(kProgressShowAfterMs);
    progress_->setAutoClose(true);
    progress_->setValue(0);  // starts the clock for the half second
    // A weak handle: once CloseProgress or a message destroys the dialog, the callback just keeps
    // returning true.
    QPointer<QProgressDialog> dialog = progress_.get();
    return [dialog](std::uint64_t done, std::uint64_t total) {
        if (dialog == nullptr) return true;
        // Example: 250 of 1000 gives 250. Reaching the total fills the bar, and with autoClose the
        // dialog then hides.
        const int value = total == 0 ? 0 : static_cast<int>(done * kProgressSteps / total);
        dialog->setValue(std::min(value, kProgressSteps));
        return !dialog->wasCanceled();
    };
}

void DialogBatchUi::CloseProgress() { progress_.reset(); }

}  // namespace kinecalc
