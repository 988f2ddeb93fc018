/*
 * Builds the window that shows one NC-versus-CLSF comparison result: a row of editable options, a
 * summary, a plot, a findings table and two source panes for a selected finding's lines. The
 * constructor indexes both files once, so the panes can read a few lines without rescanning, then
 * fills every part from result_. Selecting a row, or clicking a motion on the plot, goes through
 * SelectFinding to centre the plot and fill the panes. Recompare reads the options row, runs the
 * comparison again and refills everything on success. Texts made here are registered through
 * Translated so that a language change can reapply them.
 */
#include "calculator/windows/form_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextStream>
#include <QVBoxLayout>

#include "calculator/windows/compare_command.h"
#include "calculator/windows/compare_plot.h"
#include "calculator/windows/language.h"
#include "calculator/windows/program_check_view.h"
#include "check/angles_csv.h"
#include "compare/pairs_csv.h"
#include "engine/machine_geometry.h"
#include "messages/compare_texts.h"
#include "program/path_text.h"

namespace kinecalc {

namespace {

// Lines of context shown above and below a finding in each source pane.
constexpr std::uint64_t kSourceNeighbours = 5;
const QSize kPreferredSize(1180, 720);

// Table column order. FillTable writes its cells in this order, and changeEvent addresses the
// translated ones by these values.
enum Column { ColumnKind, ColumnSeverity, ColumnNcLines, ColumnClsfLines, ColumnAngle, ColumnDistance, ColumnDetail };

// A first line of 0 means the finding has no line on that side and gives an empty cell. 12,12
// gives "12" and 12,15 gives "12–15".
QString LinesText(std::uint64_t first, std::uint64_t last) {
    if (first == 0) return {};
    if (first == last) return QString::number(first);
    return QStringLiteral("%1–%2").arg(first).arg(last);
}

// Shows a value with up to twelve significant digits in 'g' form, so 0.05 is written as 0.05.
QString PlainNumber(double value) { return QString::number(value, 'g', 12); }

// A field holding a comma or a double quote is wrapped in quotes with its quotes doubled: a,"b
// becomes "a,""b". Any other text is written as is.
QString CsvField(const std::string& text) {
    QString field = QString::fromStdString(text);
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"'))) {
        field.replace(QLatin1String("\""), QLatin1String("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}

// Where every SourceIndexStep-th line begins, counted by line feeds as the
// line reader counts them.
check::SourceIndex IndexLines(const std::filesystem::path& path) {
    check::SourceIndex index;
    index.offsets.assign(1, 0);
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) return index;
    // Reads in 1 MiB blocks. offset counts the bytes of earlier blocks, so offset + n is the file
    // position of buffer[n].
    std::vector<char> buffer(1 << 20);
    std::uint64_t offset = 0, line = 1;
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
        for (std::size_t n = 0; n < got; ++n) {
            if (buffer[n] != '\n') continue;
            if (++line % check::SourceIndexStep == 1) index.offsets.push_back(offset + n + 1);
        }
        offset += got;
    }
    std::fclose(file);
    return index;
}

void ShowLines(QPlainTextEdit* view, const std::filesystem::path& path, const check::SourceIndex& index,
               std::uint64_t line, std::uint64_t lastLine) {
    if (line == 0) {
        view->clear();
        return;
    }
    const std::uint64_t first = line > kSourceNeighbours ? line - kSourceNeighbours : 1;
    const std::uint64_t count = std::min<std::uint64_t>(lastLine - line, 40) + 2 * kSourceNeighbours + 1;
    const std::vector<std::string> lines = check::ReadSourceLines(path, index, first, count);
    QString text;
    int marked = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::uint64_t number = first + n;
        // marked stays 0 if the line lies beyond what could be read, so the cursor then sits on
        // the first shown line.
        if (number == line) marked = static_cast<int>(n);
        const bool inside = number >= line && number <= lastLine;
        // Each line gets a marker if it is inside the finding's range, then its number
        // right-aligned in seven characters, then its text.
        text += QStringLiteral("%1 %2  %3\n")
                    .arg(inside ? QStringLiteral("▶") : QStringLiteral(" "))
                    .arg(number, 7)
                    .arg(QString::fromUtf8(lines[n].data(), static_cast<int>(lines[n].size())));
    }
    view->setPlainText(text);
    // Puts the cursor on the finding's first line and scrolls so that line sits in the middle of
    // the pane.
    QTextCursor cursor(view->document()->findBlockByNumber(marked));
    view->setTextCursor(cursor);
    view->centerCursor();
}

QLineEdit* NumberEdit(QWidget* parent, int characters) {
    auto* edit = new QLineEdit(parent);
    // Caps the width at the given number of digit widths plus 12 pixels. For example, 5 characters
    // of 7-pixel digits give 47 pixels.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('8')) * characters + 12);
    return edit;
}

}  // namespace

TFormCompare::TFormCompare(std::shared_ptr<const compare::CompareResult> result, std::filesystem::path nc,
                           std::filesystem::path clsf, std::shared_ptr<const Machine> machine,
                           const check::CheckOptions& read, const compare::CompareOptions& options, QWidget* parent)
    : QWidget(parent, Qt::Window), result_(std::move(result)), nc_(std::move(nc)), clsf_(std::move(clsf)),
      machine_(std::move(machine)), read_(read), options_(options) {
    // The window frees itself, with its copy of the result and the two indexes, when it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormCompare"));
    // Recompare starts from copies of options_, so this flag is carried into each new comparison.
    // SavePairsCsv turns it off for its own run.
    options_.keepMotions = true;
    // Each file is scanned once here. ShowLines then reads only the few lines a finding needs.
    ncIndex_ = IndexLines(nc_);
    clsfIndex_ = IndexLines(clsf_);
    BuildLayout();
    setWindowTitle(tr("Сравнение с CLSF — %1").arg(Title()));
    // The window goes on its parent's screen, or the primary one. With no screen at all, it takes
    // the preferred size at the origin.
    QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect place = screen != nullptr ? CheckWindowPlace(screen->availableGeometry(), kPreferredSize)
                                          : QRect(QPoint(0, 0), kPreferredSize);
    setGeometry(place);
    // The plot the wider part, as in the check window, where there is room;
    // on a small screen half, so that the two sources side by side stay
    // readable.
    const int plotWidth = place.width() * (place.width() < 900 ? 1 : 3) / (place.width() < 900 ? 2 : 5);
    // The splitters are found by the object names BuildLayout gives them. The side splitter
    // divides its height evenly between the table and the sources.
    findChild<QSplitter*>(QStringLiteral("SplitterMain"))->setSizes({plotWidth, place.width() - plotWidth});
    findChild<QSplitter*>(QStringLiteral("SplitterSide"))->setSizes({place.height() / 2, place.height() / 2});
    plot_->SetResult(result_, options_);
    FillOptions();
    FillSummary();
    FillTable();
}

TFormCompare::~TFormCompare() = default;

// Runs the text setter once now and keeps it, so changeEvent can run it again after a language
// change.
void TFormCompare::Translated(std::function<void()> apply) {
    apply();
    retranslations_.push_back(std::move(apply));
}

// The texts the window made, again in the new language; the option fields
// keep what is typed in them, the table its rows and selection, the plot
// what it shows.
void TFormCompare::changeEvent(QEvent* event) {
    // table_ is set only once BuildLayout has made the widgets, so a language change that arrives
    // before then is just passed on.
    if (event->type() == QEvent::LanguageChange && table_ != nullptr) {
        for (const std::function<void()>& apply : retranslations_) apply();
        setWindowTitle(tr("Сравнение с CLSF — %1").arg(Title()));
        FillSummary();
        // The findings' titles, severities and details are the catalogue's.
        for (int row = 0; row < table_->rowCount(); ++row) {
            // Table rows are the findings in order. FillTable makes one row per finding and the
            // filter only hides rows, so row is a valid index.
            const compare::CompareFinding& f = result_->findings[row];
            table_->item(row, ColumnKind)->setText(QString::fromUtf8(CompareKindTitle(CurrentLanguage(), f.kind)));
            table_->item(row, ColumnSeverity)->setText(SeverityText(f.severity));
            table_->item(row, ColumnDetail)->setText(QString::fromStdString(CompareDetail(CurrentLanguage(), f)));
        }
        plot_->update();
    }
    QWidget::changeEvent(event);
}

void TFormCompare::BuildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    headline_ = new QLabel(this);
    QFont bold = headline_->font();
    bold.setBold(true);
    headline_->setFont(bold);
    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(headline_);
    layout->addWidget(summary_);

