/*
 * Loads one clip per Sound value, starts the music and passes playing, volume and pausing on to
 * the platform's Audio. Awake settles which instance stays and only then calls Init, so clips are
 * loaded and the music started by the survivor alone. The two AudioChannel members hold nothing
 * but their kind; the volume and the paused state live in Audio.
 */
#include "ui/SoundMngr.h"

#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/Audio.h"
#include "platform/Resources.h"
#include "ui/SettingController.h"

namespace {

// File stems of the synthesised clips, in Sound order: "sound/<value>_<stem>.wav".
constexpr std::array<const char*, SoundMngr::kSoundCount> kClipStems = {
    "click1",   "open",     "mixer", "ice_fall", "syrup", "coffee_machine", "beep",
    "soda",     "pour",     "steam", "powder",   "move",  "pop3",           "click2",
    "error",    "purchase", "cmm",   "add",      "drink", "whoop",          "stamp",
    "dingdong", "timeover", "serve", "sparkle",  "medal", "fanfare",        "busy",
};

constexpr const char* kMusicFile = "sound/bgm.wav";

}  // namespace

float AudioChannel::volume() const {
    return m_kind == Kind::Music ? Audio::MusicVolume() : Audio::EffectsVolume();
}

void AudioChannel::SetVolume(float volume) {
    if (m_kind == Kind::Music)
        Audio::SetMusicVolume(volume);
    else
        Audio::SetEffectsVolume(volume);
}

void AudioChannel::Pause() {
    if (m_kind == Kind::Music)
        Audio::PauseMusic();
    else
        Audio::PauseEffects();
}

void AudioChannel::Resume() {
    if (m_kind == Kind::Music)
        Audio::ResumeMusic();
    else
        Audio::ResumeEffects();
}

void SoundMngr::Awake() {
    // A second copy leaves before Init, so the running music is not started over.
    if (instance && instance->Alive()) {
        World::Current()->Destroy(gameObject());
        return;
    }
    instance = this;
    World::Current()->DontDestroyOnLoad(gameObject());
    Init();
}

void SoundMngr::OnDestroy() {
    // A discarded copy is destroyed too, and must not clear the pointer to the instance that
    // stays.
    if (instance == this) instance = nullptr;
}

void SoundMngr::Init() {
    // Every slot exists before loading, so a missing clip leaves a null in its place and the
    // others keep their index.
    audioClips.assign(kSoundCount, nullptr);
    int missing = 0;
    for (int i = 0; i < kSoundCount; ++i) {
        // Sound::SYRUP is 4, which gives "sound/4_syrup.wav"; the stems and the enum must keep the
        // same order.
        const std::string path =
            "sound/" + std::to_string(i) + "_" + kClipStems[static_cast<std::size_t>(i)] + ".wav";
        if (const auto file = Resources::FindFile(path))
            audioClips[static_cast<std::size_t>(i)] = Audio::Load(*file);
        if (!audioClips[static_cast<std::size_t>(i)]) ++missing;
    }
    // With no device open nothing can load; that is a silent run, not a missing asset.
    if (missing > 0 && Audio::IsOpen())
        Log::Warning("SoundMngr: " + std::to_string(missing) + " sound clips could not be loaded");

    if (const auto music = Resources::FindFile(kMusicFile))
        Audio::PlayMusic(*music);
    else
        Log::Warning(std::string("SoundMngr: no ") + kMusicFile);

    const std::array<float, 2> volumes = SettingController::GetValue();
    bgmSource.SetVolume(volumes[0]);
    audioSource.SetVolume(volumes[1]);
}

void SoundMngr::PlayOnce(Sound sound) {
    const int id = static_cast<int>(sound);
    if (id < 0 || id >= kSoundCount) return;
    // Counted before the clip is looked at, so a request counts even when its clip is missing.
    ++s_playCounts[static_cast<std::size_t>(id)];
    if (static_cast<std::size_t>(id) < audioClips.size())
        Audio::PlayOnce(audioClips[static_cast<std::size_t>(id)]);
}

void SoundMngr::Stop() {
    Audio::StopEffects();
}

AudioChannel& SoundMngr::GetSource(int i) {
    return i == 0 ? bgmSource : audioSource;
}

// With `isBgmPlay` true the music is left alone both ways, so a pause made with false needs a
// resume with false to bring the music back.
void SoundMngr::Resume(bool stop, bool isBgmPlay) {
    if (stop) {
        audioSource.Pause();
        if (!isBgmPlay) bgmSource.Pause();
    } else {
        audioSource.Resume();
        if (!isBgmPlay) bgmSource.Resume();
    }
}
