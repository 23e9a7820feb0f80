// The pictures of a served drink and of the moments around it: the drink in its cup as the
// player made it, the lid a hot cup gets or the dome an iced one gets, and the little shapes of
// the celebrations (a sparkle, a confetti strip, the mark of a finished café).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/Ingredients.h"
#include "engine/Math.h"

class Sprite;

class ServedCupArt {
public:
    // The drink of `units` in a hot mug or an iced cup, 3 x 4 world units (300 x 400 pixels).
    static std::shared_ptr<Sprite> Drink(const std::vector<Ingredients>& units, bool iced);
    // A flat lid for the mug (300 x 90 pixels) or a clear dome for the iced cup (300 x 120).
    static std::string LidSvg(bool iced);
    static std::shared_ptr<Sprite> Lid(bool iced);
    // Where the lid's centre sits above the drink's centre, in the drink picture's pixels.
    static float LidRise(bool iced) { return iced ? 140.f : 73.f; }
    static Vec2 LidPixels(bool iced) { return iced ? Vec2{300, 120} : Vec2{300, 90}; }

    // A four-pointed sparkle in `fill` (100 x 100 pixels).
    static std::shared_ptr<Sprite> Sparkle(const std::string& fill);
    // A curled strip of confetti (40 x 60 pixels).
    static std::shared_ptr<Sprite> Confetti(const std::string& fill);
    // The laurel badge of a finished café (240 x 240 pixels).
    static std::string ClearBadgeSvg();
    static std::shared_ptr<Sprite> ClearBadge();
};
