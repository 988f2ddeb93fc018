// Where every report line goes: the message window in the program, a list in
// the tests, the terminal in the command-line front. Lines are UTF-8.
#pragma once

#include <functional>
#include <string>

namespace kinecalc {

using LogMessageSink = std::function<void(const std::string& line)>;

}  // namespace kinecalc
