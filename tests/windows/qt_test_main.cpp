// GoogleTest over a QApplication on the offscreen platform, so that the
// windows can be built and driven without a display.
#include <QApplication>

#include <gtest/gtest.h>

#include "calculator/windows/language.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kinecalc"));
    // Russian, as the program starts for a Russian user: the counts take
    // their forms from the Russian translation.
    kinecalc::ApplyLanguage(kinecalc::Language::Russian);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