    // The options a user needs, as the command line has them, in one row.
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("WidgetCompareOptions"));
    auto* options = new QHBoxLayout(row);
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(4);
    // Each call adds a caption at the current end of the row, so the order of calls below is the
    // order on screen.
    auto label = [row, options] {
        auto* l = new QLabel(row);
        options->addWidget(l);
        return l;
    };
    QLabel* tolerance = label();
    angleTolerance_ = NumberEdit(row, 5);
    angleTolerance_->setObjectName(QStringLiteral("EditAngleTolerance"));
    options->addWidget(angleTolerance_);
    QLabel* degrees = label();
    positionTolerance_ = NumberEdit(row, 5);
    options->addWidget(positionTolerance_);
    QLabel* millimetres = label();
    options->addSpacing(6);
    QLabel* length = label();
    toolLength_ = NumberEdit(row, 5);
    options->addWidget(toolLength_);
    QLabel* zero = label();
    for (QLineEdit*& edit : origin_) {
        edit = NumberEdit(row, 5);
        options->addWidget(edit);
    }
    tcpStart_ = new QCheckBox(row);
    options->addWidget(tcpStart_);
    frame_ = new QComboBox(row);
    frame_->setObjectName(QStringLiteral("ComboFrame"));
    // Two empty items whose texts the retranslation sets. Index 0 is as written and 1 is absolute,
    // as FillOptions and ReadRow map them.
    frame_->addItems({QString(), QString()});
    options->addWidget(frame_);
    auto* again = new QPushButton(row);
    again->setObjectName(QStringLiteral("ButtonRecompare"));
    options->addWidget(again);
    // Copies the label pointers into the setter. The labels are children of the row, which is a
    // child of the window.
    Translated([=, this] {
        tolerance->setText(tr("Допуск:"));
        tolerance->setToolTip(tr("Пары, отличающиеся больше допуска, — отклонения"));
        angleTolerance_->setToolTip(tr("Допуск угла между осями инструмента, градусы"));
        degrees->setText(tr("°"));
        positionTolerance_->setToolTip(tr("Допуск расстояния между вершинами инструмента, мм"));
        millimetres->setText(tr("мм"));
        length->setText(tr("L:"));
        length->setToolTip(tr("Длина инструмента от базовой точки шпинделя, мм (для вершин УП без TCP)"));
        zero->setText(tr("Ноль:"));
        zero->setToolTip(tr("Ноль программы X, Y, Z в координатах станка; пусто — из файла станка"));
        tcpStart_->setText(tr("TCP"));
        tcpStart_->setToolTip(tr("TCP включён в начале программы, пока программа его не переключит"));
        frame_->setItemText(0, tr("MSYS: как записано"));
        frame_->setItemText(1, tr("MSYS: абсолютно"));
        frame_->setToolTip(tr("Как читать MSYS файла CLSF: движения как записаны или переведённые из его системы координат"));
        again->setText(tr("Сравнить"));
        again->setToolTip(tr("Сравнить заново с этими параметрами"));
    });
    options->addStretch(1);
    layout->addWidget(row);

    auto* main = new QSplitter(Qt::Horizontal, this);
    main->setObjectName(QStringLiteral("SplitterMain"));
    plot_ = new ComparePlot(main);
    auto* side = new QSplitter(Qt::Vertical, main);
    side->setObjectName(QStringLiteral("SplitterSide"));
    auto* tablePane = new QWidget(side);
    auto* tableLayout = new QVBoxLayout(tablePane);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(2);
    filter_ = new QComboBox(tablePane);
    // ApplyFilter casts the current index to SeverityFilter, so these three items must follow that
    // enum's order.
    filter_->addItems({QString(), QString(), QString()});
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filter_);
    filterRow->addStretch(1);
    tableLayout->addLayout(filterRow);
    // Seven columns, one per Column value.
    table_ = new QTableWidget(0, 7, tablePane);
    Translated([this] {
        const QStringList filters = {tr("Все находки"), tr("Ошибки и предупреждения"), tr("Только ошибки")};
        for (int i = 0; i < filters.size(); ++i) filter_->setItemText(i, filters[i]);
        table_->setHorizontalHeaderLabels({tr("Вид"), tr("Важность"), tr("Строки УП"), tr("Строки CLSF"), tr("Угол, °"),
                                           tr("Вершина, мм"), tr("Подробности")});
    });
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableLayout->addWidget(table_);
    auto* sources = new QSplitter(Qt::Horizontal, side);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Short captions: the file names are in the window's title, and a long
    // one would hold the panes wider than the plot.
    auto sourcePane = [&](const std::filesystem::path& path, QPlainTextEdit*& view) {
        auto* pane = new QWidget(sources);
        auto* paneLayout = new QVBoxLayout(pane);
        paneLayout->setContentsMargins(0, 0, 0, 0);
        paneLayout->setSpacing(2);
        auto* label = new QLabel(pane);
        label->setToolTip(QString::fromStdString(PathToUtf8(path)));
        paneLayout->addWidget(label);
        view = new QPlainTextEdit(pane);
        view->setReadOnly(true);
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
        view->setFont(fixed);
        paneLayout->addWidget(view);
        return label;
    };
    QLabel* ncCaption = sourcePane(nc_, ncSource_);
    QLabel* clsfCaption = sourcePane(clsf_, clsfSource_);
    // When the window is resized, the plot gets three parts of the width to the side's two.
    main->setStretchFactor(0, 3);
    main->setStretchFactor(1, 2);
    main->setChildrenCollapsible(false);
    side->setChildrenCollapsible(false);
    layout->addWidget(main, 1);

    auto* exports = new QHBoxLayout;
    auto* showAll = new QPushButton(this);
    auto* plotPng = new QPushButton(this);
    auto* findingsCsv = new QPushButton(this);
    auto* pairsCsv = new QPushButton(this);
    Translated([=, this] {
        ncCaption->setText(tr("УП"));
        clsfCaption->setText(tr("CLSF"));
        showAll->setText(tr("Вся программа"));
        plotPng->setText(tr("График в PNG"));
        findingsCsv->setText(tr("Находки в CSV"));
        pairsCsv->setText(tr("Пары в CSV"));
        pairsCsv->setToolTip(tr("Каждая сопоставленная пара: строка УП, строка CLSF, угол, расстояние"));
    });
    exports->addWidget(showAll);
    exports->addStretch(1);
    for (QPushButton* button : {plotPng, findingsCsv, pairsCsv}) exports->addWidget(button);
    layout->addLayout(exports);

    // A row change by keyboard or mouse shows that finding. -1, with no row current, is ignored by
    // SelectFinding.
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) { SelectFinding(r); });
    connect(filter_, &QComboBox::currentIndexChanged, this, &TFormCompare::ApplyFilter);
    connect(showAll, &QPushButton::clicked, plot_, &ComparePlot::ShowAll);
    // Selects the first visible finding whose motion range holds the clicked motion. A negative
    // motion, or one inside no visible finding, changes nothing.
    connect(plot_, &ComparePlot::MotionClicked, this, [this](long long motion) {
        // The finding under the click, if any.
        for (int n = 0; n < static_cast<int>(result_->findings.size()); ++n) {
            const compare::CompareFinding& f = result_->findings[n];
            if (motion >= 0 && static_cast<std::uint64_t>(motion) >= f.motion &&
                static_cast<std::uint64_t>(motion) <= f.lastMotion && !table_->isRowHidden(n)) {
                SelectFinding(n);
                return;
            }
        }
    });
    // Only an options error is shown here; a failed comparison gives back an empty string.
    connect(again, &QPushButton::clicked, this, [this] {
        const QString error = Recompare();
        if (!error.isEmpty()) QMessageBox::warning(this, tr("Сравнение с CLSF"), error);
    });
    connect(plotPng, &QPushButton::clicked, this,
            [this] { AskAndSave(tr("График в PNG"), QStringLiteral("PNG (*.png)"), ExportKind::PlotPng); });
    connect(findingsCsv, &QPushButton::clicked, this,
            [this] { AskAndSave(tr("Находки в CSV"), QStringLiteral("CSV (*.csv)"), ExportKind::FindingsCsv); });
    connect(pairsCsv, &QPushButton::clicked, this,
            [this] { AskAndSave(tr("Пары в CSV"), QStringLiteral("CSV (*.csv)"), ExportKind::PairsCsv); });
}

