// The audio layer on SDL's dummy driver, and the sound files the build synthesises for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSoundDir = fs::path(DAYBREW_TEST_BINARY_DIR) / "assets" / "sound";

struct SoundFile {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

// In sound-id order, as the game indexes them, then the music loop.
const std::vector<SoundFile> kSounds{
    {"0_click1.wav", 0.05, 4.0},    {"1_open.wav", 0.05, 4.0},
    {"2_mixer.wav", 0.05, 4.0},     {"3_ice_fall.wav", 0.05, 4.0},
    {"4_syrup.wav", 0.05, 4.0},     {"5_coffee_machine.wav", 0.05, 4.0},
    {"6_beep.wav", 0.05, 4.0},      {"7_soda.wav", 0.05, 4.0},
    {"8_pour.wav", 0.05, 4.0},      {"9_steam.wav", 0.05, 4.0},
    {"10_powder.wav", 0.05, 4.0},   {"11_move.wav", 0.05, 4.0},
    {"12_pop3.wav", 0.05, 4.0},     {"13_click2.wav", 0.05, 4.0},
    {"14_error.wav", 0.05, 4.0},    {"15_purchase.wav", 0.05, 4.0},
    {"16_cmm.wav", 0.05, 4.0},      {"17_add.wav", 0.05, 4.0},
    {"18_drink.wav", 0.05, 4.0},    {"19_whoop.wav", 0.05, 4.0},
    {"20_stamp.wav", 0.05, 4.0},    {"21_dingdong.wav", 0.05, 4.0},
    {"22_timeover.wav", 0.05, 4.0}, {"bgm.wav", 15.0, 60.0},
};

struct Pcm {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved
    double Seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
};

std::uint32_t Le32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t Le16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// A strict reader of 16-bit PCM WAV: a wrong header, a chunk running past the end or a data
// size that disagrees with the file all fail with a reason.
std::optional<Pcm> ReadPcm(const fs::path& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        why = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    if (Le32(b, 4) + 8 != b.size()) {
        why = "RIFF size does not match the file size";
        return std::nullopt;
    }
    Pcm pcm;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string tag(b.begin() + at, b.begin() + at + 4);
        const std::uint32_t size = Le32(b, at + 4);
        if (at + 8 + size > b.size()) {
            why = "chunk '" + tag + "' runs past the end";
            return std::nullopt;
        }
        if (tag == "fmt ") {
            if (size < 16 || Le16(b, at + 8) != 1 || Le16(b, at + 22) != 16) {
                why = "not 16-bit PCM";
                return std::nullopt;
            }
            pcm.channels = Le16(b, at + 10);
            pcm.rate = static_cast<int>(Le32(b, at + 12));
            if (Le16(b, at + 20) != pcm.channels * 2 ||
                Le32(b, at + 16) != static_cast<std::uint32_t>(pcm.rate * pcm.channels * 2)) {
                why = "block align or byte rate inconsistent";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (tag == "data") {
            if (!haveFormat) {
                why = "data before fmt";
                return std::nullopt;
            }
            pcm.samples.resize(size / 2);
            for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
                pcm.samples[i] = static_cast<std::int16_t>(Le16(b, at + 8 + 2 * i));
            }
            return pcm;
        }
        at += 8 + size + (size & 1);
    }
    why = "no data chunk";
    return std::nullopt;
}

double Rms(const std::vector<std::int16_t>& s) {
    double sum = 0;
    for (std::int16_t v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size())) / 32768.0;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Audio::Init(true)); }
    void TearDown() override {
        Audio::Shutdown();
        Audio::SetEffectsVolume(1.0f);
        Audio::SetMusicVolume(1.0f);
    }
};

}  // namespace

