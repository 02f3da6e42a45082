#pragma once
// Small helpers shared by the I/O tests: a temporary folder and a capture of the debug log.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

namespace iotest {

// A temporary folder named crossword-io-<pid>-<n>.
struct TempDir : testsupport::TempDir {
    TempDir() : testsupport::TempDir("crossword-io") {}
};

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Collects platform::Log lines while alive.
class LogCapture {
public:
    LogCapture() {
        platform::SetLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { platform::SetLogSink({}); }
    bool Contains(std::string_view needle) const {
        for (auto& l : lines)
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

}  // namespace iotest
