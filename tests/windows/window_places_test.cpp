// Where the message window first opens, and the places of both windows kept
// between runs in the program's settings file.
#include <QDir>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include "calculator/windows/window_places.h"
#include "language_scope.h"
#include "window_fixture.h"

namespace kinecalc::test {
namespace {

const QSize kMessageSize(498, 217);

TEST(MessageWindowPlace, BesideTheMainWindowWhereTheScreenHasRoom) {
    const struct {
        const char* screen;
        QRect available, main, expected;
    } cases[] = {
        // Room on the right: there, level with the main window's top.
        {"1920x1050", {0, 0, 1920, 1050}, {560, 290, 796, 470}, {1356, 290, 498, 217}},
        // Level with the top unless that would run off the bottom.
        {"1920x1050 low", {0, 0, 1920, 1050}, {560, 900, 796, 150}, {1356, 833, 498, 217}},
        // No room on the right: below, as high as it was made.
        {"1280x1024", {0, 0, 1280, 1024}, {242, 277, 796, 470}, {242, 747, 498, 217}},
        // Below, made as low as the room there allows.
        {"1280x900", {0, 0, 1280, 900}, {242, 215, 796, 470}, {242, 685, 498, 215}},
        {"1024x768", {0, 0, 1024, 768}, {114, 149, 796, 470}, {114, 619, 498, 149}},
        // Below, kept inside the screen on the right.
        {"1024x768 moved", {0, 0, 1024, 768}, {700, 100, 796, 470}, {526, 570, 498, 198}},
        // Hardly any room anywhere (150 %), with a main window placed by
        // hand: a few lines at the bottom of the screen, over the lower part
        // of the main window (the main window opens higher: see below).
        {"853x600", {0, 0, 853, 600}, {28, 65, 796, 470}, {28, 480, 498, 120}},
        // The main window low on that screen: above it, clear of its status
        // bar and picture caption.
        {"853x600 main low", {0, 0, 853, 600}, {28, 200, 796, 380}, {28, 0, 498, 200}},
        {"853x600 main lower", {0, 0, 853, 600}, {28, 250, 796, 340}, {28, 33, 498, 217}},
        // A second screen to the right of the first.
        {"second screen", {1920, 0, 1280, 1024}, {2162, 277, 796, 470}, {2162, 747, 498, 217}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageWindowPlace(c.main, kMessageSize, c.available), c.expected) << c.screen;
}

// At 150 % on a small screen the main window opens high enough for the
// message window to open below it, covering none of it (its status bar and
// picture caption least of all), whichever language sizes the texts. Where
// the screen is lower than the main window and the message window's few
// lines together, the main window stands at the top and the message window
// covers no more of it than those lines need.
TEST_F(WindowTest, AtOneAndAHalfTimesTheMessageWindowOpensClearOfTheMainWindow) {
    // Openbox's frame at that scale, in the program's pixels.
    const QMargins frame(1, 14, 1, 1);
    const struct {
        const char* screen;
        QRect available;
        bool roomForBoth;
    } screens[] = {
        {"1280x900 at 150 %", {0, 0, 853, 600}, true},
        {"1024x768 at 150 %", {0, 0, 683, 512}, false},
    };
    for (Language language : {Language::Russian, Language::English}) {
        LanguageScope scope(language);
        for (const auto& s : screens) {
            SCOPED_TRACE(std::string(s.screen) + " " + LanguageCode(language).toStdString());
            const QSize mainSize = main.size().grownBy(frame);
            const QRect mainFrame(MainWindowFirstPlace(mainSize, s.available), mainSize);
            const QRect messageFrame = MessageWindowPlace(mainFrame, MessageWindowFirstSize(), s.available);
            EXPECT_TRUE(s.available.contains(messageFrame));
            EXPECT_GE(mainFrame.top(), s.available.top());
            if (s.roomForBoth) {
                EXPECT_FALSE(messageFrame.intersects(mainFrame)) << mainFrame.bottom() << " " << messageFrame.top();
                EXPECT_GE(messageFrame.height(), 120);
            } else {
                EXPECT_EQ(mainFrame.top(), s.available.top());
                EXPECT_LE(mainFrame.bottom() - messageFrame.top(), 120 - (s.available.bottom() - mainFrame.bottom()));
            }
        }
    }
}

// On 1024x768 at 150 % (683 pixels wide) the main window fits the screen's
// width, in either language, and its whole page can still be scrolled to
// and seen top to bottom; on the same screen at 100 % it is the fixed
// window it always was.
TEST(MainWindowWidth, FitsANarrowScreenAndKeepsItsPageOnAWideOne) {
    const QMargins frame(1, 14, 1, 1);
    for (Language language : {Language::Russian, Language::English}) {
        LanguageScope scope(language);
        SCOPED_TRACE(LanguageCode(language).toStdString());
        TFormMain wide;
        const QSize fixed = wide.size();
        wide.FitScreenWidth({0, 0, 1024, 738});
        EXPECT_EQ(wide.size(), fixed);
        EXPECT_EQ(wide.findChild<QScrollArea*>(), nullptr);

        TFormMain narrow;
        narrow.show();
        const QRect available(0, 0, 683, 512);
        narrow.FitScreenWidth(available);
        QApplication::processEvents();
        EXPECT_LE(narrow.width() + frame.left() + frame.right(), available.width());
        EXPECT_LE(narrow.height() + frame.top() + frame.bottom(), available.height());
        auto* scroll = narrow.findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        QWidget* page = narrow.Controls()->TabControlMachine;
        EXPECT_EQ(scroll->widget(), page);
        EXPECT_EQ(page->size(), fixed - QSize(0, narrow.menuBar()->height()));
        EXPECT_GE(scroll->viewport()->height(), page->height());
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), page->width() - scroll->viewport()->width());
    }
}

TEST(MainWindowFirstPlace, CentredUnlessTheMessageWindowNeedsTheRoomBelow) {
    const QSize main(796, 470);
    const struct {
        const char* screen;
        QRect available;
        QPoint expected;
    } cases[] = {
        // Room on the right of it, or its whole height below it: centred.
        {"1920x1050", {0, 0, 1920, 1050}, {562, 290}},
        {"1280x1024", {0, 0, 1280, 1024}, {242, 277}},
        // Raised just enough for the message window's whole height.
        {"1280x900", {0, 0, 1280, 900}, {242, 213}},
        // Raised up to the top of the screen, and no further.
        {"853x600", {0, 0, 853, 600}, {29, 0}},
        {"second screen", {1920, 30, 1280, 600}, {2162, 30}},
    };
    for (const auto& c : cases) EXPECT_EQ(MainWindowFirstPlace(main, c.available), c.expected) << c.screen;
}

// Placed beside a main window not framed yet, the message window stays clear
// of the frame the window manager then draws, whichever corner it keeps.
TEST(UnframedWindowReach, HoldsTheFrameAWindowManagerDrawsLater) {
    const QRect client(245, 233, 789, 433);
    const QRect available(0, 0, 1280, 900);
    for (const QMargins frame : {QMargins(1, 20, 1, 1), QMargins(1, 20, 1, 5), QMargins(4, 37, 4, 4)}) {
        const QRect frameCornerKept(client.topLeft(), client.size().grownBy(frame));
        const QRect clientCornerKept = client.marginsAdded(frame);
        for (const QRect& framed : {frameCornerKept, clientCornerKept}) {
            EXPECT_TRUE(UnframedWindowReach(client).contains(framed)) << framed.x() << "," << framed.y();
            EXPECT_FALSE(MessageWindowPlace(UnframedWindowReach(client), kMessageSize, available).intersects(framed));
        }
    }
}

class WindowPlacesTest : public WindowTest {
protected:
    QString SettingsFile() const { return dir.filePath(QStringLiteral("kinecalc.conf")); }
    QTemporaryDir dir;
};

TEST_F(WindowPlacesTest, TheMessageWindowFirstOpensBesideTheMainWindow) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.LogMessage("line");
    ASSERT_TRUE(message.isVisible());
    // The place follows the main window's frame, drawn by a window manager
    // where there is one.
    const auto expectedPlace = [&] {
        return MessageWindowPlace(main.frameGeometry(), kMessageSize, main.screen()->availableGeometry());
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (message.frameGeometry().topLeft() - expectedPlace().topLeft()).manhattanLength() <= 4; }));
    const QRect expected = expectedPlace();
    // Exact without a window manager; with one, the frame the message window
    // gets may differ from the main window's by a pixel or two.
    EXPECT_LE((message.frameGeometry().topLeft() - expected.topLeft()).manhattanLength(), 4)
        << message.frameGeometry().x() << "," << message.frameGeometry().y();
    EXPECT_FALSE(message.frameGeometry().intersects(main.frameGeometry()));
}

