#include "ads/HouseAdService.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "platform/SettingsStore.h"
#include "ui/CText.h"

// One house ad. It only keeps its state; the service does the loading and the showing, and
// forgets the ad when it goes, so no routine outlives it.
class HouseAdService::HouseAd : public Ad {
public:
    HouseAd(AdFormat format, HouseAdService& service, std::uint64_t id)
        : Ad(format), m_service(&service), m_id(id) {}
    ~HouseAd() override {
        if (HouseAdService* service = m_service.Get()) service->Forget(*this);
    }

    bool IsLoaded() const override { return m_loaded; }
    void Show() override {
        if (HouseAdService* service = m_service.Get()) service->Show(*this);
    }

    std::string RoutineName() const { return "Load_" + std::to_string(m_id); }

    bool m_loaded = false;

private:
    Ref<HouseAdService> m_service;
    std::uint64_t m_id;
};

std::unique_ptr<Ad> HouseAdService::CreateBanner(const std::string& /*unitId*/) {
    auto ad = std::make_unique<HouseAd>(AdFormat::BANNER, *this, m_nextId++);
    m_ads.push_back(ad.get());
    return ad;
}

std::unique_ptr<Ad> HouseAdService::CreateInterstitial(const std::string& /*unitId*/) {
    auto ad = std::make_unique<HouseAd>(AdFormat::INTERSTITIAL, *this, m_nextId++);
    m_ads.push_back(ad.get());
    return ad;
}

std::unique_ptr<Ad> HouseAdService::CreateRewarded(const std::string& /*unitId*/) {
    auto ad = std::make_unique<HouseAd>(AdFormat::REWARDED, *this, m_nextId++);
    m_ads.push_back(ad.get());
    return ad;
}

void HouseAdService::Load(Ad& ad, const AdRequest& /*request*/) {
    auto it = std::find(m_ads.begin(), m_ads.end(), &ad);
    if (it == m_ads.end()) {
        Log::Warning("HouseAdService: asked to load an ad it did not make");
        return;
    }
    HouseAd* house = *it;
    StartRoutine(house->RoutineName(), LoadCo(house));
}

Routine HouseAdService::LoadCo(HouseAd* ad) {
    // 1. A real service takes a moment to fetch; the game keeps going meanwhile.
    co_await WaitRealtime(kLoadSeconds);

    // 2. Loaded, or told to fail. The ad is still there: going, it stops this routine.
    if (TestMode() == "failLoad") {
        if (ad->events.failedToLoad) ad->events.failedToLoad("the house ad was told to fail");
        co_return;
    }
    ad->m_loaded = true;
    if (ad->events.loaded) ad->events.loaded();

    // 3. A banner shows as soon as it is there, for the whole run.
    if (ad->format() == AdFormat::BANNER) StartRoutine("Banner", BannerCo());
}

Routine HouseAdService::BannerCo() {
    // The strip turns to something new now and then, and so follows the chosen language.
    if (GameObject* strip = banner.root.Get()) strip->SetActive(true);
    for (;;) {
        Fill(banner, AdFormat::BANNER);
        co_await WaitRealtime(kBannerTurnSeconds);
    }
}

void HouseAdService::Show(HouseAd& ad) {
    if (ad.format() == AdFormat::BANNER) return;
    if (!ad.m_loaded || m_showing) {
        if (ad.events.failedToShow)
            ad.events.failedToShow(m_showing ? "another ad is on screen" : "the ad has not loaded");
        return;
    }
    if (TestMode() == "failShow") {
        if (ad.events.failedToShow) ad.events.failedToShow("the house ad was told to fail");
        return;
    }
    // An ad shows once; the game asks for the next one when this one closes.
    ad.m_loaded = false;
    m_showing = &ad;
    Card* card = CardOf(ad.format());
    Fill(*card, ad.format());
    if (GameObject* root = card->root.Get()) root->SetActive(true);
    if (ad.events.opening) ad.events.opening();
    if (ad.format() == AdFormat::INTERSTITIAL)
        StartRoutine("Showing", FullScreenCo());
    else
        StartRoutine("Showing", RewardedCo());
}

Routine HouseAdService::FullScreenCo() {
    // 1. The card stands alone for a moment.
    if (GameObject* close = fullScreen.btnClose.Get()) close->SetActive(false);
    co_await WaitRealtime(kCloseDelaySeconds);

    // 2. Then it may be closed.
    if (GameObject* close = fullScreen.btnClose.Get()) close->SetActive(true);
}

