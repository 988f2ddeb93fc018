#include "calculator/windows/dialog_batch_ui.h"

#include <algorithm>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>

namespace kinecalc {

namespace {
constexpr int kProgressSteps = 1000;
constexpr int kProgressShowAfterMs = 500;

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

QStringList NameFiltersFromPipes(const std::string& filter) {
    const QStringList parts = FromUtf8(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // "*.*" means every file on the system these filters come from; here
        // it would leave out names without a dot.
        const QString pattern = parts[i + 1] == QLatin1String("*.*") ? QStringLiteral("*") : parts[i + 1];
        filters << QStringLiteral("%1 (%2)").arg(parts[i], pattern);
    }
    return filters;
}

DialogBatchUi::DialogBatchUi(QWidget* parent) : parent_(parent) {}

DialogBatchUi::~DialogBatchUi() = default;

std::optional<std::string> DialogBatchUi::ChooseFile(const FileDialogSettings& settings) {
    CloseProgress();
    QFileDialog dialog(parent_, FromUtf8(settings.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The name need not exist: the command itself reports a missing file.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(FromUtf8(settings.defaultExtension));
    dialog.setNameFilters(NameFiltersFromPipes(settings.filter));
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? std::string() : files.first().toStdString();
}

void DialogBatchUi::ShowMessage(const std::string& text) {
    CloseProgress();
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), FromUtf8(text), QMessageBox::Ok,
                    parent_);
    box.exec();
}

void DialogBatchUi::Inform(const std::string& text) {
    CloseProgress();
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), FromUtf8(text), QMessageBox::Yes,
                    parent_);
    box.exec();
}

bool DialogBatchUi::ConfirmOverwrite(const std::string& text) {
    CloseProgress();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), FromUtf8(text),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape or the title-bar close button count as No, never as leave to overwrite.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

int DialogBatchUi::OpenForViewing(const std::string& logPath) { return OpenInTextViewer(logPath); }

RecodeProgress DialogBatchUi::Progress() {
    CloseProgress();
    progress_ = std::make_unique<QProgressDialog>(QStringLiteral("Перекодирование файла..."),
                                                  QStringLiteral("Cancel"), 0, kProgressSteps, parent_);
    progress_->setWindowModality(Qt::ApplicationModal);
    progress_->setMinimumDuration(kProgressShowAfterMs);
    progress_->setAutoClose(true);
    progress_->setValue(0);  // starts the clock for the half second
    QPointer<QProgressDialog> dialog = progress_.get();
    return [dialog](std::uint64_t done, std::uint64_t total) {
        if (dialog == nullptr) return true;
        const int value = total == 0 ? 0 : static_cast<int>(done * kProgressSteps / total);
        dialog->setValue(std::min(value, kProgressSteps));
        return !dialog->wasCanceled();
    };
}

void DialogBatchUi::CloseProgress() { progress_.reset(); }

}  // namespace kinecalc