// A line logged at once, before the window manager has framed the main
// window: the place follows the frame as it becomes known. Under a window
// manager (xcb) the first place was guessed from an unframed window; on the
// offscreen platform both windows are exposed at once.
TEST_F(WindowPlacesTest, OpenedBeforeTheMainWindowIsFramedItStillStandsBesideIt) {
    main.LogMessage("line");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&message));
    const auto expectedPlace = [&] {
        return MessageWindowPlace(main.frameGeometry(), kMessageSize, main.screen()->availableGeometry());
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (message.frameGeometry().topLeft() - expectedPlace().topLeft()).manhattanLength() <= 4; }));
    const QRect expected = expectedPlace();
    EXPECT_LE((message.frameGeometry().topLeft() - expected.topLeft()).manhattanLength(), 4)
        << message.frameGeometry().x() << "," << message.frameGeometry().y();
    EXPECT_FALSE(message.frameGeometry().intersects(main.frameGeometry()))
        << "message " << message.frameGeometry().y() << ", main bottom " << main.frameGeometry().bottom();
}

TEST_F(WindowPlacesTest, BothPlacesAreKeptBetweenRunsAndNothingElse) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.move(40, 30);
    main.LogMessage("line");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&message));
    // A window manager may place either a little otherwise: what counts is
    // the place each has once settled.
    static_cast<void>(QTest::qWaitFor([&] { return main.pos() == QPoint(40, 30); }));
    message.setGeometry(300, 450, 420, 140);
    static_cast<void>(QTest::qWaitFor([&] { return message.geometry() == QRect(300, 450, 420, 140); }));
    const QPoint mainPlace = main.pos();
    const QRect messagePlace = message.geometry();
    {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        SaveWindowPlaces(settings, main, message);
        EXPECT_EQ(settings.allKeys(),
                  QStringList({QStringLiteral("MainWindow/geometry"), QStringLiteral("MessageWindow/geometry")}));
    }

    TFormMain nextMain;
    TFormMessage nextMessage(&nextMain);
    nextMain.SetMessageWindow(&nextMessage);
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    RestoreWindowPlaces(settings, nextMain, nextMessage);
    nextMain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&nextMain));
    EXPECT_TRUE(QTest::qWaitFor([&] { return nextMain.pos() == mainPlace; }));
    EXPECT_EQ(nextMain.pos(), mainPlace);
    EXPECT_TRUE(nextMessage.isHidden());
    nextMain.LogMessage("line");
    EXPECT_TRUE(QTest::qWaitFor([&] { return nextMessage.geometry() == messagePlace; }));
    EXPECT_EQ(nextMessage.geometry(), messagePlace);
}

