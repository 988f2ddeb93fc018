// Windows hands a program its arguments in UTF-16 and shows its console in
// an old code page; kinecalc-cli reads and prints UTF-8 there as everywhere.
#pragma once

#ifdef _WIN32

#include <string>
#include <vector>

namespace kinecalc::cli {

// The arguments after the program's name, as UTF-8.
std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv);

// Sets the console's code pages to UTF-8 for the life of the object and puts
// back the ones it found, which the console keeps after the program ends.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    unsigned int input_;
    unsigned int output_;
};

}  // namespace kinecalc::cli

#endif
