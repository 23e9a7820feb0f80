#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "platform/AudioDevice.h"

// Owns one decoded sound. It lives only here: the game holds clips but never looks inside. A clip
// asked for while the device is still opening holds its path and is decoded once it is open
// (chunks are stored in the device's format); until then it plays nothing.
class AudioClip {
public:
    explicit AudioClip(Mix_Chunk* chunk) : chunk_(chunk) {}
    explicit AudioClip(std::string path) : path_(std::move(path)) {}
    ~AudioClip() {
        // Freeing a chunk halts any channel still playing it, so dropping a clip is safe.
        if (chunk_) Mix_FreeChunk(chunk_);
    }
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    Mix_Chunk* Chunk() const { return chunk_; }
    void Decode() {
        chunk_ = Mix_LoadWAV(path_.c_str());
        if (!chunk_) Log::Warning("audio: cannot load " + path_ + ": " + Mix_GetError());
    }

private:
    Mix_Chunk* chunk_ = nullptr;
    std::string path_;
};

namespace {

constexpr int kEffectChannels = 32;
constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;  // ~23 ms: short enough that a tap sounds with the touch
// The silent driver plays nothing, but closing it waits for two of its buffers to drain: a small
// one lets a headless user of it (the tests) close at once.
constexpr int kSilentChunkFrames = 64;
// A window on a machine without sound plays into the silent driver too. Its thread only keeps
// the mixer's pace (an effect ends when its buffers are played), and every wake of it costs the
// machine a thread switch; a long buffer wakes it about ten times a second, not forty.
constexpr int kSilentWindowChunkFrames = 4096;

struct AudioState {
    bool open = false;
    bool ownsSubsystem = false;
    bool effectsPaused = false;
    bool musicPaused = false;
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;
    Mix_Music* music = nullptr;
    std::string musicPath;
    // The device opening on a worker (BeginOpen): the worker writes `openedOk` and then sets
    // `openerDone` (release); the frame loop reads `openerDone` (acquire) and finishes the open.
    // Until then the mixer is not touched here, and what is asked of it waits in `pendingClips`
    // and `pendingMusic`.
    std::thread opener;
    std::atomic<bool> openerDone{false};
    bool openedOk = false;
    std::vector<std::weak_ptr<AudioClip>> pendingClips;
    std::string pendingMusic;
};

AudioState g_audio;

float ClampVolume(float volume) {
    // NaN compares false both ways; a slider glitch must not become full volume.
    if (!(volume > 0.0f)) return 0.0f;
    return std::min(volume, 1.0f);
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * static_cast<float>(MIX_MAX_VOLUME)));
}