// A broken file in the machines folder shows the message window while the
// program starts, before the places of the last run are put back: the place
// of the last run still wins, and it is what the program keeps on exit.
TEST_F(WindowPlacesTest, StartingWithMachineFileMessagesKeepsTheMessageWindowsPlace) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.LogMessage("line");
    QTest::qWait(100);
    message.setGeometry(300, 450, 420, 140);
    QTest::qWait(100);
    const QRect messagePlace = message.geometry();
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    SaveWindowPlaces(settings, main, message);
    const QByteArray kept = settings.value(QStringLiteral("MessageWindow/geometry")).toByteArray();

    QTemporaryDir config;
    ASSERT_TRUE(QDir().mkpath(config.filePath(QStringLiteral("kinecalc/machines"))));
    QFile broken(config.filePath(QStringLiteral("kinecalc/machines/broken.json")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ \"name\": ");
    broken.close();
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    TFormMain nextMain;
    qputenv("XDG_CONFIG_HOME", oldConfig);
    TFormMessage nextMessage(&nextMain);
    nextMain.SetMessageWindow(&nextMessage);
    ASSERT_TRUE(nextMessage.isVisible()) << "the file's fault is shown at once";
    RestoreWindowPlaces(settings, nextMain, nextMessage);
    nextMain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&nextMain));
    QTest::qWait(200);
    EXPECT_EQ(nextMessage.geometry(), messagePlace);
    SaveWindowPlaces(settings, nextMain, nextMessage);
    TFormMessage third;
    third.RestorePlace(settings.value(QStringLiteral("MessageWindow/geometry")).toByteArray());
    TFormMessage first;
    first.RestorePlace(kept);
    EXPECT_EQ(third.geometry(), first.geometry());
}

TEST_F(WindowPlacesTest, AMessageWindowNeverShownKeepsItsEarlierPlace) {
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("MessageWindow/geometry"), QByteArray("earlier"));
    SaveWindowPlaces(settings, main, message);
    EXPECT_EQ(settings.value(QStringLiteral("MessageWindow/geometry")).toByteArray(), QByteArray("earlier"));
    EXPECT_TRUE(settings.contains(QStringLiteral("MainWindow/geometry")));
}

}  // namespace
}  // namespace kinecalc::test
