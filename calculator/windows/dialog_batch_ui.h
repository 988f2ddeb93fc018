// The batch command's questions and answers as the desktop's dialogs.
#pragma once

#include <memory>
#include <vector>

#include <QPointer>
#include <QString>
#include <QStringList>

#include "batch/batch_command.h"
#include "batch/text_viewer.h"

class QProgressDialog;
class QTimer;
class QWidget;

namespace kinecalc {

// "desc|pattern|desc|pattern" into Qt's name filters, one entry per pair that
// shows its pattern once: a description that already names its pattern
// (whatever its case; the dialog matches names in any case) is kept as it
// is, otherwise the pattern is put into it. The all-files pattern "*.*"
// becomes "*", which also takes names without a dot.
QStringList NameFiltersFromPipes(const std::string& filter);

// The chosen name, or where it does not exist the one file beside it that
// differs only in the case of its extension ("part" typed, ".CLS" appended
// by the dialog, "part.cls" on the disk).
QString WithExtensionCaseOnDisk(const QString& path);

class DialogBatchUi : public BatchUi {
public:
    // Every dialog is a child of `parent`, so that it stands above the
    // program's other windows; `log` takes a viewer's late failure.
    DialogBatchUi(QWidget* parent, BatchReport log);
    ~DialogBatchUi() override;

    std::optional<std::string> ChooseFile(BatchFileKind kind) override;
    void ShowMessage(const BatchMessage& message) override;
    void Inform(const BatchMessage& message) override;
    bool ConfirmOverwrite(const BatchMessage& question) override;
    // Starts the viewer and returns at once; a launcher that later ends with
    // a non-zero status is reported through `log` when it ends.
    int OpenForViewing(const std::string& logPath) override;
    // A modal progress dialog with Cancel, shown only once the run has lasted
    // about half a second; the run stays synchronous and events are handled
    // only through the dialog, so the windows stay closed to input meanwhile.
    RecodeProgress Progress() override;

private:
    void CloseProgress();
    void PollViewers();

    QPointer<QWidget> parent_;
    BatchReport log_;
    std::unique_ptr<QProgressDialog> progress_;
    std::vector<TextViewerProcess> viewers_;
    std::unique_ptr<QTimer> viewerWatch_;
};

}  // namespace kinecalc
