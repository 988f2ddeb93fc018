// The desktop dialogs behind the batch command, answered while they are shown.
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include "calculator/windows/dialog_batch_ui.h"
#include "calculator/windows/qt_translations.h"
#include "messages/batch_texts.h"
#include "language_scope.h"

namespace kinecalc::test {
namespace {

// Runs `act` on the modal dialog that `open` shows.
template <typename Dialog>
void WhenShown(const std::function<void(Dialog*)>& act) {
    // The zero-delay timer fires only when an event loop next runs, which is the modal loop of the
    // dialog call that must follow WhenShown directly; by then that dialog is the active modal
    // widget. Each call answers a single dialog.
    QTimer::singleShot(0, [act] {
        // qobject_cast gives null when no modal widget is up or when it is of another type, and
        // the assertion then fails the test.
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

// Each filter is a description|pattern pair. A pattern already shown in its description, in any
// case, is not repeated, '*.*' is written as '*', and a description without its pattern gets it
// appended: "Programs|*.nc" becomes "Programs (*.nc)". An empty string gives no filters.
TEST(NameFiltersTest, EachPatternIsListedOnce) {
    EXPECT_EQ(NameFiltersFromPipes("CLSF files (*.cls)|*.CLS|All files (*.*)|*.*"),
              QStringList({QStringLiteral("CLSF files (*.cls)"), QStringLiteral("All files (*)")}));
    // The Russian NC settings hold six pairs, the last one for all files.
    EXPECT_EQ(NameFiltersFromPipes(FileDialogSettingsFor(Language::Russian, BatchFileKind::Nc).filter),
              QStringList({QStringLiteral("УП files (*.up)"), QStringLiteral("DAT files (*.dat)"),
                           QStringLiteral("MPF files (*.mpf)"), QStringLiteral("PTP files (*.ptp)"),
                           QStringLiteral("Text files (*.txt)"), QStringLiteral("All files (*)")}));
    EXPECT_EQ(NameFiltersFromPipes("Programs|*.nc"), QStringList{QStringLiteral("Programs (*.nc)")});
    EXPECT_TRUE(NameFiltersFromPipes("").isEmpty());
}

// The dialog appends its default extension in upper case to a name typed
// without one; on a case-sensitive disk the file is found all the same.
TEST(FileNameTest, TheExtensionIsFoundWhateverItsCase) {
    QTemporaryDir dir;
    // The extensions here differ in case from those chosen below; two.cls and two.CLS give one
    // stem two candidates.
    for (const char* name : {"nx_facemill_tool_axis_y.cls", "Part.Up", "two.cls", "two.CLS", "exact.CLS"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // chosen is the path as the dialog returns it; found is the path expected back.
    const struct {
        const char* chosen;
        const char* found;
    } cases[] = {
        {"nx_facemill_tool_axis_y.CLS", "nx_facemill_tool_axis_y.cls"},
        {"Part.UP", "Part.Up"},
        {"exact.CLS", "exact.CLS"},
        {"part.UP", "part.UP"},        // only the extension's case is free
        {"two.Cls", "two.Cls"},        // two candidates: none is guessed
        {"missing.CLS", "missing.CLS"},
        {"Part", "Part"},
    };
    // Only the extension's case is matched against the directory. nx_facemill_tool_axis_y.CLS
    // finds the .cls file, but part.UP does not find Part.Up because the stem differs. A name with
    // no file, with no extension or with two candidates comes back unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(WithExtensionCaseOnDisk(dir.filePath(QLatin1String(c.chosen))), dir.filePath(QLatin1String(c.found)))
            << c.chosen;

    // No parent window and an empty message callback, as no dialog in this test reports through
    // it.
    DialogBatchUi dialogs(nullptr, {});
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        dialog->setDirectory(dir.path());
        // The stem is typed without an extension, so accepting makes the dialog add its default
        // suffix. ChooseFile then maps nx_facemill_tool_axis_y.CLS to the lower-case file on disk.
        dialog->selectFile(QStringLiteral("nx_facemill_tool_axis_y"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(dialogs.ChooseFile(BatchFileKind::Clsf),
              dir.filePath(QStringLiteral("nx_facemill_tool_axis_y.cls")).toStdString());
}

// Qt's own words in the dialogs (buttons, the file dialog's labels) are
// Russian, as every other word of the program.
TEST(QtTranslationsTest, TheDialogsSpeakRussian) {
    QTranslator translator;
    // Without Qt's translation files there is nothing to check, so the test is skipped rather than
    // failed.
    if (!LoadQtTranslations(translator, QStringLiteral("ru"))) GTEST_SKIP() << "Qt's Russian translations are not installed";
    // Installed application-wide, so the message boxes, the file dialog and the progress dialog
    // all take it. It is removed at the end, before the local translator is destroyed.
    QApplication::installTranslator(&translator);
    // Any Latin letter in a shown text marks a word that Qt left untranslated.
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    DialogBatchUi dialogs(nullptr, {});

    WhenShown<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Подтверждение"));
        // The '&' of a keyboard mnemonic is stripped before comparing.
        EXPECT_EQ(box->button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Да"));
        EXPECT_EQ(box->button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Нет"));
        // Clicking No closes the box, so ConfirmOverwrite below returns.
        box->button(QMessageBox::No)->click();
    });
    dialogs.ConfirmOverwrite({BatchMessageCode::LogExists, "LOG"});
    WhenShown<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Информация"));
        box->button(QMessageBox::Yes)->click();
    });
    // Inform shows an information box with a single Yes button, which the handler above clicks.
    dialogs.Inform({BatchMessageCode::Recoded, "x", 1});

    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        // Only visible labels and buttons are checked; the dialog's hidden children are never read
        // by the user.
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->isVisible()) {
                EXPECT_FALSE(label->text().contains(latin)) << label->text().toStdString();
            }
        }
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->isVisible()) {
                EXPECT_FALSE(button->text().contains(latin)) << button->text().toStdString();
            }
        }
        // Rejecting makes ChooseFile return no file, and its result is not needed here.
        dialog->reject();
    });
    dialogs.ChooseFile(BatchFileKind::Clsf);

