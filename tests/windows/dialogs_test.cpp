// The desktop dialogs behind the batch command, answered while they are shown.
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "calculator/windows/dialog_batch_ui.h"

namespace kinecalc::test {
namespace {

// Runs `act` on the modal dialog that `open` shows.
template <typename Dialog>
void WhenShown(const std::function<void(Dialog*)>& act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

TEST(NameFiltersTest, PairsBecomeDescriptionWithPattern) {
    EXPECT_EQ(NameFiltersFromPipes("CLSF files (*.cls)|*.CLS|All files (*.*)|*.*"),
              QStringList({QStringLiteral("CLSF files (*.cls) (*.CLS)"), QStringLiteral("All files (*.*) (*)")}));
    EXPECT_EQ(NameFiltersFromPipes("УП files (*.up)|*.UP").first(), QStringLiteral("УП files (*.up) (*.UP)"));
    EXPECT_TRUE(NameFiltersFromPipes("").isEmpty());
}

TEST(DialogBatchUiTest, TheFileDialogTakesTheSettingsAndReportsCancel) {
    DialogBatchUi dialogs(nullptr);
    const FileDialogSettings settings = DialogSettingsForMethod(0);
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Выбрать UP"));
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("UP"));
        EXPECT_EQ(dialog->nameFilters(), NameFiltersFromPipes(settings.filter));
        EXPECT_EQ(dialog->nameFilters().size(), 6);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
        dialog->reject();
    });
    EXPECT_EQ(dialogs.ChooseFile(settings), std::nullopt);
}

TEST(DialogBatchUiTest, TheInformationDialogHasTheSingleButtonYes) {
    DialogBatchUi dialogs(nullptr);
    WhenShown<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->text(), QStringLiteral("Файл  ->\n x \n создан"));
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes);
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        box->button(QMessageBox::Yes)->click();
    });
    dialogs.Inform("Файл  ->\n x \n создан");
}

TEST(DialogBatchUiTest, TheOverwriteQuestionAnswersYesOrNo) {
    DialogBatchUi dialogs(nullptr);
    for (const auto button : {QMessageBox::Yes, QMessageBox::No}) {
        WhenShown<QMessageBox>([button](QMessageBox* box) {
            EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            box->button(button)->click();
        });
        EXPECT_EQ(dialogs.ConfirmOverwrite("LOG"), button == QMessageBox::Yes);
    }
    // Escape never means "overwrite".
    WhenShown<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_FALSE(dialogs.ConfirmOverwrite("LOG"));
}

TEST(DialogBatchUiTest, AnEmptyNameGetsAPlainMessageBox) {
    DialogBatchUi dialogs(nullptr);
    WhenShown<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->text(), QStringLiteral("Выберите файл для осуществления расчета...."));
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        box->accept();
    });
    dialogs.ShowMessage("Выберите файл для осуществления расчета....");
}

TEST(DialogBatchUiTest, ProgressStaysHiddenForAShortRunAndCancels) {
    DialogBatchUi dialogs(nullptr);
    const RecodeProgress progress = dialogs.Progress();
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress(10, 100));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // not yet half a second

    QTest::qWait(600);
    EXPECT_TRUE(progress(50, 100));
    auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->cancel();
    EXPECT_FALSE(progress(60, 100));
}

}  // namespace
}  // namespace kinecalc::test
