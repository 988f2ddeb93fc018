#include "cli/windows_console.h"

#ifdef _WIN32

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

namespace kinecalc::cli {

namespace {

std::string Utf8Of(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();  // the terminating zero
    return utf8;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(Utf8Of(argv[i]));
    return arguments;
}

namespace {

// A stream shown on a console gets its bytes untranslated (the C runtime
// would read them in the old code page, and the console takes a lone LF as a
// line end) and in whole pieces (one byte at a time, no UTF-8 letter of two
// bytes would survive). Files and pipes keep the system's CR LF.
void WriteWholeUtf8(std::FILE* stream, DWORD handle) {
    DWORD mode = 0;
    if (!GetConsoleMode(GetStdHandle(handle), &mode)) return;
    std::fflush(stream);
    _setmode(_fileno(stream), _O_BINARY);
    std::setvbuf(stream, nullptr, _IOFBF, 1 << 14);
}

}  // namespace

// Without a console (output to a file or a pipe) these calls fail and
// change nothing; the bytes written are UTF-8 either way.
Utf8Console::Utf8Console() : input_(GetConsoleCP()), output_(GetConsoleOutputCP()) {
    SetConsoleCP(CP_UTF8);
    SetConsoleOutputCP(CP_UTF8);
    WriteWholeUtf8(stdout, STD_OUTPUT_HANDLE);
    WriteWholeUtf8(stderr, STD_ERROR_HANDLE);
}

Utf8Console::~Utf8Console() {
    // Everything shown before the console goes back to its code page.
    std::fflush(stdout);
    std::fflush(stderr);
    if (input_ != 0) SetConsoleCP(input_);
    if (output_ != 0) SetConsoleOutputCP(output_);
}

}  // namespace kinecalc::cli

#endif
