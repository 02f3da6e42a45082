#include "platform/media/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <set>

#include "platform/core/Log.h"

namespace platform {

namespace {
bool gOpen = false;
bool gInitedSubsystem = false;
unsigned gGeneration = 1;
std::set<void*>& Chunks() {
    static std::set<void*> chunks;
    return chunks;
}
}  // namespace

unsigned AudioDevice::Generation() { return gGeneration; }
void AudioDevice::Track(void* chunk) { Chunks().insert(chunk); }
void AudioDevice::Untrack(void* chunk) { Chunks().erase(chunk); }

bool AudioDevice::Open() {
    if (gOpen) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log(std::string("audio: no audio subsystem: ") + SDL_GetError());
            return false;
        }
        gInitedSubsystem = true;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log(std::string("audio: no output device: ") + Mix_GetError());
        if (gInitedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gInitedSubsystem = false;
        return false;
    }
    Mix_AllocateChannels(16);
    gOpen = true;
    return true;
}

void AudioDevice::Close() {
    if (!gOpen) return;
    Mix_HaltChannel(-1);
    for (void* c : Chunks()) Mix_FreeChunk(static_cast<Mix_Chunk*>(c));
    Chunks().clear();
    ++gGeneration;
    Mix_CloseAudio();
    Mix_Quit();
    if (gInitedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gInitedSubsystem = false;
    gOpen = false;
}

bool AudioDevice::IsOpen() { return gOpen; }

}  // namespace platform
