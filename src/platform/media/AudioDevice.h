#pragma once
// The one audio output of the process (SDL_mixer). Headless runs never open it; everything
// that plays sound checks IsOpen() and stays silent without it.
#include <string>

namespace platform {

class AudioDevice {
public:
    // Opens the default output; false (and a log line) when there is none.
    static bool Open();
    static void Close();
    static bool IsOpen();
    // Changes each time the device closes. Decoded sounds belong to one opening: Close frees
    // every chunk handed to Track, and holders compare generations before using theirs.
    static unsigned Generation();
    static void Track(void* chunk);
    static void Untrack(void* chunk);
};

}  // namespace platform
