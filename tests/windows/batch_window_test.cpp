// The batch button and a dropped file, with scripted answers in place of dialogs.
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

#include "messages/batch_texts.h"
#include "language_scope.h"
#include "window_fixture.h"

namespace kinecalc::test {
namespace {

// Answers every BatchUi request from its fields instead of asking a person, and keeps, in call
// order, the text each dialog or message would have shown.
struct ScriptedUi : BatchUi {
    // Path that ChooseFile returns; an empty optional plays a cancelled dialog.
    std::optional<std::string> chosen;
    // Answer given to every ConfirmOverwrite; true unless a test sets it, so an existing log is
    // replaced by default.
    bool overwrite = true;
    std::vector<FileDialogSettings> dialogs;
    // One entry per call: ShowMessage, Inform, ConfirmOverwrite and OpenForViewing in that order
    // of vectors.
    std::vector<std::string> messages, informs, confirms, viewed;

    // What the dialogs would show, in the windows' language.
    std::optional<std::string> ChooseFile(BatchFileKind kind) override {
        // Records the settings a dialog would get, so tests can compare its title and default
        // extension.
        dialogs.push_back(FileDialogSettingsFor(CurrentLanguage(), kind));
        return chosen;
    }
    void ShowMessage(const BatchMessage& message) override { messages.push_back(Text(message)); }
    void Inform(const BatchMessage& message) override { informs.push_back(Text(message)); }
    bool ConfirmOverwrite(const BatchMessage& question) override {
        confirms.push_back(Text(question));
        return overwrite;
    }
    // Rendered in the language current at the call, so a LanguageScope active during the run
    // changes what is recorded.
    static std::string Text(const BatchMessage& message) { return BatchText(CurrentLanguage(), message); }
    // Records the path and returns 0 without opening anything.
    int OpenForViewing(const std::string& path) override {
        viewed.push_back(path);
        return 0;
    }
};

// The four lines the batch command writes to the message memo before its report; expected memo
// contents start with them.
const QStringList kExplanation{
    QStringLiteral(" Данная кнопка предназначена для массового перекодирования UP, CLSF - файлов:"),
    QStringLiteral("    после перекодировния в папке, содержащей исходный файл:"),
    QStringLiteral("    будет создан файл с добавление расширения .LOG "),
    QStringLiteral("    содержащий строки исходного файла - и расчет углов или i,j,k")};

class BatchWindowTest : public WindowTest {
protected:
    // The raw pointer is taken before the move, because afterwards the unique_ptr is empty and
    // main owns the ScriptedUi.
    BatchWindowTest() {
        auto scripted = std::make_unique<ScriptedUi>();
        answers = scripted.get();
        main.SetBatchUi(std::move(scripted));
        EXPECT_TRUE(dir.isValid());
    }