// Both file names without their folders, then the machine name taken from the result.
QString TFormCompare::Title() const {
    return QStringLiteral("%1 / %2 — %3")
        .arg(QString::fromStdString(PathToUtf8(nc_.filename())), QString::fromStdString(PathToUtf8(clsf_.filename())),
             QString::fromStdString(result_->machine));
}

// Writes the options in use back into the row, so after a recompare it shows the values as parsed
// rather than as typed.
void TFormCompare::FillOptions() {
    angleTolerance_->setText(PlainNumber(options_.angleTolerance));
    positionTolerance_->setText(PlainNumber(options_.positionTolerance));
    toolLength_->setText(PlainNumber(read_.toolLength));
    tcpStart_->setChecked(read_.tcpStart);
    frame_->setCurrentIndex(read_.frame == ClsfFrame::Absolute ? 1 : 0);
    const MachineGeometry* geometry = machine_->Geometry();
    const Vec3 fileOrigin = geometry != nullptr ? geometry->origin : Vec3{0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        origin_[i]->setPlaceholderText(PlainNumber(fileOrigin[i]));
        // The zero fields show the machine file's origin as a placeholder and stay empty unless an
        // origin was given, so an empty field means taken from the file.
        origin_[i]->setText(read_.origin ? PlainNumber((*read_.origin)[i]) : QString());
    }
    // The tool length and the zero count only for the tips of a program
    // with TCP off on a machine with geometry.
    toolLength_->setEnabled(geometry != nullptr);
    for (QLineEdit* edit : origin_) edit->setEnabled(geometry != nullptr);
}

