#include "scenes/GameSceneAmbient.h"

#include <array>
#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "scenes/CupArt.h"
#include "scenes/CustomerArt.h"
#include "scenes/DrinkArt.h"
#include "scenes/GameSceneArt.h"
#include "scenes/GameSceneKit.h"
#include "scenes/ServedCupArt.h"
#include "service/GameMngr.h"
#include "ui/Celebration.h"
#include "ui/CustomerIdle.h"
#include "ui/MachineSteam.h"
#include "ui/ServeShow.h"
#include "ui/UIMngr.h"

namespace {

using K = GameSceneKit;

// The served cup, the serving cup's own picture at 72 canvas units to its world unit. It is set
// down on the counter below the bubble, slides to stand before the customer (at x = -170) and
// is lifted away.
constexpr float kCupScale = 72.f;
constexpr Vec2 kCupSize{CupArt::kSize.x * kCupScale, CupArt::kSize.y* kCupScale};
constexpr float kOnCounterY = -125.f;  // the cup's middle, its foot on the counter's top
constexpr Vec2 kSetDownAt{430, kOnCounterY};
constexpr Vec2 kHandOverAt{-20, kOnCounterY};
constexpr Vec2 kTakenAt{-110, -20};

// The sparkles burst round the customer's face.
constexpr Vec2 kSparkleAt{-170, 150};
constexpr int kSparkles = 8;
constexpr float kSparkleSize = 70.f;
constexpr std::array<const char*, 3> kSparkleColors = {"#f6d98b", "#ffffff", "#98d4bb"};

// The banner hangs at the top, between the top bar and the speech bubble.
constexpr float kBannerY = 362.f;
constexpr Vec2 kBannerSize{760, 120};
constexpr float kBannerMedal = 96.f;

// The finished café: a card in the middle, confetti over it.
constexpr Vec2 kClearCard{900, 620};
constexpr float kClearBadge = 230.f;
constexpr Vec2 kClearButton{360, 100};
constexpr int kConfetti = 24;
constexpr std::array<const char*, 5> kConfettiColors = {"#e8a0a0", "#f6d98b", "#98d4bb", "#d69654",
                                                        "#8fb3de"};

constexpr int kKeyClearHead = 666, kKeyClearBody = 667, kKeyClearOk = 668;

// Steam: three wisps over the machine's left shoulder (clear of the place's title above its
// middle), each on its own loop length so they never rise in step.
constexpr std::array<float, 3> kWispX = {-2.3f, -1.85f, -1.4f};
constexpr std::array<float, 3> kWispLoop = {2.1f, 2.6f, 3.0f};
constexpr Vec2 kWispSize{0.42f, 0.85f};
constexpr float kWispRise = 0.45f;

// White with a faint ink edge, so it reads on the pale wall as the drinks' steam does.
std::string WispSvg() {
    std::string s = GameSceneArt::Open(42, 85);
    const char* curl = "M21 80 C4 62 36 48 19 32 C7 20 25 10 21 4";
    s += GameSceneArt::Fmt(
        "<path d='%s' fill='none' stroke='%s' stroke-width='13' stroke-linecap='round' "
        "opacity='0.25'/>"
        "<path d='%s' fill='none' stroke='#ffffff' stroke-width='8' stroke-linecap='round'/>",
        curl, GameSceneArt::kInk, curl);
    return s + "</svg>";
}

}  // namespace

void BuildServedCup(GameObject* lobby, UIMngr& ui) {
    GameObject* holder = K::Node("Serve", lobby);
    auto* show = holder->AddComponent<ServeShow>();
    GameObject* cup = K::Node("ServedCup", holder, kSetDownAt);
    // Pivoted as the serving cup's picture, so the node stands where the cup's middle is.
    show->o_Drink = K::Picture(cup, nullptr, kCupSize);
    show->o_Drink->pivot = CupArt::kPivot;
    show->o_Cup = cup;
    show->drawDrink = [](const ServeShow::Served& served) {
        return DrinkArt::MakeServed(served.units, served.capacity, served.iced, served.gold);
    };
    show->setDownAt = kSetDownAt;
    show->handOverAt = kHandOverAt;
    show->takenAt = kTakenAt;
    cup->SetActive(false);
    ui.serveShow = show;
}

void BuildCustomerIdle(GameObject* customer, GameMngr& game) {
    auto* idle = customer->AddComponent<CustomerIdle>();
    idle->face = customer->GetComponent<Image>();
    idle->usual = game.customers;
    idle->blinking = CustomerArt::MakeBlinks(static_cast<int>(game.customers.size()));
}

