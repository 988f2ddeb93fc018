// Paths travel through the program as UTF-8 texts; these turn them into the
// system's path type and back without a fixed length.
#pragma once

#include <filesystem>
#include <string>

namespace kinecalc {

inline std::filesystem::path PathFromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace kinecalc
