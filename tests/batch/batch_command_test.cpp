// The batch command with a scripted person: every question, message and
// report line in order, and what it leaves on disk.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "batch/batch_command.h"
#include "messages/batch_texts.h"
#include "tests/batch/test_files.h"

namespace kinecalc {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::WriteBytes;

// The person reads Russian, the language the texts were first written in.
std::string Russian(const BatchMessage& message) { return BatchText(Language::Russian, message); }

// A BatchUi whose answers are set before a run. It records each call in events, in order, as
// "choose" or as a prefix with the Russian text or path, so a test can compare the whole
// conversation at once.
class ScriptedUi : public BatchUi {
public:
    // nullopt stands for a closed dialog, which the run reports as Cancelled, while "" is a name
    // left blank and gives NoFileName.
    std::optional<std::string> choice;
    bool overwrite = true;
    // A non-zero result makes viewing fail with that code, which the run logs as a message, as the
    // last test shows with 2.
    int viewerResult = 0;
    bool cancelRecoding = false;
    std::vector<std::string> events;
    // Each ChooseFile sets this, so after a run it holds the settings of the last dialog asked
    // for.
    std::optional<FileDialogSettings> dialog;

    std::optional<std::string> ChooseFile(BatchFileKind kind) override {
        dialog = FileDialogSettingsFor(Language::Russian, kind);
        events.push_back("choose");
        return choice;
    }
    void ShowMessage(const BatchMessage& message) override { events.push_back("message: " + Russian(message)); }
    void Inform(const BatchMessage& message) override { events.push_back("inform: " + Russian(message)); }
    bool ConfirmOverwrite(const BatchMessage& question) override {
        events.push_back("confirm: " + Russian(question));
        return overwrite;
    }
    int OpenForViewing(const std::string& logPath) override {
        events.push_back("view: " + logPath);
        return viewerResult;
    }
    // With cancelRecoding the callback answers false at its first call, which the run turns into
    // RecodeCancelled. Otherwise an empty function means no progress is relayed.
    RecodeProgress Progress() override {
        if (!cancelRecoding) return {};
        return [](std::uint64_t, std::uint64_t) { return false; };
    }
};

std::vector<std::string> IntroLines() {
    std::vector<std::string> lines;
    for (int line = 0; line < kBatchIntroLineCount; ++line)
        lines.push_back(Russian({BatchMessageCode::IntroLine, {}, line}));
    return lines;
}

// Built once from the IntroLine messages 0 to kBatchIntroLineCount - 1; every run logs these
// first.
const std::vector<std::string> kIntro = IntroLines();

// The log a run is expected to leave when it got past the intro and added the given lines.
std::vector<std::string> WithIntro(const std::vector<std::string>& lines) {
    std::vector<std::string> all = kIntro;
    all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

class BatchCommand : public testing::ScratchFolderTest {
protected:
    // Method 0 asks for an NC program and 1 for CLSF, as the dialog titles below show. A dropped
    // path skips the dialog. Every reported line lands in log_ in Russian.
    BatchOutcome Run(int machine, int method, const std::optional<std::string>& dropped = std::nullopt) {
        return RunBatchCommand(BuiltInMachine(machine), method, ui_,
                               [this](const BatchMessage& line) { log_.push_back(Russian(line)); }, dropped);
    }
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    ScriptedUi ui_;
    std::vector<std::string> log_;
};

TEST_F(BatchCommand, ExplainsItselfAndSetsUpTheDialogForTheMethod) {
    EXPECT_EQ(kIntro, (std::vector<std::string>{
                          " Данная кнопка предназначена для массового перекодирования UP, CLSF - файлов:",
                          "    после перекодировния в папке, содержащей исходный файл:",
                          "    будет создан файл с добавление расширения .LOG ",
                          "    содержащий строки исходного файла - и расчет углов или i,j,k"}));
    // With no choice set, the run ends after the intro and a single "choose".
    EXPECT_EQ(Run(5, 0), BatchOutcome::Cancelled);
    EXPECT_EQ(log_, kIntro);
    EXPECT_EQ(ui_.events, std::vector<std::string>{"choose"});
    EXPECT_EQ(ui_.dialog->title, "Выбрать UP");
    EXPECT_EQ(ui_.dialog->defaultExtension, "UP");
    EXPECT_EQ(ui_.dialog->filter,
              "УП files (*.up)|*.UP|DAT files (*.dat)|*.DAT|MPF files (*.mpf)|*.MPF|PTP files (*.ptp)|*.PTP|"
              "Text files (*.txt)|*.TXT|All files (*.*)|*.*");

    // The same fixture runs again, so dialog now holds the CLSF settings.
    EXPECT_EQ(Run(5, 1), BatchOutcome::Cancelled);
    EXPECT_EQ(ui_.dialog->title, "Выбрать CLSF");
    EXPECT_EQ(ui_.dialog->defaultExtension, "CLS");
    EXPECT_EQ(ui_.dialog->filter, "CLSF files (*.cls)|*.CLS|All files (*.*)|*.*");
}

TEST_F(BatchCommand, EmptyNameGetsThePlainMessage) {
    ui_.choice = "";
    EXPECT_EQ(Run(5, 0), BatchOutcome::NoFileName);
    EXPECT_EQ(log_, kIntro);
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"choose", "message: Выберите файл для осуществления расчета...."}));
}