// Brings up SDL's audio with `driver` (null: SDL's own choice, which honours SDL_AUDIODRIVER)
// and opens the mixer on it.
bool OpenDevice(const char* driver, bool headless) {
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    // The driver is chosen by now; a later open should again follow the environment.
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (started != 0) {
        Log::Warning(std::string("audio: cannot start the audio driver: ") + SDL_GetError());
        return false;
    }
    // Someone else may have started audio on another driver already; the hint alone would not
    // switch it, so the driver is swapped by hand.
    const char* current = SDL_GetCurrentAudioDriver();
    if (driver && (!current || SDL_strcmp(current, driver) != 0) && SDL_AudioInit(driver) != 0) {
        Log::Warning(std::string("audio: cannot start the ") + driver +
                     " driver: " + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    current = SDL_GetCurrentAudioDriver();
    const bool silent = current && SDL_strcmp(current, "dummy") == 0;
    const int chunkFrames = !silent    ? kChunkFrames
                            : headless ? kSilentChunkFrames
                                       : kSilentWindowChunkFrames;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, chunkFrames) != 0) {
        Log::Warning(std::string("audio: cannot open the device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void FreeMusic() {
    if (!g_audio.music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(g_audio.music);
    g_audio.music = nullptr;
    g_audio.musicPath.clear();
    g_audio.musicPaused = false;
}

// The device, or the silent one where there is none; the slow part of opening (the drivers are
// probed and the device opened), which touches nothing of this file's state.
bool OpenWithFallback(bool headless) {
    bool opened = !headless && OpenDevice(nullptr, false);
    if (!opened) {
        if (!headless) Log::Info("audio: no sound device, continuing silently");
        // Headless, nothing waits on the silent device's pace but its closing.
        opened = OpenDevice("dummy", headless);
    }
    return opened;
}

// The opened device made ready: channels, and the volumes set while it was closed (from the
// stored settings).
void CompleteOpen() {
    g_audio.open = true;
    g_audio.ownsSubsystem = true;
    g_audio.effectsPaused = false;
    Mix_AllocateChannels(kEffectChannels);
    Mix_Volume(-1, MixerVolume(g_audio.effectsVolume));
    Mix_VolumeMusic(MixerVolume(g_audio.musicVolume));
    Log::Debug(std::string("audio: open on ") + Audio::DriverName());
}

// Takes in the device the worker opened; what was asked for meanwhile is done now.
bool TakeOpenedDevice() {
    g_audio.opener.join();
    if (!g_audio.openedOk) {
        g_audio.pendingClips.clear();
        g_audio.pendingMusic.clear();
        return false;
    }
    CompleteOpen();
    for (const std::weak_ptr<AudioClip>& pending : g_audio.pendingClips)
        if (const std::shared_ptr<AudioClip> clip = pending.lock()) clip->Decode();
    g_audio.pendingClips.clear();
    const bool paused = g_audio.musicPaused;
    if (!g_audio.pendingMusic.empty()) Audio::PlayMusic(std::exchange(g_audio.pendingMusic, {}));
    if (paused) Audio::PauseMusic();
    return true;
}

}  // namespace

void Audio::BeginOpen() {
    if (g_audio.open || g_audio.opener.joinable()) return;
    if (!AudioOpensOnAWorker()) {
        Init(false);
        return;
    }
    g_audio.openerDone.store(false);
    try {
        g_audio.opener = std::thread([] {
            g_audio.openedOk = OpenWithFallback(false);
            // SDL keeps per-thread state (its error text) that only its own threads free.
            SDL_TLSCleanup();
            g_audio.openerDone.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        // A page served without cross-origin isolation has no threads to give: opened here.
        Init(false);
    }
}

bool Audio::Opening() {
    return g_audio.opener.joinable();
}

bool Audio::FinishOpening(bool wait) {
    if (!g_audio.opener.joinable()) return g_audio.open;
    if (!wait && !g_audio.openerDone.load(std::memory_order_acquire)) return false;
    return TakeOpenedDevice();
}

bool Audio::Init(bool headless) {
    if (g_audio.open) return true;
    if (g_audio.opener.joinable()) return FinishOpening(true);
    if (!OpenWithFallback(headless)) return false;
    CompleteOpen();
    return true;
}

void Audio::Shutdown() {
    if (g_audio.opener.joinable()) FinishOpening(true);
    if (!g_audio.open) return;
    Mix_HaltChannel(-1);
    FreeMusic();
    Mix_CloseAudio();
    if (g_audio.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_audio.open = false;
    g_audio.ownsSubsystem = false;
    g_audio.effectsPaused = false;
}

bool Audio::IsOpen() {
    return g_audio.open;
}

std::string Audio::DriverName() {
    if (!g_audio.open) return {};
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

std::shared_ptr<AudioClip> Audio::Load(const std::string& path) {
    if (g_audio.opener.joinable()) {
        auto clip = std::make_shared<AudioClip>(path);
        g_audio.pendingClips.push_back(clip);
        return clip;
    }
    if (!g_audio.open) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        Log::Warning("audio: cannot load " + path + ": " + Mix_GetError());
        return nullptr;
    }
    return std::make_shared<AudioClip>(chunk);
}

double Audio::Length(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || !clip->Chunk() || !g_audio.open) return 0.0;
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0) return 0.0;
    // Chunks are stored converted to the device's format.
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    if (frameBytes <= 0) return 0.0;
    return static_cast<double>(clip->Chunk()->alen) / frameBytes / frequency;
}

void Audio::PlayOnce(const std::shared_ptr<AudioClip>& clip) {
    if (!g_audio.open || !clip || !clip->Chunk() || g_audio.effectsPaused) return;
    if (Mix_PlayChannel(-1, clip->Chunk(), 0) >= 0) return;
    // Every channel is busy: the newest sound matters more than the tail of the oldest.
    const int oldest = Mix_GroupOldest(-1);
    if (oldest < 0) return;
    Mix_HaltChannel(oldest);
    if (Mix_PlayChannel(oldest, clip->Chunk(), 0) < 0) {
        Log::Debug(std::string("audio: cannot play a one-shot: ") + Mix_GetError());
    }
}

void Audio::SetEffectsVolume(float volume) {
    g_audio.effectsVolume = ClampVolume(volume);
    if (g_audio.open) Mix_Volume(-1, MixerVolume(g_audio.effectsVolume));
}

float Audio::EffectsVolume() {
    return g_audio.effectsVolume;
}

void Audio::PauseEffects() {
    if (!g_audio.open) return;
    Mix_Pause(-1);
    g_audio.effectsPaused = true;
}

void Audio::ResumeEffects() {
    if (!g_audio.open) return;
    Mix_Resume(-1);
    g_audio.effectsPaused = false;
}

void Audio::StopEffects() {
    if (!g_audio.open) return;
    Mix_HaltChannel(-1);
}

bool Audio::EffectsPaused() {
    return g_audio.open && g_audio.effectsPaused;
}

int Audio::ActiveEffects() {
    return g_audio.open ? Mix_Playing(-1) : 0;
}

int Audio::EffectChannels() {
    return g_audio.open ? Mix_AllocateChannels(-1) : 0;
}

void Audio::PlayMusic(const std::string& path) {
    if (g_audio.opener.joinable()) {
        g_audio.pendingMusic = path;
        return;
    }
    if (!g_audio.open) return;
    if (g_audio.music && g_audio.musicPath == path) return;
    FreeMusic();
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        Log::Warning("audio: cannot load music " + path + ": " + Mix_GetError());
        return;
    }
    if (Mix_PlayMusic(music, -1) != 0) {
        Log::Warning("audio: cannot play music " + path + ": " + Mix_GetError());
        Mix_FreeMusic(music);
        return;
    }
    Mix_VolumeMusic(MixerVolume(g_audio.musicVolume));
    g_audio.music = music;
    g_audio.musicPath = path;
}

void Audio::SetMusicVolume(float volume) {
    g_audio.musicVolume = ClampVolume(volume);
    if (g_audio.open) Mix_VolumeMusic(MixerVolume(g_audio.musicVolume));
}

float Audio::MusicVolume() {
    return g_audio.musicVolume;
}

void Audio::PauseMusic() {
    if (g_audio.opener.joinable()) g_audio.musicPaused = true;
    if (!g_audio.open || !g_audio.music) return;
    Mix_PauseMusic();
    g_audio.musicPaused = true;
}

void Audio::ResumeMusic() {
    if (g_audio.opener.joinable()) g_audio.musicPaused = false;
    if (!g_audio.open || !g_audio.music) return;
    Mix_ResumeMusic();
    g_audio.musicPaused = false;
}

void Audio::StopMusic() {
    g_audio.pendingMusic.clear();
    if (!g_audio.open) return;
    FreeMusic();
}

bool Audio::MusicPlaying() {
    return g_audio.open && g_audio.music && !g_audio.musicPaused && Mix_PlayingMusic() != 0;
}
