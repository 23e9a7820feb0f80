// The desktop build's ad service: the café advertises itself, drawn in the game's own widgets on
// a canvas that survives scene loads and lies over every other. A banner strip along the bottom
// edge; a full-screen card whose close button comes after a short delay; a rewarded card that
// must run to its end to earn the reward (closing it earlier earns nothing). Ads load after a
// short delay, on real time, since the game stands still while a card is up.
//
// For tests the settings-store key "houseAd" tells it to misbehave: "failLoad" (every load
// fails), "failShow" (every show fails) or "rewardAfterClose" (the reward is reported after the
// card has closed, as some services do).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdService.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class CText;
class GameObject;
class Image;
class Sprite;
class TextLabel;

// What one card advertises: a picture, a headline and a line under it.
struct HouseAdContent {
    std::shared_ptr<Sprite> picture;
    std::string headline;
    std::string body;
};

class HouseAdService : public Behaviour, public AdService {
public:
    static constexpr const char* kTestKey = "houseAd";
    static constexpr float kLoadSeconds = 1.f;
    static constexpr float kCloseDelaySeconds = 2.5f;
    static constexpr float kRewardSeconds = 5.f;
    static constexpr float kBannerTurnSeconds = 20.f;

    // One card's widgets, wired by the scene builder.
    struct Card {
        Ref<GameObject> root;
        Ref<Image> picture;
        Ref<TextLabel> headline;
        Ref<TextLabel> body;
        Ref<GameObject> btnClose;
        int turn = 0;  // the content's turn it shows
    };

    // --- wired by the scene builder ---
    Card banner;
    Card fullScreen;
    Card rewarded;
    Ref<Image> rewardFill;         // how much of the rewarded card has run
    Ref<TextLabel> rewardTime;     // seconds left, then the earned note
    Ref<GameObject> o_RewardDone;  // shown once the reward is earned
    Ref<CText> rewardNote;         // the words on it: what happened to the reward
    Ref<GameObject> o_RewardSign;  // the ask to watch to the end, until the end comes
    // What a card shows at a turn (the turns count up across the formats); the game scene
    // knows the catalog, the title only the tips.
    std::function<HouseAdContent(AdFormat, int turn)> content;

    // Language keys of the note once the rewarded card has run to its end: the coins are
    // counted, or (with a service that reports the reward at the close) they come with it.
    static constexpr std::int32_t kEarnedKey = 617;
    static constexpr std::int32_t kEarnedAtCloseKey = 650;

    std::unique_ptr<Ad> CreateBanner(const std::string& unitId) override;
    std::unique_ptr<Ad> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<Ad> CreateRewarded(const std::string& unitId) override;
    void Load(Ad& ad, const AdRequest& request) override;
    std::optional<AdFormat> Shown() const override;
    bool BannerShown() const override;

    // The close button of the card on screen.
    void Close();
    // The banner shows something new now (a new scene, in the language it speaks).
    void TurnBanner();
    // Takes every word of the layer from the language table as it is now: its fixed texts and
    // what the banner and the card on screen show, at the turn they are on.
    void Relabel();

    // The table is there by now, whichever scene built the layer.
    void Start() override { Relabel(); }
    void OnDestroy() override;

private:
    class HouseAd;
    friend class HouseAd;

    void Show(HouseAd& ad);
    void Forget(HouseAd& ad);
    // What the test key asks for now.
    static std::string TestMode();
    // The card shows the next turn's content; Refill shows its own turn's again.
    void Fill(Card& card, AdFormat format);
    void Refill(const Card& card, AdFormat format);
    Card* CardOf(AdFormat format);

    Routine LoadCo(HouseAd* ad);
    Routine FullScreenCo();
    Routine RewardedCo();
    Routine BannerCo();

    HouseAd* m_showing = nullptr;
    std::vector<HouseAd*> m_ads;
    bool m_rewardOwed = false;  // earned, to be reported after the close
    std::uint64_t m_nextId = 1;
    int m_turn = 0;
};
