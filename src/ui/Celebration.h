// The game's moments of joy, drawn over everything else: a sparkle round the customer for a
// perfect drink, a short banner when a drink earns a medal or its gold one is bought, and the
// celebration of a finished café (every drink owned holds gold), which stays until dismissed.
// With the player's calm motion each shows where it stands, with nothing flying or falling.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class GameObject;
class Image;
class TextLabel;

class Celebration : public Behaviour {
public:
    // --- wired by the scene builder ---
    std::vector<Ref<Image>> sparkles;  // round the customer, hidden at rest
    Ref<GameObject> o_Banner;
    Ref<Image> o_BannerMedal;
    Ref<TextLabel> o_BannerHead;
    Ref<TextLabel> o_BannerName;
    float bannerY = 0;                 // the banner's place, in canvas units
    Ref<GameObject> o_Clear;           // the finished café, over a backdrop that takes presses
    std::vector<Ref<Image>> confetti;  // falling over the finished café

    // Language keys: the medals reached (bronze, silver, gold for sale), the gold one bought.
    static constexpr std::array<std::int32_t, 3> kReachedKeys{661, 662, 663};
    static constexpr std::int32_t kGoldBoughtKey = 664;
    static constexpr float kBannerSeconds = 2.6f;
    static constexpr float kSparkleSeconds = 0.9f;

    void Sparkle();
    // Stage 0 bronze, 1 silver, 2 the gold medal now for sale.
    void MedalReached(int stage, const std::string& drink);
    void GoldBought(const std::string& drink);
    void ShowClear();
    void CloseClear();

private:
    void ShowBanner(std::int32_t key, int medal, const std::string& drink);
    Routine BannerCo();
    Routine ConfettiCo();
    void HideConfetti();
};
