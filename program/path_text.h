// Paths travel through the program as UTF-8 texts; these turn them into the
// system's path type and back without a fixed length.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#endif

namespace kinecalc {

inline std::filesystem::path PathFromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// fopen of a path with any characters, on every system ("rb", "wbx", ...).
inline std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    if (wideMode.find(L'x') == std::wstring::npos) return _wfopen(path.c_str(), wideMode.c_str());
    // Windows' C runtime ignores or refuses the "x" of a file that must be
    // new: the system is asked for one directly (errno is EEXIST when the
    // name is taken).
    const bool binary = wideMode.find(L'b') != std::wstring::npos;
    int descriptor = -1;
    if (_wsopen_s(&descriptor, path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | (binary ? _O_BINARY : _O_TEXT),
                  _SH_DENYNO, _S_IREAD | _S_IWRITE) != 0)
        return nullptr;
    std::FILE* file = _wfdopen(descriptor, binary ? L"wb" : L"w");
    if (file == nullptr) _close(descriptor);
    return file;
#else
    return std::fopen(path.c_str(), mode);
#endif
}

}  // namespace kinecalc
