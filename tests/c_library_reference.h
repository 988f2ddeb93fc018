// The C library's number reading as the reference the program's own readers
// are held to. On Windows that is the system's Universal C Runtime: the
// MinGW-w64 runtime linked into the tests gives "-" followed by no digits a
// negative zero and rounds some sscanf results one unit in the last place off.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace kinecalc::testing {

#ifdef _WIN32
inline HMODULE UniversalCRuntime() {
    static const HMODULE module = LoadLibraryW(L"ucrtbase.dll");
    return module;
}

// A function of the runtime by name, as the type the caller knows it has
// (through void* since FARPROC is a function type of its own).
template <typename Function>
Function UniversalCRuntimeFunction(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(UniversalCRuntime(), name)));
}
#endif

inline double ReferenceStrtod(const char* text, char** end) {
#ifdef _WIN32
    using Strtod = double (*)(const char*, char**);
    static const auto strtod = UniversalCRuntimeFunction<Strtod>("strtod");
    return strtod(text, end);
#else
    return std::strtod(text, end);
#endif
}

inline int ReferenceSscanf(const char* text, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
#ifdef _WIN32
    // What the runtime's own sscanf calls: no options, a text ended by its zero.
    using CommonVsscanf = int (*)(unsigned long long, const char*, std::size_t, const char*, void*, va_list);
    static const auto vsscanf = UniversalCRuntimeFunction<CommonVsscanf>("__stdio_common_vsscanf");
    const int result = vsscanf(0, text, static_cast<std::size_t>(-1), format, nullptr, arguments);
#else
    const int result = std::vsscanf(text, format, arguments);
#endif
    va_end(arguments);
    return result;
}

}  // namespace kinecalc::testing
