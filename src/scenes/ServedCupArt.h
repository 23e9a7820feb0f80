// The pictures of the moments around a served drink: the little shapes of the celebrations (a
// sparkle, a confetti strip, the mark of a finished café). The served cup itself is the serving
// cup's own picture (DrinkArt::MakeServed).
#pragma once

#include <memory>
#include <string>

class Sprite;

class ServedCupArt {
public:
    // A four-pointed sparkle in `fill` (100 x 100 pixels).
    static std::shared_ptr<Sprite> Sparkle(const std::string& fill);
    // A curled strip of confetti (40 x 60 pixels).
    static std::shared_ptr<Sprite> Confetti(const std::string& fill);
    // The laurel badge of a finished café (240 x 240 pixels).
    static std::string ClearBadgeSvg();
    static std::shared_ptr<Sprite> ClearBadge();
};
