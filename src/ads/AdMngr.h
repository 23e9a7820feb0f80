// The game's one contact with the ad service: a banner for the whole run, one full-screen and
// one rewarded ad kept loaded, the full-screen ad at the settlements that ask for it, and the
// reward (1000 money, then a 30-minute cool-down). Lives for the whole run.
//
// The service may call back on any thread and from inside its own calls; every event is queued
// and handled in Update on the main thread, where replacing the ad that sent it is safe.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdService.h"
#include "engine/Component.h"

class AdMngr : public Behaviour {
public:
    // Which ad object sent an event; every object made gets a new one.
    using Sender = std::uint64_t;

    static constexpr std::int32_t kReward = 1000;
    static constexpr int kRewardKey = 428;
    static constexpr int kNoAdKey = 430;
    // The desktop build's ad units (the house service takes any); a phone build sets its own.
    static constexpr const char* kBannerUnit = "daybrew-house-banner";
    static constexpr const char* kInterstitialUnit = "daybrew-house-interstitial";
    static constexpr const char* kRewardedUnit = "daybrew-house-rewarded";

    static AdMngr* Instance() { return instance; }

    // --- wired by the scene builder ---
    AdService* service = nullptr;

    std::unique_ptr<Ad> bannerView;
    std::unique_ptr<Ad> interstitial;
    std::unique_ptr<Ad> rewardedAd;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardedAd();
    void AdsShow();
    void ShowRewardedAd();

    void HandleOnAdLoaded(Sender sender);
    void HandleOnAdFailedToLoad(Sender sender, const std::string& error);
    void HandleOnAdOpened(Sender sender);
    void HandleOnAdClosed(Sender sender);
    void HandleRewardedAdLoaded(Sender sender);
    void HandleRewardedAdOpening(Sender sender);
    void HandleRewardedAdFailedToShow(Sender sender, const std::string& error);
    void HandleRewardedAdClosed(Sender sender);
    void HandleUserEarnedReward(Sender sender, double amount);

    // The full-screen or rewarded format on screen now (for the automation driver).
    std::optional<AdFormat> ShownFormat() const;
    bool BannerShown() const;

private:
    // Queues an event for the main thread; callable from any thread.
    void Post(std::function<void()> event);
    // The game stands still while a card covers it, as under the settings panel.
    void Pause();
    void Resume();

    static inline AdMngr* instance = nullptr;

    std::mutex m_mutex;
    std::vector<std::function<void()>> m_events;
    Sender m_nextSender = 1;
    Sender m_interstitialSender = 0;
    Sender m_rewardedSender = 0;
    // Each rewarded ad pays once, however often or late its service reports the reward.
    std::vector<Sender> m_rewarded;
    bool m_paused = false;
    float m_resumeScale = 1;
};
