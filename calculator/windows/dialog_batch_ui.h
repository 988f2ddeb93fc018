// The batch command's questions and answers as the desktop's dialogs.
#pragma once

#include <memory>

#include <QPointer>
#include <QString>
#include <QStringList>

#include "batch/batch_command.h"

class QProgressDialog;
class QWidget;

namespace kinecalc {

// "desc|pattern|desc|pattern" into Qt's name filters, one "desc (pattern)"
// entry per pair; the all-files pattern "*.*" becomes "*".
QStringList NameFiltersFromPipes(const std::string& filter);

class DialogBatchUi : public BatchUi {
public:
    explicit DialogBatchUi(QWidget* parent);
    ~DialogBatchUi() override;

    std::optional<std::string> ChooseFile(const FileDialogSettings& settings) override;
    void ShowMessage(const std::string& text) override;
    void Inform(const std::string& text) override;
    bool ConfirmOverwrite(const std::string& text) override;
    int OpenForViewing(const std::string& logPath) override;
    // A modal progress dialog with Cancel, shown only once the run has lasted
    // about half a second; the run stays synchronous and events are handled
    // only through the dialog, so the windows stay closed to input meanwhile.
    RecodeProgress Progress() override;

private:
    void CloseProgress();

    QPointer<QWidget> parent_;
    std::unique_ptr<QProgressDialog> progress_;
};

}  // namespace kinecalc
