#include "data/CmmUtil.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>
#include <sstream>

namespace {

// The integer draws map raw 64-bit outputs themselves rather than through the standard
// distributions, whose results differ between standard libraries: a seed must replay the same
// game on every build.
std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// The game's source counts its raw outputs: its seed and that count are where it stands, which is
// all a later run needs to go on from the same place (CmmUtil::Position).
struct CountedSource {
    explicit CountedSource(std::uint64_t s) : engine(s), seed(s) {}
    std::uint64_t operator()() {
        ++draws;
        return engine();
    }
    void Seed(std::uint64_t s) {
        engine.seed(s);
        seed = s;
        draws = 0;
    }
    std::mt19937_64 engine;
    std::uint64_t seed;
    std::uint64_t draws = 0;
};

CountedSource& Source() {
    static CountedSource source(ClockSeed());
    return source;
}

// The motion source starts from the same seed moved by a fixed odd constant, so it is not the
// game's sequence again.
constexpr std::uint64_t kMotionSeedOffset = 0x9E3779B97F4A7C15ull;

std::mt19937_64& MotionSource() {
    static std::mt19937_64 source(ClockSeed() + kMotionSeedOffset);
    return source;
}

// The top 53 bits fill a double's mantissa exactly: every value is a multiple of 2^-53 < 1.
template <typename Source>
double Unit(Source& source) {
    return static_cast<double>(source() >> 11) * 0x1.0p-53;
}

// Uniform below `bound` (> 0), without the bias of a plain modulo.
std::uint64_t Below(CountedSource& source, std::uint64_t bound) {
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % bound;
    std::uint64_t x;
    do {
        x = source();
    } while (x >= limit);
    return x % bound;
}

}  // namespace

void CmmUtil::SetSeed(std::uint64_t seed) {
    Source().Seed(seed);
    MotionSource().seed(seed + kMotionSeedOffset);
}

std::string CmmUtil::RandomState() {
    std::ostringstream out;
    const CountedSource& game = Source();
    out << game.seed << ' ' << game.draws << ' ' << game.engine << ' ' << MotionSource();
    return out.str();
}

bool CmmUtil::SetRandomState(const std::string& state) {
    std::istringstream in(state);
    CountedSource game(0);
    std::mt19937_64 motion;
    in >> game.seed >> game.draws >> game.engine >> motion;
    if (in.fail()) return false;
    in >> std::ws;
    if (!in.eof()) return false;
    Source() = game;
    MotionSource() = motion;
    return true;
}

int CmmUtil::GetRandNum(int max) {
    if (max <= 0) return 0;
    return static_cast<int>(Below(Source(), static_cast<std::uint64_t>(max) + 1));
}

CmmUtil::SourcePosition CmmUtil::Position() {
    return {Source().seed, Source().draws};
}

void CmmUtil::SetPosition(const SourcePosition& position) {
    CountedSource& source = Source();
    source.Seed(position.seed);
    source.engine.discard(position.draws);
    source.draws = position.draws;
}

CmmUtil::SourcePosition CmmUtil::PositionAfterRandNum(int max) {
    if (max <= 0) return Position();
    CountedSource ahead = Source();
    Below(ahead, static_cast<std::uint64_t>(max) + 1);
    return {ahead.seed, ahead.draws};
}

double CmmUtil::GetRandUnit() {
    return Unit(Source());
}

double CmmUtil::GetMotionUnit() {
    return Unit(MotionSource());
}

std::vector<int> CmmUtil::SelectRandIndexes(int cnt, std::vector<int>& list) {
    std::vector<int> result;
    for (int i = 0; i < cnt && !list.empty(); ++i) {
        const auto p = static_cast<std::size_t>(GetRandNum(static_cast<int>(list.size()) - 1));
        const int value = list[p];
        result.push_back(value);
        // The first equal element goes, which is the drawn one unless the list repeats values.
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == value) {
                list.erase(it);
                break;
            }
        }
    }
    return result;
}

Color32 CmmUtil::BlendColor(const std::vector<Color>& clrArr) {
    if (clrArr.empty()) return {0, 0, 0, 255};
    float r = 0, g = 0, b = 0;
    for (const Color& c : clrArr) {
        r += c.r;
        g += c.g;
        b += c.b;
    }
    const auto n = static_cast<float>(clrArr.size());
    // Truncate toward zero and keep the low byte, as an unchecked cast to a byte would; values
    // that no integer holds give 0 rather than undefined behaviour.
    auto byte = [](float mean) -> std::uint8_t {
        if (!std::isfinite(mean) || std::fabs(mean) >= 2147483648.0f) return 0;
        return static_cast<std::uint8_t>(static_cast<std::int32_t>(mean) & 0xFF);
    };
    return {byte(r / n), byte(g / n), byte(b / n), 255};
}

int CmmUtil::GetDigit(int number, int k) {
    // In double precision, as the weight keys are read elsewhere; fmod keeps the sign of the
    // number and copes with any size of quotient.
    const double whole = std::trunc(static_cast<double>(number) / std::pow(10.0, k));
    return static_cast<int>(std::fmod(whole, 10.0));
}

std::int32_t CmmUtil::AddClamped(std::int64_t a, std::int64_t b) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Both operands come from 32-bit amounts or sums of a few of them, far from 64-bit overflow.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + b, Limits::min(), Limits::max()));
}

int CmmUtil::Sum(int n) {
    if (n <= 1) return 1;
    const auto wide = static_cast<std::int64_t>(n);
    return static_cast<int>(wide * (wide + 1) / 2);
}

const std::vector<CmmUtil::Lang>& CmmUtil::Langs() {
    static const std::vector<Lang> langs = {
        {"Korean", "한국어"},
        {"English", "English"},
        {"Japanese", "日本語"},
    };
    return langs;
}
