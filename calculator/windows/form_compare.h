// The comparison window: an NC program against the CLSF file it was posted
// from. The lanes of the angle and the tip distance over the NC motions, the
// findings table with the check's colours and filter, and both source files
// around the selected finding. It owns its result; deleted when closed.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <QWidget>

#include "check/program_files.h"
#include "compare/compare_files.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace kinecalc {

class ComparePlot;

class TFormCompare : public QWidget {
    Q_OBJECT

public:
    TFormCompare(std::shared_ptr<const compare::CompareResult> result, std::filesystem::path nc,
                 std::filesystem::path clsf, std::shared_ptr<const Machine> machine, const check::CheckOptions& read,
                 const compare::CompareOptions& options, QWidget* parent = nullptr);
    ~TFormCompare() override;

    // As a click on a finding's row does: the plot centred on it, both
    // sources at its lines.
    void SelectFinding(int row);
    ComparePlot* Plot() const { return plot_; }
    QTableWidget* Table() const { return table_; }
    QPlainTextEdit* NcSource() const { return ncSource_; }
    QPlainTextEdit* ClsfSource() const { return clsfSource_; }
    const compare::CompareResult& Result() const { return *result_; }
    const compare::CompareOptions& Options() const { return options_; }
    const check::CheckOptions& ReadOptions() const { return read_; }

    // Compares again with the options of the row, kept for the next time.
    // The message to show when a field is not a number, else empty.
    QString Recompare();

    enum class ExportKind { PlotPng, FindingsCsv, PairsCsv };
    // Writes an export (its extension added when the name has none) through
    // a temporary file; refuses either compared file. The message to show,
    // empty when written.
    QString Export(ExportKind kind, const QString& chosen) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    // Runs `apply`, which sets texts of the window, now and again whenever
    // the language changes.
    void Translated(std::function<void()> apply);
    void BuildLayout();
    void FillOptions();
    bool ReadRow(check::CheckOptions& read, compare::CompareOptions& options, QString& error) const;
    void FillSummary();
    void FillTable();
    void ApplyFilter();
    QString Title() const;
    void ShowSources(const compare::CompareFinding& finding);
    void AskAndSave(const QString& caption, const QString& filter, ExportKind kind);
    bool SaveFindingsCsv(const QString& path) const;
    bool SavePairsCsv(const QString& path) const;

    std::shared_ptr<const compare::CompareResult> result_;
    std::filesystem::path nc_, clsf_;
    check::SourceIndex ncIndex_, clsfIndex_;
    std::shared_ptr<const Machine> machine_;
    check::CheckOptions read_;
    compare::CompareOptions options_;

    QLabel* headline_ = nullptr;
    QLabel* summary_ = nullptr;
    QLineEdit* angleTolerance_ = nullptr;
    QLineEdit* positionTolerance_ = nullptr;
    QLineEdit* toolLength_ = nullptr;
    QLineEdit* origin_[3] = {};
    QCheckBox* tcpStart_ = nullptr;
    QComboBox* frame_ = nullptr;
    QComboBox* filter_ = nullptr;
    ComparePlot* plot_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPlainTextEdit* ncSource_ = nullptr;
    QPlainTextEdit* clsfSource_ = nullptr;
    std::vector<std::function<void()>> retranslations_;
};

}  // namespace kinecalc
