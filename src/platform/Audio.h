// Two audio channels: effects (overlapping one-shots, one volume) and music (one looping track,
// its own volume). With no sound device the dummy driver is opened, so everything still runs.
#pragma once

#include <memory>
#include <string>

class AudioClip;

class Audio {
public:
    // Opens the device (falling back to SDL's dummy driver). Safe to call once per run; while a
    // BeginOpen is under way, waits for it.
    static bool Init(bool headless);
    // Starts opening the device on a worker, so the first frame need not wait for it (drivers
    // are probed, a device opened: about 0.1 s). Until FinishOpening has taken it in, clips load
    // as their paths and play nothing, and the music asked for starts once the device is open.
    // Where no thread can be started, or the machine keeps audio to its main thread (a page),
    // the device is opened at once.
    static void BeginOpen();
    // Takes in the device once the worker is done (at once with `wait`); whether audio is open.
    // The frame loop calls it every frame while Opening().
    static bool FinishOpening(bool wait);
    static bool Opening();
    static void Shutdown();
    static bool IsOpen();
    // The SDL audio driver in use ("dummy" when there is no device); empty while closed.
    static std::string DriverName();

    // Loads a WAV (or any format SDL_mixer decodes); null when the file cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // Length of a loaded clip in seconds; 0 for null.
    static double Length(const std::shared_ptr<AudioClip>& clip);

    // Starts a one-shot on a free effects channel; when all are busy the oldest one-shot makes
    // room. While effects are paused, new one-shots are dropped, so a pause stays silent.
    static void PlayOnce(const std::shared_ptr<AudioClip>& clip);
    static void SetEffectsVolume(float volume);  // 0..1
    static float EffectsVolume();
    static void PauseEffects();
    static void ResumeEffects();
    static void StopEffects();
    static bool EffectsPaused();
    // Effects channels currently sounding or paused mid-way.
    static int ActiveEffects();
    static int EffectChannels();

    // Loops the track. Asking for the track that is already loaded leaves it where it is.
    static void PlayMusic(const std::string& path);
    static void SetMusicVolume(float volume);  // 0..1
    static float MusicVolume();
    static void PauseMusic();
    static void ResumeMusic();
    static void StopMusic();
    // True while a track is loaded and not paused.
    static bool MusicPlaying();
};
