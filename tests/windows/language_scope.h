// The windows in one language for the length of a test; after it, Russian
// again, as the suite starts (qt_test_main.cpp).
#pragma once

#include <QApplication>

#include "calculator/windows/language.h"

namespace kinecalc::test {

class LanguageScope {
public:
    explicit LanguageScope(Language language) {
        ApplyLanguage(language);
        // The windows get their LanguageChange events through the event loop.
        QApplication::processEvents();
    }
    ~LanguageScope() {
        ApplyLanguage(Language::Russian);
        QApplication::processEvents();
    }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
};

}  // namespace kinecalc::test