    const RecodeProgress progress = dialogs.Progress();
    // The progress dialog shows itself after half a second.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
    // A report made once the dialog is up; the checks below only need the dialog shown with its
    // cancel button.
    progress(1, 2);
    auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    // The only push button is the cancel button, and its Qt text must come translated.
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Отменить"));
    // Cancelling closes the modal dialog, so later tests find no active modal widget left over.
    dialog->cancel();
    QApplication::removeTranslator(&translator);
}

#ifndef _WIN32
// The viewer's launcher is started without holding the window; when it ends
// with a failure (no viewer installed, say), its exit status is reported.
TEST(DialogBatchUiTest, AFailingViewerIsReportedWhenItEnds) {
    // This private bin directory holds a script named xdg-open, which the viewer command will find
    // first on PATH.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("bin")));
    QFile launcher(dir.filePath(QStringLiteral("bin/xdg-open")));
    ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
    launcher.write("#!/bin/sh\n"
                   ": >\"$1.started\"\n"
                   "n=0\n"
                   "while [ ! -e \"$1.go\" ] && [ $n -lt 1000 ]; do sleep 0.01; n=$((n+1)); done\n"
                   "exit 4\n");
    launcher.close();
    // Owner execute permission is needed for the script to be run by name.
    launcher.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Prepended with ':' so the script is found before any installed xdg-open; the old PATH is put
    // back at the end.
    qputenv("PATH", dir.filePath(QStringLiteral("bin")).toLocal8Bit() + ':' + path);

    QStringList lines;
    // Every message the dialogs report is turned into its Russian text and collected, so the
    // failure is compared as the user would read it.
    DialogBatchUi dialogs(nullptr, [&](const BatchMessage& line) {
        lines << QString::fromStdString(BatchText(Language::Russian, line));
    });
    const QString log = dir.filePath(QStringLiteral("part.cls.log"));
    // 0 comes back at once although the launcher is still waiting, which shows the window was not
    // held.
    EXPECT_EQ(dialogs.OpenForViewing(log.toStdString()), 0);
    // Waits up to five seconds for the script to show it has started, so the quiet period below
    // really has a running launcher.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(log + QStringLiteral(".started")); }, 5000));
    // Nothing to wait for: the running viewer must stay unreported over a
    // few of the window's polls of it.
    QTest::qWait(300);
    EXPECT_TRUE(lines.isEmpty());  // still running: nothing to say, and the window was not held
    // Creating the .go file ends the script's wait, so it exits with 4.
    QFile(log + QStringLiteral(".go")).open(QIODevice::WriteOnly);
    // Exit status 4 reaches the callback only after the process ends, within five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lines.isEmpty(); }, 5000));
    EXPECT_EQ(lines, QStringList{QStringLiteral("WinExec failed; error code = 4")});
    qputenv("PATH", path);
}
#endif

// The NC kind's settings reach the dialog: its title, the upper-case default suffix UP and the six
// filters built by NameFiltersFromPipes. It also opens in AnyFile mode, which takes a name that
// does not exist yet.
TEST(DialogBatchUiTest, TheFileDialogTakesTheSettingsAndReportsCancel) {
    DialogBatchUi dialogs(nullptr, {});
    const FileDialogSettings settings = FileDialogSettingsFor(Language::Russian, BatchFileKind::Nc);
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Выбрать UP"));
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("UP"));
        EXPECT_EQ(dialog->nameFilters(), NameFiltersFromPipes(settings.filter));
        EXPECT_EQ(dialog->nameFilters().size(), 6);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
        dialog->reject();
    });
    // A rejected dialog gives std::nullopt rather than an empty path.
    EXPECT_EQ(dialogs.ChooseFile(BatchFileKind::Nc), std::nullopt);
}

