#include "ads/AdMngr.h"

#include <algorithm>
#include <utility>

#include "ads/RewardCoolDown.h"
#include "data/DataReader.h"
#include "data/SaveData.h"
#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/Device.h"
#include "platform/SettingsStore.h"
#include "ui/AlertMngr.h"
#include "ui/BtnConfirm.h"
#include "ui/ChargeController.h"
#include "ui/LangMngr.h"
#include "ui/SettingController.h"
#include "ui/SoundMngr.h"
#include "ui/UIMngr.h"

void AdMngr::Awake() {
    if (instance && instance != this && instance->Alive()) {
        World::Current()->Destroy(gameObject());
        return;
    }
    instance = this;
    World::Current()->DontDestroyOnLoad(gameObject());
    // The settlement and the reward offer reach the ads through these.
    UIMngr::adsShow = [] {
        if (instance) instance->AdsShow();
    };
    BtnConfirm::onRewardRequested = [] {
        if (instance) instance->ShowRewardedAd();
    };
}

void AdMngr::Start() {
    RequestBanner();
    RequestInterstitial();
    RequestRewardedAd();
}

void AdMngr::Update() {
    // Handlers may queue more (a close asks for the next ad); those wait for the next frame.
    std::vector<std::function<void()>> events;
    {
        std::lock_guard lock(m_mutex);
        events.swap(m_events);
    }
    for (auto& event : events) event();
}

void AdMngr::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    UIMngr::adsShow = nullptr;
    BtnConfirm::onRewardRequested = nullptr;
    if (m_paused) Resume();
}

void AdMngr::Post(std::function<void()> event) {
    std::lock_guard lock(m_mutex);
    m_events.push_back(std::move(event));
}

void AdMngr::RequestBanner() {
    if (!service) {
        Log::Warning("AdMngr: no ad service; no banner");
        return;
    }
    bannerView = service->CreateBanner(kBannerUnit);
    service->Load(*bannerView, AdRequest{});
}

void AdMngr::RequestInterstitial() {
    if (!service) return;
    const Sender sender = m_nextSender++;
    m_interstitialSender = sender;
    interstitial = service->CreateInterstitial(kInterstitialUnit);
    AdEvents& on = interstitial->events;
    on.loaded = [this, sender] { Post([this, sender] { HandleOnAdLoaded(sender); }); };
    on.failedToLoad = [this, sender](const std::string& error) {
        Post([this, sender, error] { HandleOnAdFailedToLoad(sender, error); });
    };
    on.opening = [this, sender] { Post([this, sender] { HandleOnAdOpened(sender); }); };
    on.closed = [this, sender] { Post([this, sender] { HandleOnAdClosed(sender); }); };
    service->Load(*interstitial, AdRequest{});
}

void AdMngr::RequestRewardedAd() {
    if (!service) return;
    const Sender sender = m_nextSender++;
    m_rewardedSender = sender;
    rewardedAd = service->CreateRewarded(kRewardedUnit);
    AdEvents& on = rewardedAd->events;
    on.loaded = [this, sender] { Post([this, sender] { HandleRewardedAdLoaded(sender); }); };
    on.opening = [this, sender] { Post([this, sender] { HandleRewardedAdOpening(sender); }); };
    on.failedToShow = [this, sender](const std::string& error) {
        Post([this, sender, error] { HandleRewardedAdFailedToShow(sender, error); });
    };
    on.earnedReward = [this, sender](double amount) {
        Post([this, sender, amount] { HandleUserEarnedReward(sender, amount); });
    };
    on.closed = [this, sender] { Post([this, sender] { HandleRewardedAdClosed(sender); }); };
    service->Load(*rewardedAd, AdRequest{});
}

void AdMngr::AdsShow() {
    if (interstitial && interstitial->IsLoaded())
        interstitial->Show();
    else
        RequestInterstitial();
}

void AdMngr::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        return;
    }
    AlertMngr::Error(kNoAdKey);
    RequestRewardedAd();
}

void AdMngr::HandleOnAdLoaded(Sender /*sender*/) {
    Log::Info("HandleAdLoaded event received");
}

void AdMngr::HandleOnAdFailedToLoad(Sender /*sender*/, const std::string& error) {
    Log::Info("HandleFailedToReceiveAd event received with message: " + error);
}

void AdMngr::HandleOnAdOpened(Sender /*sender*/) {
    Log::Info("HandleAdOpened event received");
    Pause();
}

void AdMngr::HandleOnAdClosed(Sender sender) {
    Log::Info("HandleAdClosed event received");
    Resume();
    // Only the current ad's close asks for the next one; a stale one has been replaced already.
    if (sender == m_interstitialSender) RequestInterstitial();
}

void AdMngr::HandleRewardedAdLoaded(Sender /*sender*/) {
    Log::Info("HandleRewardedAdLoaded event received");
}

void AdMngr::HandleRewardedAdOpening(Sender /*sender*/) {
    Log::Info("HandleRewardedAdOpening event received");
    Pause();
}

void AdMngr::HandleRewardedAdFailedToShow(Sender /*sender*/, const std::string& error) {
    AlertMngr::Error(kNoAdKey);
    Log::Info("HandleRewardedAdFailedToShow event received with message: " + error);
}

void AdMngr::HandleRewardedAdClosed(Sender sender) {
    Log::Info("HandleRewardedAdClosed event received");
    Resume();
    if (sender == m_rewardedSender) RequestRewardedAd();
}

void AdMngr::HandleUserEarnedReward(Sender sender, double /*amount*/) {
    // Granted once per ad, even when the service reports it again or after the close.
    if (std::find(m_rewarded.begin(), m_rewarded.end(), sender) != m_rewarded.end()) return;
    m_rewarded.push_back(sender);

    // 1. The reward, whatever amount the service names, within the settlement's cap.
    SaveData& save = DataReader::GetData();
    const std::int64_t money = std::int64_t{save.money} + kReward;
    save.money =
        static_cast<std::int32_t>(std::min<std::int64_t>(money, ChargeController::kMoneyCap));

    // 2. Stored at once, and 4. the cool-down starts now: in one commit, so no kill can leave
    // the money without the stamp that keeps the next reward away for half an hour.
    if (!DataReader::Save({{RewardCoolDown::kKey, RewardCoolDown::Stamp(Device::Now())}}))
        Log::Error("AdMngr: the reward could not be saved");

    // 3.
    if (UIMngr* ui = UIMngr::Instance()) ui->SetMoney();

    // 5. Good news, though of the one kind every alert has.
    AlertMngr::Success(kRewardKey);
}

std::optional<AdFormat> AdMngr::ShownFormat() const {
    return service ? service->Shown() : std::nullopt;
}

bool AdMngr::BannerShown() const {
    return service && service->BannerShown();
}

void AdMngr::Pause() {
    if (m_paused) return;
    m_paused = true;
    m_resumeScale = GameClock::timeScale();
    SettingController::PauseGame();
}

void AdMngr::Resume() {
    if (!m_paused) return;
    m_paused = false;
    SettingController::ResumeGame();
    GameClock::SetTimeScale(m_resumeScale);
}
