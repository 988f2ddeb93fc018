/*
 * Checks the one-line note the program gives when no display can be reached. The
 * DisplayEnvironment fixture saves and clears DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM before
 * each test and restores them after, so each test sets only the variables it needs. The tests show
 * that MissingDisplayNote, given the argument count and vector, returns an empty string when any
 * of the three variables is non-empty or a -platform argument is passed. Otherwise it returns a
 * single line naming xvfb-run and QT_QPA_PLATFORM=offscreen.
 */
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calculator/windows/display_check.h"

namespace kinecalc::test {
namespace {

// Sets the display variables for one test and puts them back afterwards.
class DisplayEnvironment : public ::testing::Test {
protected:
    static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    DisplayEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // An empty optional records an unset variable, so the destructor unsets it rather than
            // setting it to an empty value.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~DisplayEnvironment() override {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DisplayEnvironment, WithoutAnyDisplayOneLineNamesTheWaysOut) {
    const char* argv[] = {"kinecalc"};
    const std::string note = MissingDisplayNote(1, argv);
    EXPECT_NE(note.find("xvfb-run"), std::string::npos);
    EXPECT_NE(note.find("QT_QPA_PLATFORM=offscreen"), std::string::npos);
    EXPECT_EQ(note.find('\n'), std::string::npos);
}

TEST_F(DisplayEnvironment, AnyDisplayOrPlatformIsEnough) {
    const char* plain[] = {"kinecalc"};
    for (const char* name : kNames) {
        setenv(name, "x", 1);
        EXPECT_EQ(MissingDisplayNote(1, plain), "") << name;
        // Unset again so that only one variable is set on each pass.
        unsetenv(name);
    }
    // An empty DISPLAY counts as no display.
    setenv("DISPLAY", "", 1);
    EXPECT_NE(MissingDisplayNote(1, plain), "");
    const char* withPlatform[] = {"kinecalc", "-platform", "offscreen"};
    EXPECT_EQ(MissingDisplayNote(3, withPlatform), "");
}

}  // namespace
}  // namespace kinecalc::test
