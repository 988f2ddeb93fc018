// Own machines in the main window: a tab each after the built-in rows, shown
// as a row is shown, with a picture drawn from the description.
#include <QDir>
#include <QImage>

#include <filesystem>
#include <fstream>

#include "calculator/windows/own_machine_picture.h"
#include "window_fixture.h"

namespace kinecalc::test {
namespace {

class OwnMachineWindowTest : public WindowTest {
protected:
    OwnMachineWindowTest() {
        folder_ = std::filesystem::path(QDir::tempPath().toStdString()) / "kinecalc_window_machines";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "a.json") << R"({ "name": "Trunnion A/C", "rotary": [
            { "axis": "A", "on": "table", "direction": [-1, 0, 0], "limits": [-120, 30] },
            { "axis": "C", "on": "table", "direction": [0, 0, -1], "limits": [-360, 360] } ] })";
        std::ofstream(folder_ / "b.json") << R"({ "name": "Broken", "scheme": 12, "axes": {} })";
        main.SetMachineFolder(folder_);
    }
    ~OwnMachineWindowTest() override { std::filesystem::remove_all(folder_); }

    QImage Picture() const { return ui->ImageMachine->pixmap().toImage(); }

    std::filesystem::path folder_;
};

TEST_F(OwnMachineWindowTest, TabShowsTheMachineAndItsPictureFollowsTheAngles) {
    ASSERT_EQ(ui->TabControlMachine->count(), MachineCount + 1);
    EXPECT_EQ(ui->TabControlMachine->tabText(MachineCount), QStringLiteral("Trunnion A/C"));
    // The file's name and the sentence first, in sight in a narrow window;
    // the folder last.
    EXPECT_TRUE(MemoLines().contains(QString::fromStdString(
        "b.json: /scheme: номер схемы должен быть от 0 до 8 или \"spherical\".  (папка " + folder_.string() + ")")))
        << MemoLines().join('\n').toStdString();

    SelectMachine(MachineCount);
    EXPECT_TRUE(main.windowTitle().endsWith(QStringLiteral("  Machine:( Trunnion A/C )")));
    EXPECT_EQ(ui->StatusBarMes->currentMessage(),
              QStringLiteral("Trunnion A/C - оси A (-120.0,+30.0), C (-360.0,+360.0)"));
    EXPECT_EQ(ui->La1->text(), QStringLiteral("A="));
    EXPECT_TRUE(ui->E1->isEnabled());
    EXPECT_FALSE(ui->E2->isEnabled());
    const QImage before = Picture();
    ASSERT_FALSE(before.isNull());

    Type(ui->E1, QStringLiteral("-30"));
    Type(ui->E3, QStringLiteral("40"));
    QTest::mouseClick(ui->BitBtnRun, Qt::LeftButton);
    EXPECT_EQ(ui->E4->text(), QStringLiteral("-0.32139380"));
    EXPECT_EQ(ui->E6->text(), QStringLiteral("0.86602540"));
    EXPECT_NE(Picture(), before) << "the picture follows the calculation";

    SelectMethod(1);
    EXPECT_EQ(ui->E1->text(), QStringLiteral("-30.00000"));
    EXPECT_EQ(ui->E33->text(), QStringLiteral("-140.00000"));
    EXPECT_TRUE(MemoLines().contains(QStringLiteral("Trunnion A/C>Решение 2: A=30.00000  C=-140.00000  в пределах")));

    // The one-line input reads the own axis names.
    SelectMethod(0);
    ui->CheckBoxStr->setChecked(true);
    Type(ui->Estr, QStringLiteral("C=10 A=-20"));
    EXPECT_EQ(ui->E1->text(), QStringLiteral("-20.00000"));
    EXPECT_EQ(ui->E3->text(), QStringLiteral("10.00000"));
}

TEST_F(OwnMachineWindowTest, ReloadFollowsTheFolder) {
    SelectMachine(MachineCount);
    std::filesystem::remove(folder_ / "a.json");
    main.ReloadMachines();
    EXPECT_EQ(ui->TabControlMachine->count(), MachineCount);
    EXPECT_EQ(ui->TabControlMachine->currentIndex(), MachineNoneIndex);
    EXPECT_EQ(ui->N3->actions().size(), 6) << "the two machine items are added once";
}

// Every axis a machine drives is drawn in its slot's colour, the spherical
// scheme's Theta and Phi too, and no other.
TEST(OwnMachinePicture, DrawsTheAxesTheMachineDrives) {
    const QColor slotColors[3] = {QColor(200, 30, 30), QColor(20, 140, 40), QColor(30, 60, 210)};
    OwnMachineDescription spherical;
    spherical.scheme = SchemeSpherical;
    spherical.axisName[0] = "Theta";
    spherical.axisName[1] = "Phi";
    OwnMachineDescription scheme4;
    scheme4.scheme = 4;
    OwnMachineDescription trunnion;
    trunnion.general.axisCount = 2;
    trunnion.general.axes[0] = {0, {AxisMount::Table, {-1, 0, 0}}, -120, 30};
    trunnion.general.axes[1] = {2, {AxisMount::Table, {0, 0, -1}}, -360, 360};
    const struct {
        const char* name;
        const OwnMachineDescription& machine;
        bool drawn[3];
    } cases[] = {
        {"spherical", spherical, {true, true, false}},
        {"scheme 4", scheme4, {true, true, false}},
        {"trunnion A/C", trunnion, {true, false, true}},
    };
    for (const auto& c : cases) {
        const QImage picture = DrawOwnMachine(c.machine, {30, 40, 50}, QSize(240, 270)).toImage();
        for (int slot = 0; slot < 3; ++slot) {
            int pixels = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) pixels += picture.pixelColor(x, y) == slotColors[slot];
            EXPECT_EQ(pixels > 20, c.drawn[slot]) << c.name << ", slot " << slot << ": " << pixels << " pixels";
        }
    }
}

}  // namespace
}  // namespace kinecalc::test

namespace kinecalc::test {
namespace {

// An own machine's tab sets the stepping buttons for its own axes, whichever
// tab was shown before: from "none" (all grey) and from a B/C row alike.
TEST_F(OwnMachineWindowTest, StepButtonsFollowTheOwnMachinesAxes) {
    const std::array<QPushButton*, 6> steps{ui->Button1, ui->Button2, ui->Button3,
                                            ui->Button4, ui->Button5, ui->Button6};
    for (const int before : {MachineNoneIndex, 3}) {  // none, then DMU-50ev (B/C)
        SelectMachine(before);
        SelectMachine(MachineCount);  // Trunnion A/C: A and C, no B
        for (int slot = 0; slot < 3; ++slot) {
            const bool present = slot != 1;
            EXPECT_EQ(steps[2 * slot]->isEnabled(), present) << "after tab " << before << ", slot " << slot;
            EXPECT_EQ(steps[2 * slot + 1]->isEnabled(), present) << "after tab " << before << ", slot " << slot;
        }
    }
}

}  // namespace
}  // namespace kinecalc::test
