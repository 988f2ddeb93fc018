// The About command: a fresh window per command, closed by a click on the picture.
#include <QPointer>
#include <QTimer>

#include "calculator/windows/form_about.h"
#include "window_fixture.h"

namespace kinecalc::test {
namespace {

class AboutWindowTest : public WindowTest {
protected:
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

}  // namespace
}  // namespace kinecalc::test
