#pragma once
// The one-line debug log. The I/O layer installs the sink that writes the file (and stderr
// with --verbose); until then lines go to stderr.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

using LogSink = std::function<void(std::string_view)>;

void Log(std::string_view line);
void SetLogSink(LogSink sink);  // empty sink restores the default (stderr)

}  // namespace platform
