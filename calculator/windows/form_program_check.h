// The program-check window: the plot of a checked program beside the table
// of its findings and the source lines around the selected one. It owns its
// result; one window per check, deleted when closed.
#pragma once

#include <filesystem>
#include <memory>

#include <QImage>
#include <QWidget>

#include "check/program_files.h"

namespace Ui {
class TFormProgramCheck;
}

namespace kinecalc {

class TFormProgramCheck : public QWidget {
    Q_OBJECT

public:
    TFormProgramCheck(std::shared_ptr<const check::CheckResult> result, check::SourceIndex index,
                      std::filesystem::path source, std::shared_ptr<const Machine> machine, const check::CheckOptions& options,
                      QWidget* parent = nullptr);
    ~TFormProgramCheck() override;

    // For the tests and the screenshots: a finding selected as by a click.
    void SelectFinding(int row);
    const check::CheckOptions& Options() const { return options_; }

    // Checks the program again with the options in the window's row (tool
    // length, program zero, TCP at the start) and shows the new result; the
    // options are kept for the next check. The message to show when a field
    // is not a number, else empty (the check's own faults are told in a
    // message box, and the old result stays).
    QString Recheck();
    QWidget* PlotWidget() const;

    enum class ExportKind { PlotPng, TablePng, TableCsv, AnglesCsv };
    // Writes an export to the name a user chose, its extension added when
    // the name has none; refuses the checked program itself. Returns the
    // message to show, empty when the file is written.
    QString Export(ExportKind kind, const QString& chosen) const;

    // Writes the plot (titled with the file and the machine) as a picture,
    // the whole table as the filter shows it as a picture, every finding as
    // CSV, the angles of every motion as CSV; each through a temporary file
    // renamed over the target once complete, so that a failure leaves an
    // existing file as it was. False when the file cannot be written.
    bool SavePlotPng(const QString& path) const;
    bool SaveTablePng(const QString& path) const;
    bool SaveTableCsv(const QString& path) const;
    bool SaveAnglesCsv(const QString& path) const;

protected:
    // A language chosen in the main window's menu: the window's texts again.
    void changeEvent(QEvent* event) override;

private:
    void FillOptions();
    void ShowOptionHints();
    // The row's options over the current ones; the first field that is not
    // a number is named in `error`.
    bool ReadOptions(check::CheckOptions& options, QString& error) const;
    void FillSummary();
    void FillTable();
    void ApplyFilter();
    QString Title() const;
    // The whole table as the filter shows it, titled; null when too tall
    // for a picture.
    QImage TablePicture() const;
    void ShowSource(std::uint64_t line);
    void ShowHover(long long motion, QPoint globalPosition);
    void AskAndSave(const QString& caption, const QString& filter, ExportKind kind);

    std::unique_ptr<Ui::TFormProgramCheck> ui;
    std::shared_ptr<const check::CheckResult> result_;
    check::SourceIndex index_;
    std::filesystem::path source_;
    std::shared_ptr<const Machine> machine_;
    check::CheckOptions options_;
};

}  // namespace kinecalc
