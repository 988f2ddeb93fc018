/*
 * The program check window shows one check result in several views: a table of findings, a plot of
 * the motions, a summary line, and the source lines around the selected finding. The result and
 * the machine are held by shared pointer, so they outlive a reload of the main window's tabs.
 * Table row n always stands for result_->findings[n], because the filter only hides rows and never
 * removes them. Recheck reads the option fields into a copy of options_ and runs the check again.
 * Only a check that completes replaces result_, index_ and options_, and every view is then filled
 * again. The export buttons ask for a path and pass it to Export, which picks the writer for that
 * kind.
 */
#include "calculator/windows/form_program_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextStream>

#include "program/path_text.h"
#include "calculator/windows/check_settings.h"
#include "calculator/windows/language.h"
#include "calculator/windows/program_check_command.h"
#include "calculator/windows/program_check_view.h"
#include "calculator/windows/program_plot.h"
#include "check/angles_csv.h"
#include "engine/machine_geometry.h"
#include "messages/check_texts.h"
#include "ui_form_program_check.h"

namespace kinecalc {

namespace {

// The source pane shows this many lines on each side of a finding's line, 13 in all (2 * 6 + 1).
constexpr std::uint64_t kSourceNeighbours = 6;
// The size requested from CheckWindowPlace, and the size used at the origin when no screen is
// known.
const QSize kPreferredSize(1180, 720);
// The tallest table picture written: beyond it a picture viewer gives up
// long before the reader does; the CSV holds any number of rows.
constexpr int kTallestTablePicture = 30000;

// The order of the cells FillTable builds; changeEvent uses its raw numbers 1, 2 and 5 for
// severity, kind and detail.
enum Column { ColumnLines, ColumnSeverity, ColumnKind, ColumnAxis, ColumnValue, ColumnDetail };

QString LinesText(const check::Finding& finding) {
    if (finding.line == 0) return QCoreApplication::translate("kinecalc::TFormProgramCheck", "весь файл");  // a finding of the whole file (no motions)
    if (finding.lastLine == finding.line) return QString::number(finding.line);
    return QStringLiteral("%1–%2").arg(finding.line).arg(finding.lastLine);
}

// How each kind is counted in the summary line.
const char* const kSummaryKindNames[check::FindingKindCount] = {
    QT_TRANSLATE_NOOP("kinecalc::TFormProgramCheck", "за пределом хода"),
    QT_TRANSLATE_NOOP("kinecalc::TFormProgramCheck", "скачки"),
    QT_TRANSLATE_NOOP("kinecalc::TFormProgramCheck", "полюс"),
    QT_TRANSLATE_NOOP("kinecalc::TFormProgramCheck", "недостижимо"),
    QT_TRANSLATE_NOOP("kinecalc::TFormProgramCheck", "вырожденный вектор"),
    QT_TRANSLATE_NOOP("kinecalc::TFormProgramCheck", "число не прочитано"),
    QT_TRANSLATE_NOOP("kinecalc::TFormProgramCheck", "система координат (MSYS)"),
    QT_TRANSLATE_NOOP("kinecalc::TFormProgramCheck", "не понято"),
    QT_TRANSLATE_NOOP("kinecalc::TFormProgramCheck", "движения не распознаны"),
    QT_TRANSLATE_NOOP("kinecalc::TFormProgramCheck", "ход линейной оси"),
    QT_TRANSLATE_NOOP("kinecalc::TFormProgramCheck", "скорость оси")};

// A length as the options row shows it: no trailing zeros, the point.
QString PlainNumber(double value) { return QString::number(value, 'g', 12); }

// A field is quoted only when it holds a comma or a quote, and inner quotes are doubled: a"b,c
// becomes "a""b,c".
QString CsvField(const std::string& text) {
    QString field = QString::fromStdString(text);
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"'))) {
        field.replace(QLatin1String("\""), QLatin1String("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}

// A null image or a file that cannot be opened fails before anything is written. A failed encode
// cancels the QSaveFile, so an existing file at path is left as it was. Only a successful commit
// counts as written.
bool SaveImage(const QImage& image, const QString& path) {
    QSaveFile file(path);
    if (image.isNull() || !file.open(QIODevice::WriteOnly)) return false;
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

// Takes shared ownership of the result and the machine and keeps its own copy of the options.
// Every later view reads them through result_ and machine_.
TFormProgramCheck::TFormProgramCheck(std::shared_ptr<const check::CheckResult> result, check::SourceIndex index,
                                     std::filesystem::path source, std::shared_ptr<const Machine> machine,
                                     const check::CheckOptions& options, QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TFormProgramCheck>()), result_(std::move(result)),
      index_(std::move(index)), source_(std::move(source)), machine_(std::move(machine)), options_(options) {
    ui->setupUi(this);
    // The window deletes itself when closed, so the caller keeps no pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Проверка программы — %1").arg(Title()));
    ui->SourceText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QFont bold = ui->LabelHeadline->font();
    bold.setBold(true);
    ui->LabelHeadline->setFont(bold);

    // Within the screen area of the window it opens from, whatever its size
    // and scale.
    QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    // The preferred size is fitted into the available area of the opener's screen; without any
    // screen the window opens at the origin at the preferred size.
    const QRect place = screen != nullptr ? CheckWindowPlace(screen->availableGeometry(), kPreferredSize)
                                          : QRect(QPoint(0, 0), kPreferredSize);
    setGeometry(place);
    ui->SplitterMain->setStretchFactor(0, 3);
    ui->SplitterMain->setStretchFactor(1, 2);
    // The first split is 3:2: a 1180-pixel-wide place gives 708 for the plot side and 472 for the
    // side pane. The stretch factors keep that ratio when the window is resized.
    ui->SplitterMain->setSizes({place.width() * 3 / 5, place.width() * 2 / 5});
    ui->SplitterSide->setSizes({place.height() * 3 / 5, place.height() * 2 / 5});
    ui->SplitterMain->setChildrenCollapsible(false);
    ui->SplitterSide->setChildrenCollapsible(false);

    // The plot gets the result before the table is filled, because selecting a row asks the plot
    // to centre on that finding.
    ui->Plot->SetResult(result_);
    FillOptions();
    FillSummary();
    FillTable();

    // The row comes straight from the table; SelectFinding ignores out-of-range rows such as -1.
    connect(ui->TableFindings, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { SelectFinding(row); });
    connect(ui->ComboSeverity, &QComboBox::currentIndexChanged, this, &TFormProgramCheck::ApplyFilter);
    connect(ui->Plot, &ProgramPlot::MotionHovered, this, &TFormProgramCheck::ShowHover);
    connect(ui->ButtonShowAll, &QPushButton::clicked, ui->Plot, &ProgramPlot::ShowAll);
    // Recheck returns an empty text both on success and when the check stops without completing,
    // so only a bad option field produces a warning.
    connect(ui->ButtonRecheck, &QPushButton::clicked, this, [this] {
        const QString error = Recheck();
        if (!error.isEmpty()) QMessageBox::warning(this, tr("Проверка программы"), error);
    });
    // Each export button passes its own dialog caption, file filter and ExportKind to the shared
    // AskAndSave path.
    connect(ui->ButtonPlotPng, &QPushButton::clicked, this,
            [this] { AskAndSave(tr("График в PNG"), QStringLiteral("PNG (*.png)"), ExportKind::PlotPng); });
    connect(ui->ButtonTablePng, &QPushButton::clicked, this,
            [this] { AskAndSave(tr("Таблица в PNG"), QStringLiteral("PNG (*.png)"), ExportKind::TablePng); });
    connect(ui->ButtonTableCsv, &QPushButton::clicked, this,
            [this] { AskAndSave(tr("Таблица в CSV"), QStringLiteral("CSV (*.csv)"), ExportKind::TableCsv); });
    connect(ui->ButtonAnglesCsv, &QPushButton::clicked, this,
            [this] { AskAndSave(tr("Углы в CSV"), QStringLiteral("CSV (*.csv)"), ExportKind::AnglesCsv); });
}

TFormProgramCheck::~TFormProgramCheck() = default;

// The form's texts and those the window makes; the option fields keep what
// is typed in them, the table and the plot what they show.
void TFormProgramCheck::changeEvent(QEvent* event) {
    // retranslateUi resets the texts the form sets, so the title and the option hints the window
    // builds itself are set again afterwards.
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        setWindowTitle(tr("Проверка программы — %1").arg(Title()));
        ShowOptionHints();
        FillSummary();
        // The findings' titles, severities and details are the catalogue's;
        // the table keeps its rows, filter and selection.
        QTableWidget* table = ui->TableFindings;
        for (int row = 0; row < table->rowCount(); ++row) {
            // Row and finding indices match because FillTable makes one row per finding, in order.
            const check::Finding& f = result_->findings[row];
            table->item(row, 1)->setText(SeverityText(f.severity));
            table->item(row, 2)->setText(FindingKindText(f));
            table->item(row, 5)->setText(FindingDetailText(f, *result_));
        }
        // Asks the plot to paint again after the language change.
        ui->Plot->update();
    }
    QWidget::changeEvent(event);
}

QWidget* TFormProgramCheck::PlotWidget() const { return ui->Plot; }

// The source file's name and the machine's name, such as "part.nc — name". It is used in the
// window title, the plot picture and the heading of the table picture.
QString TFormProgramCheck::Title() const {
    return QStringLiteral("%1 — %2").arg(QString::fromStdString(PathToUtf8(source_.filename())),
                                         QString::fromStdString(result_->machine));
}

void TFormProgramCheck::FillOptions() {
    // Positions and feeds need the machine's geometry: without it the row
    // stays, greyed, and says why.
    const MachineGeometry* geometry = machine_->Geometry();
    // The option row works when either the machine or the result has geometry; otherwise it is
    // greyed.
    ui->WidgetOptions->setEnabled(geometry != nullptr || result_->hasGeometry);
    ui->EditToolLength->setText(PlainNumber(options_.toolLength));
    ui->CheckTcpStart->setChecked(options_.tcpStart);
    // The machine file's zero shows greyed in empty fields: empty means it.
    const Vec3 fileOrigin = geometry != nullptr ? geometry->origin : Vec3{0, 0, 0};
    QLineEdit* const edits[3] = {ui->EditOriginX, ui->EditOriginY, ui->EditOriginZ};
    for (int i = 0; i < 3; ++i) {
        edits[i]->setPlaceholderText(PlainNumber(fileOrigin[i]));
        // An origin is shown only when options_ carries one; otherwise the field stays empty and
        // shows the file's zero as a placeholder.
        edits[i]->setText(options_.origin ? PlainNumber((*options_.origin)[i]) : QString());
    }
    // ShowOptionHints reads isEnabled, so it must run after setEnabled above.
    ShowOptionHints();
}

// The row's tooltip is set only while the row is greyed; the origin label's tooltip is set each
// time.
void TFormProgramCheck::ShowOptionHints() {
    if (!ui->WidgetOptions->isEnabled())
        ui->WidgetOptions->setToolTip(tr("Длина инструмента, ноль и TCP нужны для положений линейных осей и подач: "
                                         "у станка нет геометрии в файле станка."));
    const MachineGeometry* geometry = machine_->Geometry();
    const Vec3 fileOrigin = geometry != nullptr ? geometry->origin : Vec3{0, 0, 0};
    ui->LabelOrigin->setToolTip(tr("Пусто: ноль из файла станка (X %1, Y %2, Z %3)")
                                    .arg(PlainNumber(fileOrigin[0]), PlainNumber(fileOrigin[1]), PlainNumber(fileOrigin[2])));
}

// Fills options from the fields and returns false with error set at the first field that is not a
// number. toolLength and tcpStart may already be written when an origin field fails, which is why
// Recheck passes in a copy.
bool TFormProgramCheck::ReadOptions(check::CheckOptions& options, QString& error) const {
    // The point or a comma, whatever the locale.
    const auto number = [](const QLineEdit* edit, double& value) {
        bool ok = false;
        // Trimmed, with a comma read as a point: " 1,5" gives 1.5. An empty or unparsable text
        // fails through ok, and a non-finite value fails through isfinite.
        value = edit->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok && std::isfinite(value);
    };
    double length = 0;
    if (!number(ui->EditToolLength, length)) {
        error = tr("Длина инструмента — не число: «%1»").arg(ui->EditToolLength->text());
        return false;
    }
    options.toolLength = length;
    options.tcpStart = ui->CheckTcpStart->isChecked();
    // Any field filled sets the zero; the empty ones keep the file's value.
    const QLineEdit* const edits[3] = {ui->EditOriginX, ui->EditOriginY, ui->EditOriginZ};
    const MachineGeometry* geometry = machine_->Geometry();
    // Starting from the file's zero lets an empty field keep its file coordinate. With a file zero
    // of (0, 0, 100) and only Z typed as 50, the origin becomes (0, 0, 50).
    Vec3 origin = geometry != nullptr ? geometry->origin : Vec3{0, 0, 0};
    bool given = false;
    for (int i = 0; i < 3; ++i) {
        if (edits[i]->text().trimmed().isEmpty()) continue;
        if (!number(edits[i], origin[i])) {
            // "XYZ"[i] picks the letter of the failing axis for the message.
            error = tr("Ноль %1 — не число: «%2»").arg(QLatin1Char("XYZ"[i])).arg(edits[i]->text());
            return false;
        }
        given = true;
    }
    // With no field filled the origin stays unset, so the file's zero applies.
    options.origin = given ? std::optional<Vec3>(origin) : std::nullopt;
    return true;
}

// Runs the check again on the same source and program kind. On a bad field the error is returned;
// when CheckUnderProgress returns false the window keeps its old result and options. Otherwise the
// options are saved for this machine and all views are refilled.
QString TFormProgramCheck::Recheck() {
    check::CheckOptions options = options_;
    QString error;
    if (!ReadOptions(options, error)) return error;
    auto result = std::make_shared<check::CheckResult>();
    check::SourceIndex index;
    // A check that did not complete is not reported as an error, and nothing is changed or saved.
    if (!CheckUnderProgress(this, *machine_, source_, result_->kind, options, *result, index)) return {};
    QSettings settings;
    SaveCheckOptions(settings, std::string(machine_->Name()), options);
    options_ = options;
    result_ = std::move(result);
    index_ = std::move(index);
    ui->Plot->SetResult(result_);
    FillOptions();
    FillSummary();
    FillTable();
    // FillTable makes every row visible again, so the combo's filter is applied anew to the new
    // rows.
    ApplyFilter();
    // The source pane belonged to the previous selection, whose row may mean another finding now.
    ui->SourceText->clear();
    return {};
}

// The headline counts findings by severity. The summary then names the machine, the program kind
// and the motion count, adds each present axis's range and path when there are motions, and lists
// only kinds with a non-zero count, such as "скачки 3, полюс 1".
void TFormProgramCheck::FillSummary() {
    ui->LabelHeadline->setText(HeadlineText(CountSeverities(result_->findings)));
    const check::CheckSummary& summary = result_->summary;
    QString text = QStringLiteral("%1, %2: %3.")
                       .arg(QString::fromStdString(result_->machine),
                            result_->kind == check::ProgramKind::Nc ? tr("УП") : QStringLiteral("CLSF"),
                            MotionsText(summary.motions));
    // An axis that never moved has no range to tell.
    for (int slot = 0; slot < check::AxisSlots && summary.motions > 0; ++slot) {
        if (!result_->axes[slot].present) continue;
        const check::AxisSummary& axis = summary.axes[slot];
        text += tr("  %1: от %2° до %3°, путь %4°.")
                    .arg(QString::fromStdString(result_->axes[slot].name),
                         QString::fromStdString(check::DegreesText(axis.min)),
                         QString::fromStdString(check::DegreesText(axis.max)),
                         QString::fromStdString(check::DegreesText(axis.travel)));
    }
    QStringList kinds;
    for (int kind = 0; kind < check::FindingKindCount; ++kind) {
        if (summary.counts[kind] == 0) continue;
        // The names are marked with the class's own translation context, so tr finds their
        // translations here.
        kinds << QStringLiteral("%1 %2").arg(tr(kSummaryKindNames[kind])).arg(summary.counts[kind]);
    }
    text += kinds.isEmpty() ? tr("  Находок нет.") : tr("  Находки: %1.").arg(kinds.join(QStringLiteral(", ")));
    ui->LabelSummary->setText(text);
}

// setRowCount resizes the table to the findings, and setItem replaces any item left from an
// earlier fill. Each cell is tinted by its finding's severity.
void TFormProgramCheck::FillTable() {
    QTableWidget* table = ui->TableFindings;
    table->setRowCount(static_cast<int>(result_->findings.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const check::Finding& f = result_->findings[row];
        const QStringList cells = {LinesText(f), SeverityText(f.severity), FindingKindText(f),
                                   FindingAxisName(*result_, f.axis), FindingValueText(f),
                                   FindingDetailText(f, *result_)};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setBackground(SeverityTint(f.severity));
            table->setItem(row, column, item);
        }
    }
    // Columns are sized to their contents once, with the detail column taking the rest of the
    // width.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setVisible(false);
}

// The combo's index is cast to SeverityFilter, so its entries must follow that enum's order. Rows
// are hidden, never removed.
void TFormProgramCheck::ApplyFilter() {
    const auto filter = static_cast<SeverityFilter>(ui->ComboSeverity->currentIndex());
    for (int row = 0; row < ui->TableFindings->rowCount(); ++row)
        ui->TableFindings->setRowHidden(row, !FilterShows(filter, result_->findings[row].severity));
}

// setCurrentCell emits currentCellChanged, which calls this method again. The check on currentRow
// lets that second call pass through without setting the cell once more.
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
        // If the line is not among those read, for example past the file's end, marked stays 0.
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

// A negative motion means the pointer is over no motion, and the readout is cleared.
void TFormProgramCheck::ShowHover(long long motion, QPoint) {
    if (motion < 0) {
        ui->Plot->ShowReadout({});
        return;
    }
    const check::PlotMotion& m = result_->plot[static_cast<std::uint64_t>(motion)];
    const std::vector<std::string> lines = check::ReadSourceLines(source_, index_, m.line, 1);
    QString text = tr("Строка %1: %2\n").arg(m.line).arg(
        lines.empty() ? QString() : QString::fromUtf8(lines[0].data(), static_cast<int>(lines[0].size())).left(120));
    for (int slot = 0; slot < check::AxisSlots; ++slot) {
        if (!result_->axes[slot].present) continue;
        text += QStringLiteral("%1 = %2   ").arg(QString::fromStdString(result_->axes[slot].name), DegreesLabel(m.axis[slot], 3));
    }
    text += tr("наклон = %1").arg(DegreesLabel(m.tilt, 3));
    // Positions and feed are shown only when the travel record has one entry per plotted motion,
    // so the same index reaches both.
    if (result_->hasGeometry && result_->travel.Size() == result_->plot.Size()) {
        const check::PlotTravel& t = result_->travel[static_cast<std::uint64_t>(motion)];
        QStringList positions;
        for (int i = 0; i < 3; ++i) positions << tr("%1 = %2 мм").arg(LinearAxisName(*result_, i), PlainLabel(t.position[i], 3));
        text += QLatin1Char('\n') + positions.join(QStringLiteral("   ")) + QLatin1Char('\n');
        // A feed of zero or less is shown as a rapid move.
        text += t.feed <= 0 ? tr("ускоренный ход")
                            : tr("подача %1 мм/мин, достижимая %2 мм/мин")
                                  .arg(PlainLabel(t.feed, 0), PlainLabel(t.reachableFeed, 0));
    }
    ui->Plot->ShowReadout(text);
}

// An empty path means the dialog was cancelled, and nothing is written.
void TFormProgramCheck::AskAndSave(const QString& caption, const QString& filter, ExportKind kind) {
    const QString path = QFileDialog::getSaveFileName(this, caption, QString(), filter);
    if (path.isEmpty()) return;
    const QString error = Export(kind, path);
    if (!error.isEmpty()) QMessageBox::warning(this, caption, error);
}

// Forces the extension for the kind and refuses to overwrite the checked program itself. It
// returns an empty text on success and a message on failure.
QString TFormProgramCheck::Export(ExportKind kind, const QString& chosen) const {
    const bool png = kind == ExportKind::PlotPng || kind == ExportKind::TablePng;
    const QString path = WithExtension(chosen, png ? QStringLiteral(".png") : QStringLiteral(".csv"));
    if (IsSameFile(path, source_))
        return tr("Это файл проверяемой программы, он не будет заменён:\n%1").arg(path);
    bool written = false;
    switch (kind) {
    case ExportKind::PlotPng: written = SavePlotPng(path); break;
    case ExportKind::TablePng: {
        const QImage picture = TablePicture();
        // A null picture means the table is too tall, which is told apart from a failed write.
        if (picture.isNull()) return tr("Таблица слишком длинна для картинки: сохраните её в CSV.");
        written = SaveImage(picture, path);
        break;
    }
    case ExportKind::TableCsv: written = SaveTableCsv(path); break;
    case ExportKind::AnglesCsv: written = SaveAnglesCsv(path); break;
    }
    return written ? QString() : tr("Невозможно записать файл:\n%1").arg(path);
}

bool TFormProgramCheck::SavePlotPng(const QString& path) const { return SaveImage(ui->Plot->Picture(Title()), path); }

// The title takes the first row, the header the second, and findings start at the third. With rows
// 22 pixels tall, 100 visible findings give 22 * 102 = 2244 pixels. At that height the 30000 limit
// allows at most 1361 findings.
QImage TFormProgramCheck::TablePicture() const {
    // Drawn afresh rather than grabbed: every row the filter shows and every
    // column at its full width, however little of it the window shows.
    const QTableWidget* table = ui->TableFindings;
    const QFontMetrics metrics = table->fontMetrics();
    QFont bold = table->font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const int padding = 6;
    const int rowHeight = std::max(metrics.height(), boldMetrics.height()) + padding;
    std::vector<int> rows;
    for (int row = 0; row < table->rowCount(); ++row)
        if (!table->isRowHidden(row)) rows.push_back(row);
    std::vector<int> widths(table->columnCount());
    for (int column = 0; column < table->columnCount(); ++column) {
        widths[column] = boldMetrics.horizontalAdvance(table->horizontalHeaderItem(column)->text());
        // A column is as wide as its widest text, the bold header included, plus padding on both
        // sides.
        for (const int row : rows) widths[column] = std::max(widths[column], metrics.horizontalAdvance(table->item(row, column)->text()));
        widths[column] += 2 * padding;
    }
    int width = 0;
    for (const int w : widths) width += w;
    // A long title can widen the picture beyond the sum of its columns.
    width = std::max(width, boldMetrics.horizontalAdvance(Title()) + 2 * padding);
    const int height = rowHeight * static_cast<int>(rows.size() + 2);
    if (height > kTallestTablePicture) return {};

    // The image is scaled by the table's pixel ratio so it is as sharp as the screen, while
    // drawing stays in logical pixels.
    const qreal ratio = table->devicePixelRatioF();
    QImage image(QSize(width, height) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    painter.drawText(QRect(padding, 0, width - padding, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, Title());
    // Draws one band: the tint, each cell's text inset by the padding, a grey line at each
    // column's right edge, and one along the bottom.
    const auto drawRow = [&](int y, const QStringList& cells, const QColor& tint) {
        painter.fillRect(QRect(0, y, width, rowHeight), tint);
        int x = 0;
        for (int column = 0; column < cells.size(); ++column) {
            painter.setPen(Qt::black);
            painter.drawText(QRect(x + padding, y, widths[column] - padding, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             cells[column]);
            painter.setPen(QColor(200, 200, 200));
            painter.drawLine(x + widths[column] - 1, y, x + widths[column] - 1, y + rowHeight - 1);
            x += widths[column];
        }
        painter.drawLine(0, y + rowHeight - 1, width, y + rowHeight - 1);
    };
    QStringList header;
    for (int column = 0; column < table->columnCount(); ++column) header << table->horizontalHeaderItem(column)->text();
    drawRow(rowHeight, header, QColor(235, 235, 235));
    // The header is drawn bold, the findings in the table's own font.
    painter.setFont(table->font());
    for (std::size_t n = 0; n < rows.size(); ++n) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) cells << table->item(rows[n], column)->text();
        drawRow(rowHeight * static_cast<int>(n + 2), cells, SeverityTint(result_->findings[rows[n]].severity));
    }
    return image;
}

// Export calls TablePicture directly instead, so it can tell a too-tall table from a failed write.
bool TFormProgramCheck::SaveTablePng(const QString& path) const {
    return SaveImage(TablePicture(), path);
}

// Writes every finding, whether the filter hides it or not. The limit is left empty when a finding
// has none, and the detail is in the current language. Only the axis and the detail go through
// CsvField.
bool TFormProgramCheck::SaveTableCsv(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QTextStream out(&file);
    out << "line,last_line,kind,class,axis,value,limit,detail,severity,motion\n";
    for (const check::Finding& f : result_->findings) {
        out << f.line << ',' << f.lastLine << ',' << check::FindingKindName(f.kind) << ','
            << check::JumpClassName(f.jumpClass) << ','
            << CsvField(FindingAxisName(*result_, f.axis).toStdString()) << ','
            << QString::fromStdString(check::ExactText(f.value)) << ','
            << (f.hasLimit ? QString::fromStdString(check::ExactText(f.limit)) : QString()) << ','
            << CsvField(FindingDetail(CurrentLanguage(), f, *result_)) << ',' << check::SeverityName(f.severity) << ','
            << check::MotionTypeName(f.motionType) << '\n';
    }
    out.flush();
    // A write error seen after the flush cancels the QSaveFile, so an existing file is not
    // replaced by a partial one.
    if (out.status() != QTextStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Uses options_, the options of the last check that completed, not any edits still unapplied in
// the fields. The file counts as written only when the writer reports no failure and the check
// returns 0.
bool TFormProgramCheck::SaveAnglesCsv(const QString& path) const {
    // Exact angles are not kept for the plot: the check runs again and
    // writes them as it goes.
    return WriteThroughTemporary(path, [this](std::FILE* file) {
        check::AnglesCsv csv(file, *machine_);
        const check::MotionSink sink = [&csv](std::uint64_t line, const check::Pose& pose, const check::Vector& v) {
            csv.Write(line, pose, v);
        };
        check::CheckResult again;
        const int status = result_->kind == check::ProgramKind::Nc
                               ? check::CheckNcFile(*machine_, source_, options_, again, {}, sink)
                               : check::CheckClsfFile(*machine_, source_, options_, again, {}, sink);
        return !csv.Failed() && status == 0;
    });
}

}  // namespace kinecalc