TEST_F(BatchCommand, MissingFileIsReportedAndShown) {
    ui_.choice = PathOf("absent.up");
    EXPECT_EQ(Run(5, 0), BatchOutcome::FileMissing);
    const std::string text = "Проверьте наличие Файла ->\n " + PathOf("absent.up") + " \n Расчет прерван....";
    EXPECT_EQ(log_, WithIntro({text}));
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"choose", "inform: " + text}));
    // A missing source leaves the folder empty: no log is made.
    EXPECT_TRUE(testing::FolderEntries(folder_).empty());
}

TEST_F(BatchCommand, DeclinedOverwriteKeepsTheOldLog) {
    WriteBytes(folder_ / "part.up", "A10\n");
    WriteBytes(folder_ / "part.up.log", "old log");
    ui_.choice = PathOf("part.up");
    ui_.overwrite = false;
    // Refusing the question aborts the run, and the old log keeps its bytes.
    EXPECT_EQ(Run(5, 0), BatchOutcome::OverwriteDeclined);
    const std::string question =
        "LOG-Файл :\n " + PathOf("part.up.log") + " \n \t УЖЕ СУЩЕСТВУЕТ ! \n     Перезаписать....?  ";
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"choose", "confirm: " + question}));
    EXPECT_EQ(log_, WithIntro({"Обработка алгоритма прервана....."}));
    EXPECT_EQ(ReadBytes(folder_ / "part.up.log"), "old log");
}

TEST_F(BatchCommand, SuccessReportsTheLogAndOpensIt) {
    WriteBytes(folder_ / "part.up", "A10\nB20\nC30\n");
    WriteBytes(folder_ / "part.up.log", "old log");
    ui_.choice = PathOf("part.up");
    EXPECT_EQ(Run(17, 0), BatchOutcome::Recoded);  // "none": the recoder runs the spherical scheme
    const std::string text =
        "Файл  ->\n " + PathOf("part.up.log") + " \n создан ... \n Число просмотренных строк =3 ";
    EXPECT_EQ(log_, WithIntro({text}));
    // The four events are choose, the question about the existing log (answered yes by default),
    // the report and the viewer.
    ASSERT_EQ(ui_.events.size(), 4u);
    EXPECT_EQ(ui_.events[2], "inform: " + text);
    EXPECT_EQ(ui_.events[3], "view: " + PathOf("part.up.log"));
    // The log begins with the source line padded with blanks: "A10" and 19 spaces make the first
    // 22 bytes.
    EXPECT_EQ(ReadBytes(folder_ / "part.up.log").substr(0, 22), "A10                   ");
}