bool TFormCompare::ReadRow(check::CheckOptions& read, compare::CompareOptions& options, QString& error) const {
    // Accepts surrounding blanks and a decimal comma, as in 1,5, but not infinity or NaN.
    const auto number = [](const QLineEdit* edit, double& value) {
        bool ok = false;
        value = edit->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok && std::isfinite(value);
    };
    double angle = 0, position = 0, length = 0;
    // The checks stop at the first bad field and name it with its text as typed. The angle must
    // lie in 0..180 degrees, the tip distance must be 0 or more, and the length may be any finite
    // number.
    if (!number(angleTolerance_, angle) || angle < 0 || angle > 180) {
        error = tr("Допуск угла — не число от 0 до 180: «%1»").arg(angleTolerance_->text());
        return false;
    }
    if (!number(positionTolerance_, position) || position < 0) {
        error = tr("Допуск вершины — не число не меньше 0: «%1»").arg(positionTolerance_->text());
        return false;
    }
    if (!number(toolLength_, length)) {
        error = tr("Длина инструмента — не число: «%1»").arg(toolLength_->text());
        return false;
    }
    // read and options may be partly written when a zero field fails. Recompare passes copies, so
    // the window's own settings stay as they were.
    options.angleTolerance = angle;
    options.positionTolerance = position;
    read.toolLength = length;
    read.tcpStart = tcpStart_->isChecked();
    read.frame = frame_->currentIndex() == 1 ? ClsfFrame::Absolute : ClsfFrame::AsWritten;
    const MachineGeometry* geometry = machine_->Geometry();
    // Blank zero fields take the machine file's origin, or 0 without geometry. With origin 10, 20,
    // 30 and only Y typed as 5, the zero is 10, 5, 30. With all three blank, no origin is set at
    // all.
    Vec3 origin = geometry != nullptr ? geometry->origin : Vec3{0, 0, 0};
    bool given = false;
    for (int i = 0; i < 3; ++i) {
        if (origin_[i]->text().trimmed().isEmpty()) continue;
        if (!number(origin_[i], origin[i])) {
            error = tr("Ноль %1 — не число: «%2»").arg(QLatin1Char("XYZ"[i])).arg(origin_[i]->text());
            return false;
        }
        given = true;
    }
    read.origin = given ? std::optional<Vec3>(origin) : std::nullopt;
    return true;
}

