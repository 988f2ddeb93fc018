// The About command: a fresh window per command, closed by a click on the picture.
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <QTimer>

#include "calculator/windows/form_about.h"
#include "window_fixture.h"

namespace kinecalc::test {
namespace {

class AboutWindowTest : public WindowTest {
protected:
    // A click as the window system delivers it, at a time of its own: the
    // test's clicks never count as a double-click, these can.
    static void Click(QWindow* window, const QPoint& position, quint64 time) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const bool press = type == QEvent::MouseButtonPress;
            QMouseEvent event(type, position, window->mapToGlobal(position), Qt::LeftButton,
                              press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            event.setTimestamp(press ? time : time + 60);
            QApplication::sendEvent(window, &event);
        }
    }

    // Runs the About command; while its window is shown modally, `close`
    // acts on its picture. Returns a guard on the window that was shown.
    QPointer<TFormAbout> RunAbout(const std::function<void(QWidget* picture)>& close) {
        QPointer<TFormAbout> seen;
        QTimer::singleShot(0, &main, [&] {
            seen = main.FormAbout();
            ASSERT_NE(seen, nullptr);
            EXPECT_EQ(QApplication::activeModalWidget(), seen.data());
            close(seen->findChild<QWidget*>(QStringLiteral("Image1")));
        });
        main.N2Click();
        return seen;
    }
};

TEST_F(AboutWindowTest, ShowsThePictureAndTheCredits) {
    QTimer::singleShot(0, &main, [&] {
        TFormAbout* about = main.FormAbout();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), QStringLiteral("Об авторах.."));
        EXPECT_EQ(about->size(), QSize(300, 225));
        EXPECT_TRUE(about->HasPicture());
        EXPECT_TRUE(about->windowFlags() & Qt::WindowStaysOnTopHint);
        auto* picture = about->findChild<QLabel*>(QStringLiteral("Image1"));
        EXPECT_EQ(picture->pixmap().size(), QSize(300, 225));
        for (const char* name : {"Label1", "Label2"}) {
            auto* label = about->findChild<QLabel*>(QLatin1String(name));
            EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
            EXPECT_FALSE(label->text().isEmpty());
            EXPECT_GE(label->width(), label->sizeHint().width());
        }
        about->close();
    });
    main.N2Click();
}

TEST_F(AboutWindowTest, EachCommandBuildsAFreshWindowThatAClickCloses) {
    const QPointer<TFormAbout> first =
        RunAbout([](QWidget* picture) { QTest::mouseClick(picture, Qt::LeftButton); });
    EXPECT_EQ(first, nullptr);  // destroyed once closed
    EXPECT_EQ(main.FormAbout(), nullptr);

    const QPointer<TFormAbout> second =
        RunAbout([](QWidget* picture) { QTest::mouseDClick(picture, Qt::LeftButton); });
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(main.FormAbout(), nullptr);
    EXPECT_TRUE(message.isHidden());  // the command neither shows nor hides it
}

// A double-click on the picture closes the window with its first click; the
// second lands where the main window lies beneath (here: a method tab) and
// must not reach it. The next click does.
TEST_F(AboutWindowTest, TheSecondClickOfADoubleClickDoesNotReachTheMainWindow) {
    SelectMachine(5);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    message.Memo()->clear();
    const QPoint onTab = ui->TabControlMethods->mapTo(&main, ui->TabControlMethods->tabRect(1).center());
    QTimer::singleShot(0, &main, [&] {
        TFormAbout* about = main.FormAbout();
        ASSERT_NE(about, nullptr);
        const QPoint tab = main.mapToGlobal(onTab);
        ASSERT_TRUE(about->geometry().contains(tab));
        Click(about->windowHandle(), about->mapFromGlobal(tab), 100000);
    });
    main.N2Click();
    ASSERT_EQ(main.FormAbout(), nullptr);

    Click(main.windowHandle(), onTab, 100000 + 150);  // the second click of the double-click
    EXPECT_EQ(ui->TabControlMethods->currentIndex(), 0);
    EXPECT_TRUE(MemoLines().isEmpty());

    Click(main.windowHandle(), onTab, 100000 + 300);
    EXPECT_EQ(ui->TabControlMethods->currentIndex(), 1);
    EXPECT_FALSE(MemoLines().isEmpty());
}

}  // namespace
}  // namespace kinecalc::test
