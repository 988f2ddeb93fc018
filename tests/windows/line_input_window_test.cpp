// The one-line input as the user types it, and its two buttons.
#include "window_fixture.h"

namespace kinecalc::test {
namespace {

// The fixture adds nothing to WindowTest. Every test starts from the base window state, where the
// line is off until CheckBoxStr is clicked, as the last-but-two test shows.
class LineInputWindowTest : public WindowTest {};

TEST_F(LineInputWindowTest, TheBoxSwitchesTheLineOnAndOff) {
    // The first click switches the line on and the second one switches it off again, so both
    // directions are checked from the starting state.
    QTest::mouseClick(ui->CheckBoxStr, Qt::LeftButton);
    EXPECT_TRUE(ui->CheckBoxStr->isChecked());
    EXPECT_FALSE(ui->Estr->isReadOnly());
    EXPECT_TRUE(ui->Estr->isEnabled());
    QTest::mouseClick(ui->CheckBoxStr, Qt::LeftButton);
    EXPECT_TRUE(ui->Estr->isReadOnly());
    EXPECT_FALSE(ui->Estr->isEnabled());
}

TEST_F(LineInputWindowTest, AnglesAreSolvedAsTheyAreTyped) {
    SelectMachine(3);  // DMU-50ev: B and C
    QTest::mouseClick(ui->CheckBoxStr, Qt::LeftButton);
    Type(ui->Estr, QStringLiteral("B=30 C=40"));
    // E1 is still rewritten with five decimals, as 0, because the line names no A.
    EXPECT_EQ(ui->E1->text(), QStringLiteral("0.00000"));
    EXPECT_EQ(ui->E2->text(), QStringLiteral("30.00000"));
    EXPECT_EQ(ui->E3->text(), QStringLiteral("40.00000"));
    // The vector fields hold the result of the last keystroke's calculation.
    const QString afterTyping = ui->E4->text() + ui->E5->text() + ui->E6->text();
    // Run solves the same angles again, so the vectors must stay as typing left them. The check
    // that E6 is not 1.00000000 rules out an untilted vector.
    QTest::mouseClick(ui->BitBtnRun, Qt::LeftButton);
    EXPECT_EQ(ui->E4->text() + ui->E5->text() + ui->E6->text(), afterTyping);
    EXPECT_NE(ui->E6->text(), QStringLiteral("1.00000000"));

    // Partial lines were solved on the way: "B=3" put 3 into E2 before "0" came.
    Type(ui->Estr, QStringLiteral("B=3"));
    // A line that ends at "B=3" must already give 3. That is the state it passed through on the
    // way to "B=30".
    EXPECT_EQ(ui->E2->text(), QStringLiteral("3.00000"));
}

TEST_F(LineInputWindowTest, AVectorLineIsNormalisedWithItsOwnMessage) {
    SelectMethod(1);
    QTest::mouseClick(ui->CheckBoxStr, Qt::LeftButton);
    // setText without keystrokes still solves the line, so any change of the text triggers it.
    ui->Estr->setText(QStringLiteral("i=0 j=0 k=2"));
    EXPECT_EQ(ui->E4->text(), QStringLiteral("0.00000000"));
    EXPECT_EQ(ui->E5->text(), QStringLiteral("0.00000000"));
    // The length of (0,0,2) is 2, so the factor is 1/2 = 0.5 and k becomes 1. The message prints
    // that factor with four decimals.
    EXPECT_EQ(ui->E6->text(), QStringLiteral("1.00000000"));
    EXPECT_EQ(MemoLines().last(),
              QStringLiteral("Проверка ввода: !! вектор={i,j,k} - не нормирован->нормируем... koef=0.5000 "));
}

TEST_F(LineInputWindowTest, NothingHappensWhileTheLineIsOff) {
    SelectMachine(3);
    ui->Estr->setText(QStringLiteral("B=30"));
    // E2 keeps its four-decimal start text, which shows that no calculation rewrote it.
    EXPECT_EQ(ui->E2->text(), QStringLiteral("0.0000"));
    EXPECT_TRUE(MemoLines().isEmpty());
}

TEST_F(LineInputWindowTest, AutoFillJoinsTheFieldsOfTheMethod) {
    ui->E1->setText(QStringLiteral("0.00000"));
    ui->E2->setText(QStringLiteral("90.00000"));
    QTest::mouseClick(ui->BitBtnStr, Qt::LeftButton);
    // In method 0 the fields are joined with single spaces exactly as they stand. E3 keeps its
    // unchanged four-decimal start text.
    EXPECT_EQ(ui->Estr->text(), QStringLiteral("0.00000 90.00000 0.0000"));
    SelectMethod(1);
    // In method 1 the same button joins E4, E5 and E6 instead.
    QTest::mouseClick(ui->BitBtnStr, Qt::LeftButton);
    EXPECT_EQ(ui->Estr->text(), ui->E4->text() + ' ' + ui->E5->text() + ' ' + ui->E6->text());
}

TEST_F(LineInputWindowTest, TheRootButtonAppendsTheVectorLength) {
    SelectMachine(3);
    QTest::mouseClick(ui->CheckBoxStr, Qt::LeftButton);
    ui->Estr->setText(QStringLiteral("1 2 2"));
    QTest::mouseClick(ui->BitBtnSQRT, Qt::LeftButton);
    // 1² + 2² + 2² = 9, so the length is 3. It is appended after " = " with ten decimals.
    EXPECT_EQ(ui->Estr->text(), QStringLiteral("1 2 2 = 3.0000000000"));
    // The appended number is a fourth one and changes none of the three.
    EXPECT_EQ(ui->E1->text(), QStringLiteral("1.00000"));
    EXPECT_EQ(ui->E3->text(), QStringLiteral("2.00000"));
}

}  // namespace
}  // namespace kinecalc::test