TEST_F(BatchCommand, SphericalRowHandsOnMinusOneAndClsfTakesDirectionOne) {
    WriteBytes(folder_ / "part.cls", "GOTO/1,2,3,0,0,1\n");
    EXPECT_EQ(Run(0, 1, PathOf("part.cls")), BatchOutcome::Recoded);  // a dropped file skips the dialog
    // A dropped file skips the dialog, so the first event is already the report.
    EXPECT_EQ(ui_.events.front().rfind("inform: ", 0), 0u);
    const std::string log = ReadBytes(folder_ / "part.cls.log");
    // The header carries a machine number that differs from the row passed in: row 0 gives -1, and
    // row 5, below, gives 2.
    EXPECT_NE(log.find("\r\n$$ Machine -1 / Methods 1 \r\n"), std::string::npos);
    // The statement's direction 0,0,1 comes out after "$$" as three numbers with eight decimals.
    EXPECT_NE(log.find("GOTO/1,2,3,0,0,1  $$  0.00000000  0.00000000  1.00000000  |  "), std::string::npos);

    WriteBytes(folder_ / "five.cls", "GOTO/1,2,3,0,0,1\n");
    EXPECT_EQ(Run(5, 1, PathOf("five.cls")), BatchOutcome::Recoded);
    EXPECT_NE(ReadBytes(folder_ / "five.cls.log").find("\r\n$$ Machine 2 / Methods 1 \r\n"), std::string::npos);
}

TEST_F(BatchCommand, ChoosingALogRecodesItIntoALogOfItsOwn) {
    WriteBytes(folder_ / "part.up.log", "A10\n");
    ui_.choice = PathOf("part.up.log");
    EXPECT_EQ(Run(5, 0), BatchOutcome::Recoded);
    // A chosen log is a source like any other: its own log gets ".log" appended, and the source
    // stays as it was.
    EXPECT_TRUE(fs::exists(folder_ / "part.up.log.log"));
    EXPECT_EQ(ReadBytes(folder_ / "part.up.log"), "A10\n");
}

TEST_F(BatchCommand, EmptySourceIsASuccessWithNoLines) {
    WriteBytes(folder_ / "empty.up", "");
    ui_.choice = PathOf("empty.up");
    EXPECT_EQ(Run(5, 0), BatchOutcome::Recoded);
    EXPECT_EQ(log_.back(), "Файл  ->\n " + PathOf("empty.up.log") + " \n создан ... \n Число просмотренных строк =0 ");
    EXPECT_EQ(ui_.events.back(), "view: " + PathOf("empty.up.log"));
    // An empty source still counts as recoded, with 0 lines and an empty log that is then opened.
    EXPECT_EQ(ReadBytes(folder_ / "empty.up.log"), "");
}

TEST_F(BatchCommand, RecoderErrorIsReportedWithItsCodeAndNothingIsOpened) {
    WriteBytes(folder_ / "part.up", "A10\n");
    // A folder under the log's name is asked about like a file. Writing into it then fails with
    // -2, and CaptureStderr takes what the run prints.
    fs::create_directory(folder_ / "part.up.log");  // a folder where the log must go
    ui_.choice = PathOf("part.up");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run(5, 0), BatchOutcome::RecodeFailed);
    ::testing::internal::GetCapturedStderr();
    const std::string text = "Ошибка работы с файлом.\n Код ошибки=-2 \n Расчет прерван....";
    EXPECT_EQ(log_, WithIntro({text}));
    ASSERT_EQ(ui_.events.size(), 3u);
    EXPECT_EQ(ui_.events[1].rfind("confirm: ", 0), 0u);  // the folder is asked about first
    EXPECT_EQ(ui_.events[2], "inform: " + text);
    // The folder is neither replaced nor filled.
    EXPECT_TRUE(fs::is_empty(folder_ / "part.up.log"));
}

