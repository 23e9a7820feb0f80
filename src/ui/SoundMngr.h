// The one sound player of the run: an effects channel (one-shots that overlap) and a music
// channel. Created in the first scene; it survives every scene load.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"

class AudioClip;

// Sound effect ids; the value indexes SoundMngr::audioClips.
enum class Sound : int {
    CLICK1 = 0,
    OPEN = 1,
    MIXER = 2,
    ICE_FALL = 3,
    SYRUP = 4,
    COFFEE_MACHINE = 5,
    BEEP = 6,
    SODA = 7,
    POUR = 8,
    STEAM = 9,
    POWDER = 10,
    MOVE = 11,
    POP3 = 12,
    CLICK2 = 13,
    ERROR = 14,
    PURCHASE = 15,
    CMM = 16,
    ADD = 17,
    DRINK = 18,
    WHOOP = 19,
    STAMP = 20,
    DINGDONG = 21,
    TIMEOVER = 22,
    SERVE = 23,
    SPARKLE = 24,
    MEDAL = 25,
    FANFARE = 26,
    BUSY = 27,  // a press that a busy station ignores
};

// One of the two channels, as GetSource hands it out.
class AudioChannel {
public:
    enum class Kind { Music, Effects };
    explicit AudioChannel(Kind kind) : m_kind(kind) {}
    float volume() const;
    void SetVolume(float volume);
    void Pause();
    void Resume();
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

class SoundMngr : public Behaviour {
public:
    static constexpr int kSoundCount = 28;

    static SoundMngr* Instance() { return instance; }

    std::vector<std::shared_ptr<AudioClip>> audioClips;  // clip i is the sound of Sound value i
    AudioChannel audioSource{AudioChannel::Kind::Effects};
    AudioChannel bgmSource{AudioChannel::Kind::Music};

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void PlayOnce(Sound sound);
    void Stop();
    AudioChannel& GetSource(int i);
    void Resume(bool stop, bool isBgmPlay);

    // Plays through the instance when there is one (tests and tools run without it).
    static void Play(Sound sound) {
        if (instance) instance->PlayOnce(sound);
    }
    // How many times each sound was asked for since the start (the automation driver reports it).
    static const std::vector<int>& PlayCounts() { return s_playCounts; }

private:
    static inline SoundMngr* instance = nullptr;
    static inline std::vector<int> s_playCounts = std::vector<int>(kSoundCount, 0);
};
