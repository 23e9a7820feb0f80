// Writes the game's sound effects and music loop as WAV files into the folder given as the
// only argument. Effect files are numbered by their sound id, which is how the game finds
// them: "<id>_<name>.wav".
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "Effects.h"
#include "Music.h"
#include "Signal.h"
#include "WavWriter.h"

namespace {

// Pairs a file name stem with the function that renders the sound. Only the pointer is stored, so
// nothing is rendered until main calls it.
struct Effect {
    const char* name;
    Signal (*make)();
};

// In sound-id order: the index is the id.
constexpr Effect kEffects[] = {
    {"click1", Effects::Click1},     {"open", Effects::Open},
    {"mixer", Effects::Mixer},       {"ice_fall", Effects::IceFall},
    {"syrup", Effects::Syrup},       {"coffee_machine", Effects::CoffeeMachine},
    {"beep", Effects::Beep},         {"soda", Effects::Soda},
    {"pour", Effects::Pour},         {"steam", Effects::Steam},
    {"powder", Effects::Powder},     {"move", Effects::Move},
    {"pop3", Effects::Pop3},         {"click2", Effects::Click2},
    {"error", Effects::Error},       {"purchase", Effects::Purchase},
    {"cmm", Effects::Cmm},           {"add", Effects::Add},
    {"drink", Effects::Drink},       {"whoop", Effects::Whoop},
    {"stamp", Effects::Stamp},       {"dingdong", Effects::DingDong},
    {"timeover", Effects::TimeOver}, {"serve", Effects::Serve},
    {"sparkle", Effects::Sparkle},   {"medal", Effects::Medal},
    {"fanfare", Effects::Fanfare},   {"busy", Effects::Busy},
};

// Writes the signal first and prints its statistics only on success. They are measured on the
// floating-point samples, so a printed peak above 1 means the file itself was clipped.
bool Save(const std::filesystem::path& path, const Signal& signal) {
    std::string error;
    if (!WavWriter::Write(path.string(), signal, error)) {
        std::fprintf(stderr, "daybrew_synth: %s\n", error.c_str());
        return false;
    }
    std::printf("%-22s %6.2f s  peak %.3f  rms %.3f\n", path.filename().string().c_str(),
                signal.Duration(), static_cast<double>(signal.Peak()), signal.Rms());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Wrong usage exits with 2, while a failure to create the folder or write a file exits with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: daybrew_synth <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, and a folder that
    // already exists is no error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "daybrew_synth: cannot create %s: %s\n", folder.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    int id = 0;
    for (const Effect& effect : kEffects) {
        // The number comes from the position in the table, as in "3_ice_fall.wav", so inserting an
        // entry in the middle renumbers all that follow.
        const auto file = std::to_string(id++) + "_" + effect.name + ".wav";
        // The first failure ends the run; files already written stay, and the music is not
        // rendered.
        if (!Save(folder / file, effect.make())) return 1;
    }
    // The music sits outside the table and carries no id in its name.
    return Save(folder / "bgm.wav", Music::CafeLoop()) ? 0 : 1;
}