QString TFormCompare::Recompare() {
    check::CheckOptions read = read_;
    compare::CompareOptions options = options_;
    QString error;
    if (!ReadRow(read, options, error)) return error;
    auto result = std::make_shared<compare::CompareResult>();
    // State is replaced only after the options parse and the comparison succeeds. A failed
    // comparison returns an empty string, so the caller adds no warning of its own.
    if (!CompareWithMessages(this, *machine_, nc_, clsf_, read, options, *result)) return {};
    QSettings settings;
    // The accepted options are saved under the machine's name.
    SaveCompareOptions(settings, std::string(machine_->Name()), read, options);
    read_ = read;
    options_ = options;
    result_ = std::move(result);
    plot_->SetResult(result_, options_);
    FillOptions();
    FillSummary();
    FillTable();
    // Row hiding is reapplied to the new findings. The panes are cleared because they showed lines
    // of a finding from the old result.
    ApplyFilter();
    ncSource_->clear();
    clsfSource_->clear();
    return {};
}

void TFormCompare::FillSummary() {
    check::SeverityCounts counts;
    // The headline counts findings by severity. The text adds motion counts per side and, when
    // pairs were matched, the largest and mean axis angle and tip distance.
    for (const compare::CompareFinding& f : result_->findings) counts.Add(f.severity);
    headline_->setText(HeadlineText(counts));
    const compare::CompareSummary& s = result_->summary;
    QString text = tr("%1. УП: %2, CLSF: %3; сопоставлено: %4.")
                       .arg(QString::fromStdString(result_->machine), MotionsText(s.ncMotions), MotionsText(s.clsfMotions),
                            tr("%n пар", nullptr, CountArgument(s.matched)));
    if (s.matched > 0) {
        text += tr("  Ось инструмента: до %1°, в среднем %2°.")
                    .arg(QString::fromStdString(check::DegreesText(s.maxAngle)),
                         QString::fromStdString(check::DegreesText(s.meanAngle)));
        // Tip figures appear only when some pairs had a distance; otherwise a note says the tip
        // was not compared.
        text += s.distancePairs > 0 ? tr("  Вершина: до %1 мм, в среднем %2 мм.")
                                          .arg(QString::fromStdString(check::DegreesText(s.maxDistance)),
                                               QString::fromStdString(check::DegreesText(s.meanDistance)))
                                    : tr("  Вершина не сравнивается (TCP выключен, у станка нет геометрии).");
    }
    if (result_->findings.empty()) text += tr("  Находок нет.");
    summary_->setText(text);
}