    // Returns the path even when the file did not open; the EXPECT reports the failure.
    QString WriteSource(const QString& name, const QByteArray& content) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // An unreadable file reads as an empty array, so comparisons fail instead of stopping the
    // test.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    ScriptedUi* answers = nullptr;
};

// A .UP source on the default method: the dialog asks for UP files, the log is the source path
// plus .log, no log existed so nothing is confirmed, and the report counts both CRLF lines.
TEST_F(BatchWindowTest, AnNcProgramIsRecodedViewedAndReported) {
    const QString source = WriteSource(QStringLiteral("PART.UP"), "N1 G90 A10 C20\r\nN2 M30\r\n");
    answers->chosen = source.toStdString();
    QTest::mouseClick(ui->BitBtnFile, Qt::LeftButton);

    ASSERT_EQ(answers->dialogs.size(), 1u);
    EXPECT_EQ(answers->dialogs[0].title, "Выбрать UP");
    EXPECT_EQ(answers->dialogs[0].defaultExtension, "UP");
    const std::string log = source.toStdString() + ".log";
    EXPECT_TRUE(QFile::exists(QString::fromStdString(log)));
    EXPECT_TRUE(answers->confirms.empty());
    const std::string report = "Файл  ->\n " + log + " \n создан ... \n Число просмотренных строк =2 ";
    EXPECT_EQ(answers->informs, std::vector<std::string>{report});
    EXPECT_EQ(answers->viewed, std::vector<std::string>{log});
    // The memo holds the explanation, then the report split at its three newlines into four lines.
    EXPECT_EQ(MemoLines(), kExplanation + QString::fromStdString(report).split(QLatin1Char('\n')));
    EXPECT_TRUE(message.isVisible());
}

// SelectMethod(1) switches the dialog to CLSF; a log holding "old" already exists and the answer
// is no, so the file stays and the memo ends with the abort line.
TEST_F(BatchWindowTest, DecliningToOverwriteKeepsTheOldLog) {
    SelectMethod(1);
    const QString source = WriteSource(QStringLiteral("part.cls"), "TOOL PATH/A\r\nGOTO/1,2,3,0,0,1\r\n");
    const QString log = source + QStringLiteral(".log");
    WriteSource(QStringLiteral("part.cls.log"), "old");
    answers->chosen = source.toStdString();
    answers->overwrite = false;
    message.Memo()->clear();
    QTest::mouseClick(ui->BitBtnFile, Qt::LeftButton);

    ASSERT_EQ(answers->dialogs.size(), 1u);
    EXPECT_EQ(answers->dialogs[0].title, "Выбрать CLSF");
    EXPECT_EQ(answers->dialogs[0].defaultExtension, "CLS");
    ASSERT_EQ(answers->confirms.size(), 1u);
    EXPECT_EQ(answers->confirms[0], "LOG-Файл :\n " + log.toStdString() +
                                        " \n \t УЖЕ СУЩЕСТВУЕТ ! \n     Перезаписать....?  ");
    EXPECT_EQ(Read(log), QByteArray("old"));
    EXPECT_EQ(MemoLines(), kExplanation + QStringList{QStringLiteral("Обработка алгоритма прервана.....")});
    EXPECT_TRUE(answers->viewed.empty());
}

// A reset optional is a cancelled dialog: only the explanation is written, and nothing is
// reported.
TEST_F(BatchWindowTest, CancellingTheDialogLeavesOnlyTheExplanation) {
    answers->chosen.reset();
    QTest::mouseClick(ui->BitBtnFile, Qt::LeftButton);
    EXPECT_EQ(MemoLines(), kExplanation);
    EXPECT_TRUE(answers->informs.empty());
    EXPECT_TRUE(answers->messages.empty());
}

// The drag must be accepted on enter before the drop is sent; a dropped path bypasses ChooseFile,
// so no dialog settings are recorded.
TEST_F(BatchWindowTest, ADroppedFileIsRecodedWithoutTheDialog) {
    const QString source = WriteSource(QStringLiteral("drop.up"), "N1 A0\r\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(source)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(&main, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(&main, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The report may arrive after the drop event returns, so the test waits for the first Inform.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !answers->informs.empty(); }));
    ASSERT_EQ(answers->informs.size(), 1u);

    EXPECT_TRUE(answers->dialogs.empty());
    EXPECT_TRUE(QFile::exists(source + QStringLiteral(".log")));
    EXPECT_EQ(MemoLines().mid(0, 4), kExplanation);
}

// In English the message window and the dialogs speak English; the log is
// the same Russian-annotated file as ever.
TEST_F(BatchWindowTest, InEnglishTheRunIsToldInEnglish) {
    // The scope switches the language for this test only; the existing log draws an English
    // confirmation, and the default yes rewrites it.
    const LanguageScope english(Language::English);
    const QString source = WriteSource(QStringLiteral("part.up"), "N1 G90 A10 C20\r\n");
    WriteSource(QStringLiteral("part.up.log"), "old");
    answers->chosen = source.toStdString();
    message.Memo()->clear();
    QTest::mouseClick(ui->BitBtnFile, Qt::LeftButton);

    ASSERT_EQ(answers->dialogs.size(), 1u);
    EXPECT_EQ(answers->dialogs[0].title, "Choose an NC program");
    const std::string log = source.toStdString() + ".log";
    EXPECT_EQ(answers->confirms,
              std::vector<std::string>{"The log file\n " + log + " \n already exists.\n Overwrite it?"});
    const std::string report = "File ->\n " + log + " \n written.\n Lines read = 1";
    EXPECT_EQ(answers->informs, std::vector<std::string>{report});
    const QStringList lines = MemoLines();
    // Four explanation lines plus four report lines, since the report has three newlines.
    ASSERT_EQ(lines.size(), 4 + 4);
    EXPECT_EQ(lines[0], QStringLiteral(" This command recodes NC programs and CLSF files:"));
    EXPECT_EQ(lines.mid(4), QString::fromStdString(report).split(QLatin1Char('\n')));
    EXPECT_TRUE(Read(QString::fromStdString(log)).contains("N1 G90 A10 C20"));
}

// A web URL is not a local file, so the drag is refused on enter.
TEST_F(BatchWindowTest, OnlyLocalFilesAreTakenByDrop) {
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://example.org/part.up"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(&main, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

}  // namespace
}  // namespace kinecalc::test
