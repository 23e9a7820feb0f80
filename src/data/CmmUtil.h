// Helpers shared by the service loop and the stations: the game's random source and its draws,
// the blender's colour mixing, two integer helpers and the languages the game speaks.
// Main thread only: the random sources are not shared with any other thread.
#pragma once

#include "engine/Math.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

class CmmUtil {
public:
    // One language the game speaks: its name as stored under "lang" and its name in itself.
    struct Lang {
        std::string_view language;
        std::string_view native;
    };

    // Restarts the random sources from `seed`, so a run repeats exactly (--seed). Without a
    // call they are seeded from the clock on first use.
    static void SetSeed(std::uint64_t seed);
    // Both random sources exactly as they stand, as text, and the way back to them (a recorded
    // day plays again from here). False, with the sources untouched, for text that is not such a
    // state.
    static std::string RandomState();
    static bool SetRandomState(const std::string& state);

    // Uniform in 0..max inclusive; 0 when max is 0 or less.
    static int GetRandNum(int max);

    // Where the game's source stands: the seed it started from and how many raw outputs it has
    // given since. A later run set to the same position draws what this one would have drawn.
    struct SourcePosition {
        std::uint64_t seed = 0;
        std::uint64_t draws = 0;
        bool operator==(const SourcePosition&) const = default;
    };
    static SourcePosition Position();
    // Reseeds and runs the source on by `draws` outputs (in time linear in them).
    static void SetPosition(const SourcePosition& position);
    // Where the source will stand after one GetRandNum(max), without drawing.
    static SourcePosition PositionAfterRandNum(int max);

    // Uniform in [0, 1): the draw every other draw is built on.
    static double GetRandUnit();

    // Uniform in [0, 1), from a source of its own for how things move by chance (the push a
    // falling fruit piece gets, the blender's shake): how many of those a player sets off never
    // changes what the game's source draws next, so a seeded day orders the same either way.
    static double GetMotionUnit();

    // An exponential race over `weights` (any range of key/weight pairs, walked in its own
    // order): each key wins with probability weight / total. Keys of weight 0 never win; an empty
    // map, or one where no key can win, gives 0.
    template <typename Map>
    static int GetWeightedRandom(const Map& weights);

    // Draws `cnt` distinct entries of `list` (values, not positions), removing each from `list`.
    // Stops early if `list` runs out, so the result is never longer than what was there.
    static std::vector<int> SelectRandIndexes(int cnt, std::vector<int>& list);

    // The mean of the colours' r, g, b (0-255 scale; alpha ignored), each cut to a whole byte,
    // with alpha 255. An empty list gives black.
    static Color32 BlendColor(const std::vector<Color>& clrArr);

    // The decimal digit of `number` at position `k` (0 = units), with the sign of `number`.
    static int GetDigit(int number, int k);

    // 1 + 2 + ... + n; 1 for any n of 1 or less.
    static int Sum(int n);

    // `a` + `b` held at the ends of the 32-bit range: amounts are summed wide and stored narrow.
    static std::int32_t AddClamped(std::int64_t a, std::int64_t b);

    // Korean, English, Japanese, in that order.
    static const std::vector<Lang>& Langs();

private:
    static constexpr double kNoWinner = std::numeric_limits<double>::max();
};

template <typename Map>
int CmmUtil::GetWeightedRandom(const Map& weights) {
    double best = kNoWinner;
    int result = 0;
    for (const auto& [key, weight] : weights) {
        // Drawn before the weight is read, one draw per key, so a seeded run stays in step.
        const double u = GetRandUnit();
        const auto w = static_cast<double>(weight);
        // A weight of 0 is an infinite wait; a draw of exactly 0 is one too, through the log.
        const double v = w == 0 ? std::numeric_limits<double>::infinity() : -std::log(u) / w;
        if (v < best) {
            best = v;
            result = static_cast<int>(key);
        }
    }
    return result;
}
