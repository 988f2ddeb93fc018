// The windows in one language for the length of a test; after it, the texts
// of the sources again, with no translation installed, as the suite starts.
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
        RemoveLanguage();
        QApplication::processEvents();
    }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
};

}  // namespace kinecalc::test