void BuildMachineSteam(GameObject* place, Vec3 top, int order) {
    GameObject* steam = GameObject::Create("MachineSteam", place);
    steam->SetLocalPosition(top);
    auto* watch = steam->AddComponent<MachineSteam>();
    GameObject* wisps = GameObject::Create("Wisps", steam);
    const auto picture = GameSceneArt::Make(WispSvg(), kWispSize, "machine_steam");
    for (std::size_t i = 0; i < kWispX.size(); ++i) {
        const Vec3 base{kWispX[i], kWispSize.y * 0.3f, 0};  // rising off the top
        GameObject* wisp =
            K::Sprite2D("Wisp_" + std::to_string(i), wisps, picture, kWispSize, base, order);
        wisp->GetComponent<SpriteRenderer>()->color = {1, 1, 1, 0};
        const float len = kWispLoop[i];
        AnimationClip curl;
        curl.name = "Curl";
        curl.loop = true;
        curl.Position("",
                      {{0.f, base}, {len * 0.8f, base + Vec3{0.1f, kWispRise, 0}}, {len, base}});
        curl.Alpha("", {{0.f, 0.f}, {len * 0.25f, 0.9f}, {len * 0.8f, 0.f}, {len, 0.f}});
        auto* animator = wisp->AddComponent<Animator>();
        animator->AddClip(std::move(curl));
        animator->SetDefaultClip("Curl");
    }
    wisps->SetActive(false);
    watch->o_Wisps = wisps;
}

void BuildCelebrations(GameObject* canvas, UIMngr& ui) {
    GameObject* root = K::Node("Celebrations", canvas);
    auto* party = root->AddComponent<Celebration>();

    // 1. The sparkles.
    GameObject* burst = K::Node("Sparkles", root, kSparkleAt);
    for (int i = 0; i < kSparkles; ++i) {
        const char* color = kSparkleColors[static_cast<std::size_t>(i) % kSparkleColors.size()];
        Image* star = K::Picture(K::Node("Sparkle_" + std::to_string(i), burst),
                                 ServedCupArt::Sparkle(color), {kSparkleSize, kSparkleSize});
        star->gameObject()->SetActive(false);
        party->sparkles.emplace_back(star);
    }

    // 2. The medal banner.
    GameObject* banner = K::Node("MedalBanner", root, {0, kBannerY});
    K::Card(banner, kBannerSize, kBannerSize.y / 2, K::kPaper, K::kCaramel);
    party->o_BannerMedal = K::Picture(K::Node("Medal", banner, {-kBannerSize.x / 2 + 70, 0}),
                                      nullptr, {kBannerMedal, kBannerMedal});
    party->o_BannerMedal->preserveAspect = true;
    party->o_BannerHead = K::Label(K::Node("Head", banner, {40, 22}), "", 42.f,
                                   {kBannerSize.x - 200, 56}, K::kCaramel, true);
    party->o_BannerName = K::Label(K::Node("Name", banner, {40, -28}), "", 32.f,
                                   {kBannerSize.x - 200, 44}, K::kCoffee);
    banner->SetActive(false);
    party->o_Banner = banner;
    party->bannerY = kBannerY;

    // 3. The finished café: a backdrop that takes every press, its card, and confetti.
    GameObject* clear = K::Node("GameClear", root);
    K::Flat(clear, {Canvas::kWidth, Canvas::kHeight}, Color{0.16f, 0.1f, 0.07f, 0.6f}, 0, true);
    GameObject* card = K::Node("Card", clear);
    K::Card(card, kClearCard, 48.f, K::kCream, K::kCaramel);
    K::Picture(K::Node("Badge", card, {0, 150}), ServedCupArt::ClearBadge(),
               {kClearBadge, kClearBadge});
    K::KeyLabel(K::Node("Head", card, {0, -20}), kKeyClearHead, 56.f, {kClearCard.x - 80, 80},
                K::kCaramel, true);
    K::KeyLabel(K::Node("Body", card, {0, -110}), kKeyClearBody, 36.f, {kClearCard.x - 120, 100},
                K::kCoffee);
    Button* ok = K::PillButton("Btn_ClearOk", card, {0, -230}, kClearButton, K::kMint, kKeyClearOk,
                               "icon_check");
    Ref<Celebration> self = party;
    ok->onClick = [self] {
        if (Celebration* c = self.Get()) c->CloseClear();
    };
    GameObject* confetti = K::Node("Confetti", clear);
    for (int i = 0; i < kConfetti; ++i) {
        const char* color = kConfettiColors[static_cast<std::size_t>(i) % kConfettiColors.size()];
        Image* piece = K::Picture(K::Node("Piece_" + std::to_string(i), confetti),
                                  ServedCupArt::Confetti(color), {40, 60});
        piece->gameObject()->SetActive(false);
        party->confetti.emplace_back(piece);
    }
    clear->SetActive(false);
    party->o_Clear = clear;

    ui.celebration = party;
    if (ServeShow* show = ui.serveShow.Get()) show->celebration = party;
}
