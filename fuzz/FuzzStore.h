#pragma once
// A preference store of the fuzzer's own process, made once: in memory where /dev/shm exists
// (a fuzzer writes a lot), removed when the fuzzer ends (libFuzzer leaves through exit()).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/io/PreferenceStore.h"

inline platform::PreferenceStore* FuzzStore(const char* name) {
    static platform::PreferenceStore* store = [name] {
        namespace fs = std::filesystem;
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path dir = base / (std::string("crossword-fuzz-") + name + "-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        static fs::path made = dir;
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(made, ec);
        });
        return new platform::PreferenceStore(dir);
    }();
    return store;
}