void TFormCompare::FillTable() {
    // Every row is rebuilt with fresh items tinted by severity, one cell per Column in order. The
    // last column stretches to fill the width.
    table_->setRowCount(static_cast<int>(result_->findings.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const compare::CompareFinding& f = result_->findings[row];
        const QStringList cells = {
            QString::fromUtf8(CompareKindTitle(CurrentLanguage(), f.kind)),
            SeverityText(f.severity),
            LinesText(f.line, f.lastLine),
            LinesText(f.clsfLine, f.clsfLastLine),
            f.hasAngle ? QString::fromStdString(check::DegreesText(f.angle)) : QString(),
            f.hasDistance ? QString::fromStdString(check::DegreesText(f.distance)) : QString(),
            QString::fromStdString(CompareDetail(CurrentLanguage(), f))};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setBackground(SeverityTint(f.severity));
            table_->setItem(row, column, item);
        }
    }
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setVisible(false);
}

void TFormCompare::ApplyFilter() {
    // Hides each row whose severity the chosen filter leaves out; rows keep their indexes.
    const auto filter = static_cast<SeverityFilter>(filter_->currentIndex());
    for (int row = 0; row < table_->rowCount(); ++row)
        table_->setRowHidden(row, !FilterShows(filter, result_->findings[row].severity));
}

void TFormCompare::SelectFinding(int row) {
    // Ignores -1 and indexes past the last finding.
    if (row < 0 || row >= static_cast<int>(result_->findings.size())) return;
    // Setting the current cell emits currentCellChanged, which calls back here. This check stops
    // that nested call from setting the cell again.
    if (table_->currentRow() != row) table_->setCurrentCell(row, 0);
    plot_->CenterOnFinding(row);
    ShowSources(result_->findings[row]);
}