TEST(DialogBatchUiTest, TheInformationDialogHasTheSingleButtonYes) {
    DialogBatchUi dialogs(nullptr, {});
    WhenShown<QMessageBox>([](QMessageBox* box) {
        // The count 7 passed to Inform appears after '=', with the spacing and line breaks of the
        // Russian text.
        EXPECT_EQ(box->text(), QStringLiteral("Файл  ->\n x \n создан ... \n Число просмотренных строк =7 "));
        // One Yes button only, together with the information icon.
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes);
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        box->button(QMessageBox::Yes)->click();
    });
    dialogs.Inform({BatchMessageCode::Recoded, "x", 7});
}

TEST(DialogBatchUiTest, TheOverwriteQuestionAnswersYesOrNo) {
    DialogBatchUi dialogs(nullptr, {});
    // Each answer is tried in turn; only Yes makes ConfirmOverwrite return true.
    for (const auto button : {QMessageBox::Yes, QMessageBox::No}) {
        WhenShown<QMessageBox>([button](QMessageBox* box) {
            EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            box->button(button)->click();
        });
        EXPECT_EQ(dialogs.ConfirmOverwrite({BatchMessageCode::LogExists, "LOG"}), button == QMessageBox::Yes);
    }
    // Escape never means "overwrite".
    WhenShown<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_FALSE(dialogs.ConfirmOverwrite({BatchMessageCode::LogExists, "LOG"}));
}

TEST(DialogBatchUiTest, AnEmptyNameGetsAPlainMessageBox) {
    DialogBatchUi dialogs(nullptr, {});
    WhenShown<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->text(), QStringLiteral("Выберите файл для осуществления расчета...."));
        // The message for no chosen file carries no icon, unlike the information and question
        // boxes.
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        box->accept();
    });
    dialogs.ShowMessage({BatchMessageCode::NoFileChosen});
}

// In English the dialogs ask and tell in English, file names untouched.
TEST(DialogBatchUiTest, TheDialogsFollowTheLanguage) {
    // Switches to English for this test only; the scope puts Russian back when the test ends.
    const test::LanguageScope english(Language::English);
    DialogBatchUi dialogs(nullptr, {});
    WhenShown<QFileDialog>([](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose a CLSF file"));
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("CLS"));
        dialog->reject();
    });
    dialogs.ChooseFile(BatchFileKind::Clsf);
    WhenShown<QMessageBox>([](QMessageBox* box) {
        // The path in the message is passed through as given, Cyrillic letters included.
        EXPECT_EQ(box->text(), QStringLiteral("The log file\n детали/деталь.up.log \n already exists.\n Overwrite it?"));
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(dialogs.ConfirmOverwrite({BatchMessageCode::LogExists, "детали/деталь.up.log"}));
    WhenShown<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->text(), QStringLiteral("File ->\n p.up.log \n written.\n Lines read = 12"));
        box->button(QMessageBox::Yes)->click();
    });
    dialogs.Inform({BatchMessageCode::Recoded, "p.up.log", 12});
}

TEST(DialogBatchUiTest, ProgressStaysHiddenForAShortRunAndCancels) {
    DialogBatchUi dialogs(nullptr, {});
    const RecodeProgress progress = dialogs.Progress();
    // Progress hands out a non-empty callable.
    ASSERT_TRUE(progress);
    // true means go on. At 10 of 100, within the first half second, no dialog is shown yet.
    EXPECT_TRUE(progress(10, 100));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // not yet half a second

    // Shown by itself after half a second.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
    // Still true while the dialog is up and not cancelled.
    EXPECT_TRUE(progress(50, 100));
    auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->cancel();
    // After cancel, the next report returns false, telling the run to stop.
    EXPECT_FALSE(progress(60, 100));
}

}  // namespace
}  // namespace kinecalc::test