TEST(SynthesisedSounds, AreValidPcmOfPlausibleLengthAndNotSilent) {
    for (const SoundFile& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        std::string why;
        const auto pcm = ReadPcm(kSoundDir / sound.name, why);
        ASSERT_TRUE(pcm) << why;
        EXPECT_TRUE(pcm->rate == 22050 || pcm->rate == 44100) << pcm->rate;
        EXPECT_TRUE(pcm->channels == 1 || pcm->channels == 2);
        EXPECT_GE(pcm->Seconds(), sound.minSeconds);
        EXPECT_LE(pcm->Seconds(), sound.maxSeconds);
        // About -40 dBFS: anything quieter is a broken generator, not a quiet sound.
        EXPECT_GT(Rms(pcm->samples), 0.01);
        int peak = 0;
        for (std::int16_t v : pcm->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_LT(peak, 32700) << "clipped";
    }
}

TEST(SynthesisedSounds, EffectsStartAndEndWithoutAClick) {
    for (const SoundFile& sound : kSounds) {
        if (std::string(sound.name) == "bgm.wav") continue;
        SCOPED_TRACE(sound.name);
        std::string why;
        const auto pcm = ReadPcm(kSoundDir / sound.name, why);
        ASSERT_TRUE(pcm) << why;
        ASSERT_FALSE(pcm->samples.empty());
        EXPECT_LT(std::abs(pcm->samples.front()), 330);
        EXPECT_LT(std::abs(pcm->samples.back()), 330);
    }
}

TEST(SynthesisedSounds, MusicLoopsWithoutAJumpAtTheSeam) {
    std::string why;
    const auto pcm = ReadPcm(kSoundDir / "bgm.wav", why);
    ASSERT_TRUE(pcm) << why;
    ASSERT_EQ(pcm->channels, 1);
    const auto& s = pcm->samples;
    std::vector<int> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    const int typical = steps[steps.size() * 95 / 100];
    EXPECT_LE(std::abs(s.back() - s.front()), typical)
        << "the step from the last sample to the first is larger than 95% of the track's steps";
}

TEST_F(AudioTest, OpensOnTheDummyDriverWhenHeadlessOrWhenTheDeviceFails) {
    EXPECT_TRUE(Audio::IsOpen());
    EXPECT_EQ(Audio::DriverName(), "dummy");
    EXPECT_TRUE(Audio::Init(true)) << "a second Init keeps the open device";
    Audio::Shutdown();
    EXPECT_FALSE(Audio::IsOpen());
    EXPECT_EQ(Audio::DriverName(), "");

    // A driver that does not exist stands for a machine without a sound card.
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    const bool opened = Audio::Init(false);
    const std::string driver = Audio::DriverName();
    if (before) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_TRUE(opened);
    EXPECT_EQ(driver, "dummy");
}

TEST_F(AudioTest, EveryGeneratedSoundLoadsWithItsLengthAndPlays) {
    for (const SoundFile& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        const fs::path path = kSoundDir / sound.name;
        std::string why;
        const auto pcm = ReadPcm(path, why);
        ASSERT_TRUE(pcm) << why;
        const auto clip = Audio::Load(path.string());
        ASSERT_NE(clip, nullptr);
        // Resampled to the device's rate, a clip keeps its length.
        EXPECT_NEAR(Audio::Length(clip), pcm->Seconds(), 0.01);
        Audio::PlayOnce(clip);
        EXPECT_EQ(Audio::ActiveEffects(), 1);
        Audio::StopEffects();
        EXPECT_EQ(Audio::ActiveEffects(), 0);
    }
}

TEST_F(AudioTest, OneShotsOverlapAndTheOldestMakesRoomWhenChannelsRunOut) {
    const auto clip = Audio::Load((kSoundDir / "2_mixer.wav").string());
    ASSERT_NE(clip, nullptr);
    Audio::PlayOnce(clip);
    Audio::PlayOnce(clip);
    Audio::PlayOnce(clip);
    EXPECT_EQ(Audio::ActiveEffects(), 3);

    const int channels = Audio::EffectChannels();
    EXPECT_GE(channels, 16);
    for (int i = 0; i < channels + 8; ++i) Audio::PlayOnce(clip);
    EXPECT_EQ(Audio::ActiveEffects(), channels);

    // With every channel held by a 4 s blender, a click must still sound: it takes the oldest
    // channel, ends after 0.08 s, and leaves that channel free long before the blenders end.
    const auto click = Audio::Load((kSoundDir / "0_click1.wav").string());
    ASSERT_NE(click, nullptr);
    Audio::PlayOnce(click);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (Audio::ActiveEffects() == channels && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Audio::ActiveEffects(), channels - 1) << "the click found no channel";
}

TEST_F(AudioTest, PauseHoldsEffectsAndDropsNewOnesUntilResumed) {
    const auto clip = Audio::Load((kSoundDir / "9_steam.wav").string());
    ASSERT_NE(clip, nullptr);
    Audio::PlayOnce(clip);
    Audio::PauseEffects();
    EXPECT_TRUE(Audio::EffectsPaused());
    Audio::PlayOnce(clip);
    EXPECT_EQ(Audio::ActiveEffects(), 1) << "a one-shot started while paused";
    Audio::ResumeEffects();
    EXPECT_FALSE(Audio::EffectsPaused());
    EXPECT_EQ(Audio::ActiveEffects(), 1) << "the paused one-shot was lost";
    Audio::PlayOnce(clip);
    EXPECT_EQ(Audio::ActiveEffects(), 2);
    Audio::StopEffects();
    EXPECT_EQ(Audio::ActiveEffects(), 0);
}

TEST_F(AudioTest, MusicLoopsPausesResumesAndStops) {
    const std::string bgm = (kSoundDir / "bgm.wav").string();
    Audio::PlayMusic(bgm);
    EXPECT_TRUE(Audio::MusicPlaying());
    Audio::PlayMusic(bgm);
    EXPECT_TRUE(Audio::MusicPlaying());
    Audio::PauseMusic();
    EXPECT_FALSE(Audio::MusicPlaying());
    Audio::ResumeMusic();
    EXPECT_TRUE(Audio::MusicPlaying());
    Audio::StopMusic();
    EXPECT_FALSE(Audio::MusicPlaying());
    Audio::ResumeMusic();
    EXPECT_FALSE(Audio::MusicPlaying()) << "resume brought back a stopped track";

    Audio::PlayMusic((kSoundDir / "no_such_track.wav").string());
    EXPECT_FALSE(Audio::MusicPlaying());
}

TEST_F(AudioTest, VolumesClampToTheUnitRange) {
    struct Case {
        float set;
        float expected;
    };
    const Case cases[] = {{0.5f, 0.5f},  {0.00001f, 0.00001f}, {0.0f, 0.0f}, {1.0f, 1.0f},
                          {-0.3f, 0.0f}, {1.7f, 1.0f},         {NAN, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        Audio::SetEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(Audio::EffectsVolume(), c.expected);
        Audio::SetMusicVolume(c.set);
        EXPECT_FLOAT_EQ(Audio::MusicVolume(), c.expected);
    }
}

TEST_F(AudioTest, UnreadableFilesGiveNoClip) {
    EXPECT_EQ(Audio::Load((kSoundDir / "no_such_sound.wav").string()), nullptr);
    const TempDir dir("daybrew-audio");
    const fs::path junk = fs::path(dir.path()) / "not_audio.wav";
    std::ofstream(junk) << "RIFF but not really a sound";
    EXPECT_EQ(Audio::Load(junk.string()), nullptr);
    EXPECT_EQ(Audio::Length(nullptr), 0.0);
    Audio::PlayOnce(nullptr);
    EXPECT_EQ(Audio::ActiveEffects(), 0);
}

TEST(AudioClosed, EverythingIsANoOpAndVolumesAreKeptForLater) {
    Audio::Shutdown();
    ASSERT_FALSE(Audio::IsOpen());
    EXPECT_EQ(Audio::Load((kSoundDir / "0_click1.wav").string()), nullptr);
    Audio::PlayOnce(nullptr);
    Audio::PauseEffects();
    EXPECT_FALSE(Audio::EffectsPaused());
    Audio::ResumeEffects();
    Audio::StopEffects();
    Audio::PlayMusic((kSoundDir / "bgm.wav").string());
    EXPECT_FALSE(Audio::MusicPlaying());
    Audio::PauseMusic();
    Audio::ResumeMusic();
    Audio::StopMusic();
    EXPECT_EQ(Audio::ActiveEffects(), 0);
    EXPECT_EQ(Audio::EffectChannels(), 0);

    Audio::SetEffectsVolume(0.25f);
    Audio::SetMusicVolume(0.75f);
    ASSERT_TRUE(Audio::Init(true));
    EXPECT_FLOAT_EQ(Audio::EffectsVolume(), 0.25f);
    EXPECT_FLOAT_EQ(Audio::MusicVolume(), 0.75f);
    Audio::Shutdown();
    Audio::SetEffectsVolume(1.0f);
    Audio::SetMusicVolume(1.0f);
}

TEST(AudioClosed, AClipOutlivingTheDeviceIsFreedSafely) {
    ASSERT_TRUE(Audio::Init(true));
    auto clip = Audio::Load((kSoundDir / "6_beep.wav").string());
    ASSERT_NE(clip, nullptr);
    Audio::PlayOnce(clip);
    Audio::Shutdown();
    Audio::PlayOnce(clip);
    EXPECT_EQ(Audio::ActiveEffects(), 0);
    clip.reset();
}

// The device opened on a worker (the windowed start): what the game asks for before the device
// is taken in waits, and is there once it is; a run that ends while it opens ends cleanly.
TEST(AudioOpening, WhatIsAskedForWhileTheDeviceOpensIsThereOnceItIsTakenIn) {
    const std::string effect = (kSoundDir / kSounds[0].name).string();
    const std::string bgm = (kSoundDir / "bgm.wav").string();
    Audio::BeginOpen();
    ASSERT_TRUE(Audio::Opening());
    const auto clip = Audio::Load(effect);
    ASSERT_NE(clip, nullptr) << "a clip asked for while opening is kept for later";
    Audio::PlayMusic(bgm);
    Audio::PlayOnce(clip);
    EXPECT_FALSE(Audio::IsOpen());
    EXPECT_EQ(Audio::ActiveEffects(), 0);

    ASSERT_TRUE(Audio::FinishOpening(true));
    EXPECT_FALSE(Audio::Opening());
    EXPECT_TRUE(Audio::MusicPlaying()) << "the music asked for starts with the device";
    EXPECT_GT(Audio::Length(clip), 0.0) << "the clip was decoded";
    Audio::PlayOnce(clip);
    EXPECT_EQ(Audio::ActiveEffects(), 1);
    Audio::Shutdown();

    // Paused before the device came: the music waits paused.
    Audio::BeginOpen();
    Audio::PlayMusic(bgm);
    Audio::PauseMusic();
    ASSERT_TRUE(Audio::FinishOpening(true));
    EXPECT_FALSE(Audio::MusicPlaying());
    Audio::ResumeMusic();
    EXPECT_TRUE(Audio::MusicPlaying());
    Audio::Shutdown();

    Audio::BeginOpen();
    Audio::Shutdown();
    EXPECT_FALSE(Audio::Opening());
    EXPECT_FALSE(Audio::IsOpen());
}
