// The same two recodings written the straightforward way, one line at a time
// through stdio (getline, sscanf, fprintf): the yardstick for the recoders'
// speed and, on ordinary files, a second source of the same log bytes.
#pragma once

#include <string>

namespace kinecalc::bench {

// dateLine is the CLSF date text without its line end.
int ReferenceClsfRecode(int scheme, int direction, const std::string& sourcePath, const std::string& logPath,
                        const std::string& dateLine);
int ReferenceNcRecode(int scheme, int direction, const std::string& sourcePath, const std::string& logPath);

}  // namespace kinecalc::bench