// Not built for Windows, where making a symbolic link takes a privilege.
#ifndef _WIN32
// Whatever stands under the log's name is asked about, never followed: a
// yes replaces a link (dangling or to a folder) by the log and leaves what
// it pointed to alone, and a folder itself is never replaced.
TEST_F(BatchCommand, AnyEntryUnderTheLogNameIsAskedAbout) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& log, const fs::path& folder);
        BatchOutcome afterYes;
    };
    const Case cases[] = {
        {"dangling link", [](const fs::path& log, const fs::path& folder) { fs::create_symlink(folder / "nowhere", log); },
         BatchOutcome::Recoded},
        {"link to a folder",
         [](const fs::path& log, const fs::path& folder) {
             fs::create_directory(folder / "target");
             fs::create_directory_symlink(folder / "target", log);
         },
         BatchOutcome::Recoded},
        {"folder", [](const fs::path& log, const fs::path&) { fs::create_directory(log); }, BatchOutcome::RecodeFailed},
    };
    const fs::path log = folder_ / "part.up.log";
    const std::string question =
        "LOG-Файл :\n " + PathOf("part.up.log") + " \n \t УЖЕ СУЩЕСТВУЕТ ! \n     Перезаписать....?  ";
    // Each case runs twice, answering no and then yes, in a folder rebuilt from scratch.
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        for (const bool yes : {false, true}) {
            fs::remove_all(folder_);
            fs::create_directories(folder_);
            WriteBytes(folder_ / "part.up", "A10\n");
            entry.make(log, folder_);
            // symlink_status does not follow a link, so it records the link itself and not its
            // target.
            const fs::file_type before = fs::symlink_status(log).type();
            // A fresh ScriptedUi clears events and dialog from the run before.
            ui_ = ScriptedUi{};
            ui_.choice = PathOf("part.up");
            ui_.overwrite = yes;
            log_.clear();
            ::testing::internal::CaptureStderr();
            const BatchOutcome outcome = Run(5, 0);
            ::testing::internal::GetCapturedStderr();
            ASSERT_GE(ui_.events.size(), 2u);
            EXPECT_EQ(ui_.events[1], "confirm: " + question);
            if (!yes) {
                EXPECT_EQ(outcome, BatchOutcome::OverwriteDeclined);
                // A "no" leaves the entry of the same type.
                EXPECT_EQ(fs::symlink_status(log).type(), before);
                continue;
            }
            EXPECT_EQ(outcome, entry.afterYes);
            if (entry.afterYes == BatchOutcome::Recoded) {
                EXPECT_EQ(fs::symlink_status(log).type(), fs::file_type::regular);
                EXPECT_EQ(ReadBytes(log).substr(0, 4), "A10 ");
            } else {
                EXPECT_EQ(log_.back(), "Ошибка работы с файлом.\n Код ошибки=-2 \n Расчет прерван....");
                EXPECT_TRUE(fs::is_directory(fs::symlink_status(log)));
                EXPECT_TRUE(fs::is_empty(log));
            }
            // Only the folder-link case makes target. It must stay empty, since the link is
            // replaced and not followed.
            if (fs::exists(folder_ / "target")) {
                EXPECT_TRUE(fs::is_empty(folder_ / "target"));
            }
            // Whatever the answer, no entry with ".tmp" in its name is left behind.
            for (const std::string& name : testing::FolderEntries(folder_)) EXPECT_EQ(name.find(".tmp"), std::string::npos);
        }
    }
}
#endif

TEST_F(BatchCommand, CancelledRecodingIsReportedAsAnAbort) {
    WriteBytes(folder_ / "part.up", "A10\n");
    WriteBytes(folder_ / "part.up.log", "old log");
    ui_.choice = PathOf("part.up");
    ui_.cancelRecoding = true;
    EXPECT_EQ(Run(5, 0), BatchOutcome::RecodeCancelled);
    EXPECT_EQ(log_, WithIntro({"Обработка алгоритма прервана....."}));
    // A cancelled run keeps the old log, and the folder holds only the two files it started with.
    EXPECT_EQ(ReadBytes(folder_ / "part.up.log"), "old log");
    EXPECT_EQ(testing::FolderEntries(folder_), (std::vector<std::string>{"part.up", "part.up.log"}));
}

TEST_F(BatchCommand, ViewerFailureIsReportedWithItsCodeAndTheLogStays) {
    WriteBytes(folder_ / "part.up", "A10\n");
    ui_.choice = PathOf("part.up");
    ui_.viewerResult = 2;
    // A failing viewer does not undo the run: the outcome stays Recoded, the log stays, and the
    // failure is the last line reported.
    EXPECT_EQ(Run(5, 0), BatchOutcome::Recoded);
    EXPECT_EQ(log_.back(), "WinExec failed; error code = 2");
    EXPECT_TRUE(fs::exists(folder_ / "part.up.log"));
}

}  // namespace
}  // namespace kinecalc