Routine HouseAdService::RewardedCo() {
    // 1. The card runs from empty, with its close button there from the start: closing before
    // the end earns nothing.
    m_rewardOwed = false;
    if (GameObject* done = o_RewardDone.Get()) done->SetActive(false);
    if (GameObject* sign = o_RewardSign.Get()) sign->SetActive(true);
    if (GameObject* close = rewarded.btnClose.Get()) close->SetActive(true);
    float elapsed = 0;
    while (elapsed < kRewardSeconds) {
        if (Image* fill = rewardFill.Get()) fill->fillAmount = elapsed / kRewardSeconds;
        if (TextLabel* left = rewardTime.Get())
            left->SetText(std::to_string(static_cast<int>(std::ceil(kRewardSeconds - elapsed))));
        co_await NextFrame();
        elapsed += GameClock::unscaledDeltaTime();
    }

    // 2. Run to its end: the reward is earned (or owed until the close, when told so), and the
    // card says which in place of its ask.
    const bool atClose = TestMode() == "rewardAfterClose";
    if (Image* fill = rewardFill.Get()) fill->fillAmount = 1;
    if (TextLabel* left = rewardTime.Get()) left->SetText("");
    if (GameObject* sign = o_RewardSign.Get()) sign->SetActive(false);
    if (CText* note = rewardNote.Get()) {
        note->key = atClose ? kEarnedAtCloseKey : kEarnedKey;
        note->Apply();
    }
    if (GameObject* done = o_RewardDone.Get()) done->SetActive(true);
    if (atClose) {
        m_rewardOwed = true;
    } else if (m_showing && m_showing->events.earnedReward) {
        m_showing->events.earnedReward(1);
    }
}

void HouseAdService::Close() {
    HouseAd* ad = m_showing;
    if (!ad) return;
    StopRoutine("Showing");
    if (Card* card = CardOf(ad->format()))
        if (GameObject* root = card->root.Get()) root->SetActive(false);
    m_showing = nullptr;
    const bool owed = m_rewardOwed;
    m_rewardOwed = false;
    if (ad->events.closed) ad->events.closed();
    if (owed && ad->events.earnedReward) ad->events.earnedReward(1);
}

void HouseAdService::TurnBanner() {
    if (BannerShown()) Fill(banner, AdFormat::BANNER);
}

void HouseAdService::Relabel() {
    std::vector<CText*> texts;
    go().GetComponentsInChildren<CText>(texts, true);
    for (CText* text : texts) text->Apply();
    if (BannerShown()) Refill(banner, AdFormat::BANNER);
    if (m_showing) Refill(*CardOf(m_showing->format()), m_showing->format());
}

std::optional<AdFormat> HouseAdService::Shown() const {
    if (!m_showing) return std::nullopt;
    return m_showing->format();
}

bool HouseAdService::BannerShown() const {
    const GameObject* strip = banner.root.Get();
    return strip && strip->shown();
}

void HouseAdService::Forget(HouseAd& ad) {
    StopRoutine(ad.RoutineName());
    m_ads.erase(std::remove(m_ads.begin(), m_ads.end(), &ad), m_ads.end());
    if (m_showing == &ad) {
        StopRoutine("Showing");
        if (Card* card = CardOf(ad.format()))
            if (GameObject* root = card->root.Get()) root->SetActive(false);
        m_showing = nullptr;
    }
}

void HouseAdService::OnDestroy() {
    // The ads outlive nothing of ours now.
    m_ads.clear();
    m_showing = nullptr;
}

std::string HouseAdService::TestMode() {
    SettingsStore* store = SettingsStore::Instance();
    return store ? store->GetString(kTestKey) : std::string();
}

HouseAdService::Card* HouseAdService::CardOf(AdFormat format) {
    switch (format) {
        case AdFormat::BANNER:
            return &banner;
        case AdFormat::INTERSTITIAL:
            return &fullScreen;
        case AdFormat::REWARDED:
            return &rewarded;
    }
    return &banner;
}

void HouseAdService::Fill(Card& card, AdFormat format) {
    card.turn = m_turn++;
    Refill(card, format);
}

void HouseAdService::Refill(const Card& card, AdFormat format) {
    if (!content) return;
    HouseAdContent c = content(format, card.turn);
    if (Image* picture = card.picture.Get()) {
        picture->sprite = c.picture;
        picture->gameObject()->SetActive(c.picture != nullptr);
    }
    if (TextLabel* headline = card.headline.Get()) headline->SetText(c.headline);
    if (TextLabel* body = card.body.Get()) body->SetText(c.body);
}
