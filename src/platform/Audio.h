// Two audio channels: effects (overlapping one-shots, one volume) and music (one looping track,
// its own volume). With no sound device the dummy driver is opened, so everything still runs.
#pragma once

#include <memory>
#include <string>

class AudioClip;

class Audio {
public:
    // Opens the device (falling back to SDL's dummy driver). Safe to call once per run.
    static bool Init(bool headless);
    static void Shutdown();
    static bool IsOpen();

    // Loads a WAV (or any format SDL_mixer decodes); null when the file cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::string& path);

    static void PlayOnce(const std::shared_ptr<AudioClip>& clip);
    static void SetEffectsVolume(float volume);  // 0..1
    static float EffectsVolume();
    static void PauseEffects();
    static void ResumeEffects();
    static void StopEffects();

    static void PlayMusic(const std::string& path);  // loops
    static void SetMusicVolume(float volume);        // 0..1
    static float MusicVolume();
    static void PauseMusic();
    static void ResumeMusic();
    static void StopMusic();
};
