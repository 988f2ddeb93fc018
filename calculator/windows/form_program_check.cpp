#include "calculator/windows/form_program_check.h"

#include <cstdio>

#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextStream>
#include <QToolTip>

#include "program/path_text.h"
#include "calculator/windows/program_plot.h"
#include "check/angles_csv.h"
#include "ui_form_program_check.h"

namespace kinecalc {

namespace {

constexpr std::uint64_t kSourceNeighbours = 6;

QString KindText(const check::Finding& finding) {
    switch (finding.kind) {
    case check::FindingKind::Limit: return QStringLiteral("за пределом хода");
    case check::FindingKind::Pole: return QStringLiteral("проход полюса");
    case check::FindingKind::Unreachable: return QStringLiteral("недостижимо");
    case check::FindingKind::Jump: break;
    }
    switch (finding.jumpClass) {
    case check::JumpClass::Unwind: return QStringLiteral("скачок: размотка");
    case check::JumpClass::Flip: return QStringLiteral("скачок: переворот");
    default: return QStringLiteral("скачок: размах");
    }
}

QString LinesText(const check::Finding& finding) {
    if (finding.lastLine == finding.line) return QString::number(finding.line);
    return QStringLiteral("%1–%2").arg(finding.line).arg(finding.lastLine);
}

QString CsvField(const std::string& text) {
    QString field = QString::fromStdString(text);
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"'))) {
        field.replace(QLatin1String("\""), QLatin1String("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}

}  // namespace

TFormProgramCheck::TFormProgramCheck(std::shared_ptr<const check::CheckResult> result, check::SourceIndex index,
                                     std::filesystem::path source, std::shared_ptr<const Machine> machine,
                                     const check::CheckOptions& options, QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TFormProgramCheck>()), result_(std::move(result)),
      index_(std::move(index)), source_(std::move(source)), machine_(std::move(machine)), options_(options) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Проверка программы — %1 — %2")
                       .arg(QString::fromStdString(PathToUtf8(source_.filename())),
                            QString::fromStdString(result_->machine)));
    ui->SourceText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ui->SplitterMain->setStretchFactor(0, 3);
    ui->SplitterMain->setStretchFactor(1, 2);
    ui->SplitterMain->setSizes({760, 460});
    ui->SplitterSide->setSizes({400, 280});
    ui->Plot->SetResult(result_);
    FillSummary();
    FillTable();

    connect(ui->TableFindings, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { SelectFinding(row); });
    connect(ui->Plot, &ProgramPlot::MotionHovered, this, &TFormProgramCheck::ShowHover);
    connect(ui->ButtonShowAll, &QPushButton::clicked, ui->Plot, &ProgramPlot::ShowAll);
    connect(ui->ButtonPlotPng, &QPushButton::clicked, this, [this] {
        AskAndSave(QStringLiteral("График в PNG"), QStringLiteral("PNG (*.png)"), &TFormProgramCheck::SavePlotPng);
    });
    connect(ui->ButtonTablePng, &QPushButton::clicked, this, [this] {
        AskAndSave(QStringLiteral("Таблица в PNG"), QStringLiteral("PNG (*.png)"), &TFormProgramCheck::SaveTablePng);
    });
    connect(ui->ButtonTableCsv, &QPushButton::clicked, this, [this] {
        AskAndSave(QStringLiteral("Таблица в CSV"), QStringLiteral("CSV (*.csv)"), &TFormProgramCheck::SaveTableCsv);
    });
    connect(ui->ButtonAnglesCsv, &QPushButton::clicked, this, [this] {
        AskAndSave(QStringLiteral("Углы в CSV"), QStringLiteral("CSV (*.csv)"), &TFormProgramCheck::SaveAnglesCsv);
    });
}

TFormProgramCheck::~TFormProgramCheck() = default;

QWidget* TFormProgramCheck::PlotWidget() const { return ui->Plot; }

void TFormProgramCheck::FillSummary() {
    const check::CheckSummary& summary = result_->summary;
    QString text = QStringLiteral("%1, %2: %3 движений.")
                       .arg(QString::fromStdString(result_->machine),
                            result_->kind == check::ProgramKind::Nc ? QStringLiteral("УП") : QStringLiteral("CLSF"))
                       .arg(summary.motions);
    for (int slot = 0; slot < check::AxisSlots; ++slot) {
        if (!result_->axes[slot].present) continue;
        const check::AxisSummary& axis = summary.axes[slot];
        text += QStringLiteral("  %1: от %2 до %3, путь %4.")
                    .arg(QString::fromStdString(result_->axes[slot].name),
                         QString::fromStdString(check::DegreesText(axis.min)),
                         QString::fromStdString(check::DegreesText(axis.max)),
                         QString::fromStdString(check::DegreesText(axis.travel)));
    }
    text += QStringLiteral("  Находки: за пределом хода %1, скачки %2, полюс %3, недостижимо %4.")
                .arg(summary.counts[0])
                .arg(summary.counts[1])
                .arg(summary.counts[2])
                .arg(summary.counts[3]);
    ui->LabelSummary->setText(text);
}

void TFormProgramCheck::FillTable() {
    QTableWidget* table = ui->TableFindings;
    table->setRowCount(static_cast<int>(result_->findings.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const check::Finding& f = result_->findings[row];
        const QString axis = f.axis >= 0 ? QString::fromStdString(result_->axes[f.axis].name) : QString();
        const QStringList cells = {LinesText(f), KindText(f), axis,
                                   QString::fromStdString(check::DegreesText(f.value)),
                                   QString::fromStdString(f.detail)};
        for (int column = 0; column < cells.size(); ++column) table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setVisible(false);
}

void TFormProgramCheck::SelectFinding(int row) {
    if (row < 0 || row >= static_cast<int>(result_->findings.size())) return;
    if (ui->TableFindings->currentRow() != row) ui->TableFindings->setCurrentCell(row, 0);
    ui->Plot->CenterOnFinding(row);
    ShowSource(result_->findings[row].line);
}

void TFormProgramCheck::ShowSource(std::uint64_t line) {
    const std::uint64_t first = line > kSourceNeighbours ? line - kSourceNeighbours : 1;
    const std::vector<std::string> lines = check::ReadSourceLines(source_, index_, first, 2 * kSourceNeighbours + 1);
    QString text;
    int marked = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (first + n == line) marked = static_cast<int>(n);
        const std::uint64_t number = first + n;
        text += QStringLiteral("%1 %2  %3\n")
                    .arg(number == line ? QStringLiteral("▶") : QStringLiteral(" "))
                    .arg(number, 7)
                    .arg(QString::fromUtf8(lines[n].data(), static_cast<int>(lines[n].size())));
    }
    ui->SourceText->setPlainText(text);
    // The finding's own line in view, whatever the height of the pane.
    QTextCursor cursor(ui->SourceText->document()->findBlockByNumber(marked));
    ui->SourceText->setTextCursor(cursor);
    ui->SourceText->centerCursor();
}

void TFormProgramCheck::ShowHover(long long motion, QPoint globalPosition) {
    if (motion < 0) {
        QToolTip::hideText();
        return;
    }
    const check::PlotMotion& m = result_->plot[static_cast<std::uint64_t>(motion)];
    const std::vector<std::string> lines = check::ReadSourceLines(source_, index_, m.line, 1);
    QString text = QStringLiteral("Строка %1: %2\n").arg(m.line).arg(
        lines.empty() ? QString() : QString::fromUtf8(lines[0].data(), static_cast<int>(lines[0].size())).left(120));
    for (int slot = 0; slot < check::AxisSlots; ++slot) {
        if (!result_->axes[slot].present) continue;
        text += QStringLiteral("%1 = %2   ").arg(QString::fromStdString(result_->axes[slot].name),
                                               QString::number(m.axis[slot], 'f', 3));
    }
    text += QStringLiteral("наклон = %1").arg(QString::number(m.tilt, 'f', 3));
    QToolTip::showText(globalPosition, text, ui->Plot);
}

void TFormProgramCheck::AskAndSave(const QString& caption, const QString& filter,
                                   bool (TFormProgramCheck::*save)(const QString&) const) {
    const QString path = QFileDialog::getSaveFileName(this, caption, QString(), filter);
    if (path.isEmpty()) return;
    if (!(this->*save)(path))
        QMessageBox::warning(this, caption, QStringLiteral("Невозможно записать файл:\n%1").arg(path));
}

bool TFormProgramCheck::SavePlotPng(const QString& path) const { return ui->Plot->grab().save(path, "PNG"); }

bool TFormProgramCheck::SaveTablePng(const QString& path) const {
    return ui->TableFindings->grab().save(path, "PNG");
}

bool TFormProgramCheck::SaveTableCsv(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream out(&file);
    out << "line,last_line,kind,class,axis,value,limit,detail\n";
    for (const check::Finding& f : result_->findings) {
        out << f.line << ',' << f.lastLine << ',' << check::FindingKindName(f.kind) << ','
            << check::JumpClassName(f.jumpClass) << ','
            << (f.axis >= 0 ? CsvField(result_->axes[f.axis].name) : QString()) << ','
            << QString::fromStdString(check::ExactText(f.value)) << ','
            << (f.hasLimit ? QString::fromStdString(check::ExactText(f.limit)) : QString()) << ','
            << CsvField(f.detail) << '\n';
    }
    out.flush();
    return file.error() == QFileDevice::NoError;
}

bool TFormProgramCheck::SaveAnglesCsv(const QString& path) const {
    // Exact angles are not kept for the plot: the check runs again and
    // writes them as it goes.
    std::FILE* file = OpenFile(PathFromUtf8(path.toStdString()), "wb");
    if (file == nullptr) return false;
    check::AnglesCsv csv(file, *machine_);
    const check::MotionSink sink = [&csv](std::uint64_t line, const check::Pose& pose, const check::Vector& v) {
        csv.Write(line, pose, v);
    };
    check::CheckResult again;
    const int status = result_->kind == check::ProgramKind::Nc
                           ? check::CheckNcFile(*machine_, source_, options_, again, {}, sink)
                           : check::CheckClsfFile(*machine_, source_, options_, again, {}, sink);
    const bool failed = csv.Failed();
    return std::fclose(file) == 0 && !failed && status == 0;
}

}  // namespace kinecalc
