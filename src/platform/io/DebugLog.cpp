#include "platform/io/DebugLog.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

struct State {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::filesystem::path path;
    bool verbose = false;
};

State& GetState() {
    static State s;
    return s;
}

std::string OneLine(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    out += '\n';
    return out;
}

void Write(std::string_view line) {
    auto& s = GetState();
    std::string text = OneLine(line);
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fwrite(text.data(), 1, text.size(), s.file);
        std::fflush(s.file);
    }
    if (s.verbose || !s.file) std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace

bool DebugLog::Install(const std::filesystem::path& dataDir, bool verbose) {
    auto& s = GetState();
    bool ok;
    {
        std::lock_guard lock(s.mutex);
        if (s.file) std::fclose(s.file);
        s.path = dataDir / FileName;
        s.file = std::fopen(s.path.c_str(), "ae");  // append, close-on-exec (no leak into spawned handlers)
        s.verbose = verbose;
        ok = s.file != nullptr;
        if (!ok) s.path.clear();
    }
    SetLogSink(Write);
    if (!ok) Log("DebugLog: cannot open " + (dataDir / FileName).string() + "; logging to stderr only");
    return ok;
}

void DebugLog::Uninstall() {
    SetLogSink({});
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path.clear();
    s.verbose = false;
}

void DebugLog::SetVerbose(bool verbose) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.verbose = verbose;
}

std::filesystem::path DebugLog::FilePath() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    return s.path;
}

std::string DebugLog::SeeLog() {
    const std::filesystem::path file = FilePath();
    return file.empty() ? std::string() : " (see " + file.string() + ")";
}

}  // namespace platform