void TFormCompare::ShowSources(const compare::CompareFinding& f) {
    ShowLines(ncSource_, nc_, ncIndex_, f.line, f.lastLine);
    ShowLines(clsfSource_, clsf_, clsfIndex_, f.clsfLine, f.clsfLastLine);
    // An extra block has no CL lines of its own, a missing one no NC lines:
    // the other side shows where the comparison stands.
    if (f.clsfLine == 0 && f.line != 0 && f.motion > 0 && f.motion <= result_->motions.Size()) {
        // n-- > 0 visits f.motion-1 down to 0 and stops without wrapping below zero.
        for (std::uint64_t n = f.motion; n-- > 0;) {
            const std::uint32_t clsfLine = result_->motions[n].clsfLine;
            if (clsfLine != 0) {
                ShowLines(clsfSource_, clsf_, clsfIndex_, clsfLine, clsfLine);
                break;
            }
        }
    } else if (f.line == 0 && f.clsfLine != 0 && f.motion < result_->motions.Size()) {
        const std::uint32_t line = result_->motions[f.motion].line;
        ShowLines(ncSource_, nc_, ncIndex_, line, line);
    }
}

void TFormCompare::AskAndSave(const QString& caption, const QString& filter, ExportKind kind) {
    const QString path = QFileDialog::getSaveFileName(this, caption, QString(), filter);
    // An empty path means the dialog was cancelled, so nothing is written.
    if (path.isEmpty()) return;
    const QString error = Export(kind, path);
    if (!error.isEmpty()) QMessageBox::warning(this, caption, error);
}

QString TFormCompare::Export(ExportKind kind, const QString& chosen) const {
    // The extension follows the kind. A path naming either compared file is refused before
    // anything is opened.
    const QString path = WithExtension(chosen, kind == ExportKind::PlotPng ? QStringLiteral(".png") : QStringLiteral(".csv"));
    if (IsSameFile(path, nc_) || IsSameFile(path, clsf_))
        return tr("Это сравниваемый файл, он не будет заменён:\n%1").arg(path);
    bool written = false;
    switch (kind) {
    case ExportKind::PlotPng: {
        const QImage image = plot_->Picture(Title());
        QSaveFile file(path);
        // QSaveFile replaces the target only on commit, so a null picture or a failed write leaves
        // an existing file as it was.
        written = !image.isNull() && file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
        break;
    }
    case ExportKind::FindingsCsv: written = SaveFindingsCsv(path); break;
    case ExportKind::PairsCsv: written = SavePairsCsv(path); break;
    }
    return written ? QString() : tr("Невозможно записать файл:\n%1").arg(path);
}

bool TFormCompare::SaveFindingsCsv(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QTextStream out(&file);
    out << "kind,severity,line,last_line,clsf_line,clsf_last_line,angle,distance,detail\n";
    auto line = [](std::uint64_t value) { return value > 0 ? QString::number(value) : QString(); };
    for (const compare::CompareFinding& f : result_->findings) {
        // Kinds and severities are written by name and numbers in exact form; only the detail text
        // is in the window's language.
        out << compare::CompareKindName(f.kind) << ',' << check::SeverityName(f.severity) << ',' << line(f.line) << ','
            << line(f.lastLine) << ',' << line(f.clsfLine) << ',' << line(f.clsfLastLine) << ','
            << (f.hasAngle ? QString::fromStdString(check::ExactText(f.angle)) : QString()) << ','
            << (f.hasDistance ? QString::fromStdString(check::ExactText(f.distance)) : QString()) << ','
            << CsvField(CompareDetail(CurrentLanguage(), f)) << '\n';
    }
    out.flush();
    // A stream error cancels the save, so the target is left untouched.
    if (out.status() != QTextStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool TFormCompare::SavePairsCsv(const QString& path) const {
    // The pairs are not kept: the comparison runs again and writes them as
    // it goes.
    return WriteThroughTemporary(path, [this](std::FILE* file) {
        compare::PairsCsv csv(file);
        const compare::PairSink sink = [&csv](std::uint64_t ncLine, std::uint64_t clsfLine, double angle,
                                              double distance) { csv.Write(ncLine, clsfLine, angle, distance); };
        compare::CompareOptions options = options_;
        options.keepMotions = false;
        compare::CompareResult again;
        const int status = compare::CompareFiles(*machine_, nc_, clsf_, read_, options, again, sink);
        return !csv.Failed() && status == 0;
    });
}

}  // namespace kinecalc
