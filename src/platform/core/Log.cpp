#include "platform/core/Log.h"

#include <cstdio>

namespace platform {
namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void Log(std::string_view line) {
    auto& s = Sink();
    if (s) {
        s(line);
    } else {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
}

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }

}  // namespace platform
