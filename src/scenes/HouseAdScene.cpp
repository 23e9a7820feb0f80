#include "scenes/HouseAdScene.h"

#include <memory>
#include <string>

#include "ads/AdMngr.h"
#include "ads/HouseAdService.h"
#include "data/Coffee.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "scenes/GameSceneArt.h"
#include "scenes/GameSceneKit.h"
#include "scenes/ShopArt.h"
#include "service/GameMngr.h"
#include "ui/CText.h"
#include "ui/LangMngr.h"

namespace {

using K = GameSceneKit;

// The banner hugs the bottom edge, below every control of both scenes.
constexpr Vec2 kBannerSize{660, 82};
constexpr float kBannerY = -Canvas::kHeight / 2 + kBannerSize.y / 2 + 2;
constexpr float kBannerLine = 36.f;
constexpr Vec2 kCover{2400, 1400};
constexpr Color kDim{0.1f, 0.06f, 0.04f, 0.72f};
// The banner's caption: a burnt caramel, the palette's orange deepened until it reads on the
// butter strip at 5 : 1 (the palette's own caramel gives under 2 : 1 there).
constexpr Color kCaption = Color::FromBytes(140, 70, 18);
constexpr Vec2 kCardSize{1180, 760};
constexpr float kBandY = kCardSize.y / 2 - 70;
constexpr Vec2 kPictureAt{-300, -30};
constexpr Vec2 kPictureSize{380, 440};
constexpr Vec2 kBodyAt{200, -10};
constexpr Vec2 kBodySize{600, 340};
// The bar leaves room at its right end for the clock and, beside it, the seconds left (below
// the clock they would run over the card's edge).
constexpr Vec2 kBarAt{-50, -320};
constexpr Vec2 kBarSize{820, 40};
constexpr float kCloseButton = 96.f;

constexpr int kKeyAd = 611;
constexpr int kKeyDrinkOfDay = 612;
constexpr int kKeyTip = 613;
constexpr int kKeyNewInShop = 614;
constexpr int kKeyFresh = 615;
constexpr int kKeyWatch = 616;
constexpr int kFirstTipKey = 620, kTipCount = 5;
constexpr int kKeyDecoLine = 626;
constexpr int kFirstDecoKey = 320, kDecoCount = 18;

// A label of language key `key`. The layer may be built before the table loads (it comes up
// with the first scene), so the words come when the service relabels it, never from the build.
CText* KeyWords(GameObject* go, std::int32_t key, float fontSize, Vec2 size, Color color) {
    K::Label(go, "", fontSize, size, color, true);
    return go->AddComponent<CText>(key);
}

// A small "AD" badge, as every ad carries.
void Badge(GameObject* parent, Vec2 at) {
    GameObject* badge = K::Node("Badge", parent, at);
    K::Flat(badge, {76, 44}, K::kCaramel, 12);
    KeyWords(K::Node("Text", badge, {0, 1}), kKeyAd, 24.f, {66, 38}, Color::White());
}

HouseAdService::Card BuildCard(GameObject* canvas, const std::string& name, bool rewarded,
                               HouseAdService& service) {
    HouseAdService::Card card;
    GameObject* root = K::Node(name, canvas);
    K::Flat(root, kCover, kDim, 0, true);
    GameObject* face = K::Node("Card", root);
    K::Card(face, kCardSize, 60.f, K::kPaper, K::kDark);
    K::Flat(K::Node("Band", face, {0, kBandY}), {kCardSize.x - 16, 120},
            rewarded ? K::kButter : K::kMint, 52);
    Badge(face, {-kCardSize.x / 2 + 80, kBandY});
    card.headline =
        K::Label(K::Node("Headline", face, {0, kBandY}), "", 52.f, {760, 90}, K::kDark, true);
    K::Flat(K::Node("Tile", face, kPictureAt), {kPictureSize.x + 30, kPictureSize.y + 20},
            K::kCream, 40);
    Image* picture = K::Picture(K::Node("Picture", face, kPictureAt), nullptr, kPictureSize);
    picture->preserveAspect = true;
    card.picture = picture;
    TextLabel* body =
        K::Label(K::Node("Body", face, kBodyAt), "", 50.f, kBodySize, K::kCoffee, true);
    body->lineSpacing = 1.15f;
    card.body = body;
    GameObject* sign = K::Node("Sign", face, {kBodyAt.x, -250});
    KeyWords(sign, rewarded ? kKeyWatch : kKeyFresh, 30.f, {kBodySize.x, 60}, K::kCaramel);

    Button* close = K::RoundButton(rewarded ? "Btn_RewardClose" : "Btn_AdClose", face,
                                   {kCardSize.x / 2 - 70, kCardSize.y / 2 - 70}, kCloseButton,
                                   "icon_close", K::kLatte);
    Ref<HouseAdService> owner = &service;
    close->onClick = [owner] {
        if (HouseAdService* s = owner.Get()) s->Close();
    };
    card.btnClose = close->gameObject();

    if (rewarded) {
        // How far the ad has run, and the note once it has run to its end.
        GameObject* bar = K::Node("Progress", face, kBarAt);
        service.rewardFill = K::Bar(bar, kBarSize, 5, K::kCaramel);
        GameObject* clock = K::Node("Clock", face, {kBarAt.x + kBarSize.x / 2 + 50, kBarAt.y});
        K::Art("Icon", clock, "icon_clock", {56, 56});
        service.rewardTime =
            K::Label(K::Node("Seconds", clock, {64, 0}), "", 34.f, {60, 44}, K::kDark, true);
        GameObject* done = K::Node("Done", face, {kBodyAt.x, -180});
        K::Flat(done, {kBodySize.x, 70}, K::kMint, 35);
        K::Art("Coin", done, "icon_coin", {52, 52}, {-kBodySize.x / 2 + 44, 0});
        service.rewardNote = KeyWords(K::Node("Text", done, {24, 2}), HouseAdService::kEarnedKey,
                                      30.f, {kBodySize.x - 100, 60}, K::kDark);
        done->SetActive(false);
        service.o_RewardDone = done;
        service.o_RewardSign = sign;
    }
    card.root = root;
    root->SetActive(false);
    return card;
}

HouseAdService::Card BuildBanner(GameObject* canvas) {
    HouseAdService::Card card;
    GameObject* strip = K::Node("Ad_Banner", canvas, {0, kBannerY});
    K::Card(strip, kBannerSize, kBannerSize.y / 2, K::kButter, K::kDark);
    Badge(strip, {-kBannerSize.x / 2 + 56, 0});
    Image* picture =
        K::Picture(K::Node("Picture", strip, {-kBannerSize.x / 2 + 140, 0}), nullptr, {56, 62});
    picture->preserveAspect = true;
    card.picture = picture;
    // Headline over body, one caption line each, the two filling the strip's height.
    card.headline = K::Label(K::Node("Headline", strip, {70, kBannerLine / 2}), "", 24.f,
                             {420, kBannerLine}, kCaption, true, TextAlignment::MiddleLeft);
    card.body = K::Label(K::Node("Body", strip, {70, -kBannerLine / 2}), "", 26.f,
                         {420, kBannerLine}, K::kDark, true, TextAlignment::MiddleLeft);
    card.root = strip;
    strip->SetActive(false);
    return card;
}

// What the café advertises, in turn: the drink of the day, a tip, a decoration (the banner,
// too narrow for a tip, shows the other two). The turn is a counter, not the game's random
// source, so ads never change how a seeded run plays.
HouseAdContent Content(AdFormat format, int turn) {
    const bool banner = format == AdFormat::BANNER;
    const auto& menu = GameMngr::g_Menu;
    int kind = banner ? 2 * (turn % 2) : turn % 3;
    if (kind == 0 && menu.Empty()) kind = banner ? 2 : 1;
    HouseAdContent c;
    if (kind == 0) {
        const auto& entry = *(menu.begin() + static_cast<std::ptrdiff_t>(
                                                 static_cast<std::size_t>(turn / 3) % menu.Size()));
        const Coffee& coffee = entry.second;
        c.picture = ShopArt::Drink(coffee);
        c.headline = LangMngr::Get(kKeyDrinkOfDay);
        c.body = coffee.GetName();
        return c;
    }
    if (kind == 2) {
        const int j = (turn / 3) % kDecoCount;
        c.picture = ShopArt::Decoration(200 + j);
        c.headline = LangMngr::Get(kKeyNewInShop);
        c.body = LangMngr::Get(kFirstDecoKey + j);
        if (!banner) c.body += "\n" + LangMngr::Get(kKeyDecoLine);
        return c;
    }
    c.picture = GameSceneArt::Load("icon_help", {2, 2});
    c.headline = LangMngr::Get(kKeyTip);
    c.body = LangMngr::Get(kFirstTipKey + turn % kTipCount);
    return c;
}

}  // namespace

void BuildHouseAds() {
    if (AdMngr* ads = AdMngr::Instance()) {
        // Kept from an earlier scene: the banner speaks this scene's language.
        if (auto* house = dynamic_cast<HouseAdService*>(ads->service)) house->TurnBanner();
        return;
    }

    // Created before the manager, so the manager finds its service at Start.
    GameObject* root = GameObject::Create("AdMngr");
    auto* service = root->AddComponent<HouseAdService>();
    GameObject* canvas = Canvas::Create("AdCanvas", root);
    service->banner = BuildBanner(canvas);
    service->fullScreen = BuildCard(canvas, "Ad_FullScreen", false, *service);
    service->rewarded = BuildCard(canvas, "Ad_Rewarded", true, *service);
    service->content = Content;
    // Every later load of the table (a change of language, the next scene's) relabels it.
    LangMngr::onLoaded = [owner = Ref<HouseAdService>(service)] {
        if (HouseAdService* s = owner.Get()) s->Relabel();
    };

    auto* ads = root->AddComponent<AdMngr>();
    ads->service = service;
}
