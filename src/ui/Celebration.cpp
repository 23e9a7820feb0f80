#include "ui/Celebration.h"

#include <cmath>

#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "ui/LangMngr.h"
#include "ui/MenuMngr.h"
#include "ui/PlayerChoices.h"
#include "ui/SoundMngr.h"

namespace {

constexpr float kPi = 3.14159265f;
// The sparkles burst from a ring this wide to one this much wider.
constexpr float kSparkleFrom = 150.f, kSparkleTo = 250.f;
// The banner comes down this far from above its place.
constexpr float kBannerDrop = 160.f;
// Confetti falls from above the screen to below it, in waves.
constexpr float kConfettiTop = 620.f, kConfettiBottom = -620.f;
constexpr float kConfettiFall = 2.4f;
constexpr int kConfettiWaves = 3;

}  // namespace

void Celebration::Sparkle() {
    SoundMngr::Play(Sound::SPARKLE);
    // Calm motion: the stars light up where the burst would have carried them, and fade.
    const bool calm = PlayerChoices::CalmMotion();
    const std::size_t n = sparkles.size();
    for (std::size_t i = 0; i < n; ++i) {
        Image* star = sparkles[i].Get();
        if (!star) continue;
        GameObject* go = star->gameObject();
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(n) + 0.3f;
        const Vec3 from{std::cos(angle) * kSparkleFrom, std::sin(angle) * kSparkleFrom, 0};
        const Vec3 to{std::cos(angle) * kSparkleTo, std::sin(angle) * kSparkleTo, 0};
        // Every other star a little later, so the burst twinkles.
        const float delay = (i % 2) * 0.15f;
        Tweens::Kill(go);
        Tweens::Kill(star);
        go->SetLocalPosition(calm ? to : from);
        star->color = {1, 1, 1, 0};
        go->SetActive(true);
        if (!calm) Tweens::MoveLocal(go, to, kSparkleSeconds).SetDelay(delay);
        Tweens::ImageColor(star, {1, 1, 1, 1}, kSparkleSeconds * 0.3f).SetDelay(delay);
        Tweens::ImageColor(star, {1, 1, 1, 0}, kSparkleSeconds * 0.5f)
            .SetDelay(delay + kSparkleSeconds * 0.5f)
            .OnComplete([go] { go->SetActive(false); });
    }
}

void Celebration::MedalReached(int stage, const std::string& drink) {
    if (stage < 0 || stage >= static_cast<int>(kReachedKeys.size())) return;
    // The gold medal for sale still shows the silver one it is bought over.
    ShowBanner(kReachedKeys[static_cast<std::size_t>(stage)], stage == 2 ? 1 : stage, drink);
}

void Celebration::GoldBought(const std::string& drink) {
    ShowBanner(kGoldBoughtKey, 2, drink);
}

void Celebration::ShowBanner(std::int32_t key, int medal, const std::string& drink) {
    if (Image* picture = o_BannerMedal.Get())
        if (MenuMngr* book = MenuMngr::Instance())
            picture->sprite = book->medals[static_cast<std::size_t>(medal)];
    if (TextLabel* head = o_BannerHead.Get()) head->SetText(LangMngr::Get(key));
    if (TextLabel* name = o_BannerName.Get()) name->SetText(drink);
    SoundMngr::Play(Sound::MEDAL);
    StopRoutine("Banner");
    StartRoutine("Banner", BannerCo());
}

Routine Celebration::BannerCo() {
    GameObject* banner = o_Banner.Get();
    if (!banner) co_return;

    // 1. Down from above its place (calm motion: there at once).
    const bool calm = PlayerChoices::CalmMotion();
    Tweens::Kill(banner);
    banner->SetLocalPosition({0, calm ? bannerY : bannerY + kBannerDrop, 0});
    banner->SetActive(true);
    if (!calm) Tweens::MoveLocalY(banner, bannerY, 0.35f).SetEase(Ease::OutBack);
    co_await Wait(kBannerSeconds);

    // 2. Back up and gone (calm motion: gone at once, when it would have left).
    if (!calm) Tweens::MoveLocalY(banner, bannerY + kBannerDrop, 0.25f).SetEase(Ease::InQuad);
    co_await Wait(0.25f);
    banner->SetActive(false);
}

void Celebration::ShowClear() {
    GameObject* clear = o_Clear.Get();
    if (!clear) return;
    clear->SetActive(true);
    SoundMngr::Play(Sound::FANFARE);
    StopRoutine("Confetti");
    HideConfetti();
    // Calm motion: the card alone, without falling confetti.
    if (!PlayerChoices::CalmMotion()) StartRoutine("Confetti", ConfettiCo());
}

void Celebration::CloseClear() {
    // Pieces stopped mid-fall would hang in the air the next time the card shows.
    StopRoutine("Confetti");
    HideConfetti();
    if (GameObject* clear = o_Clear.Get()) clear->SetActive(false);
    SoundMngr::Play(Sound::CMM);
}

Routine Celebration::ConfettiCo() {
    // A few waves of confetti, each piece on its own column, drift and delay.
    const std::size_t n = confetti.size();
    for (int wave = 0; wave < kConfettiWaves; ++wave) {
        for (std::size_t i = 0; i < n; ++i) {
            Image* piece = confetti[i].Get();
            if (!piece) continue;
            GameObject* go = piece->gameObject();
            const float x =
                -900.f + 1800.f * static_cast<float>((i * 7) % n) / static_cast<float>(n);
            const float drift = ((i % 3) - 1.f) * 120.f;
            Tweens::Kill(go);
            go->SetLocalPosition({x, kConfettiTop, 0});
            go->SetActive(true);
            const float delay = 0.1f * static_cast<float>(i % 8);
            Tweens::MoveLocal(go, {x + drift, kConfettiBottom, 0}, kConfettiFall)
                .SetDelay(delay)
                .SetEase(Ease::Linear);
            Tweens::RotateLocal(go, {0, 0, (i % 2 ? 1.f : -1.f) * 540.f}, kConfettiFall)
                .SetDelay(delay)
                .SetEase(Ease::Linear);
        }
        co_await Wait(kConfettiFall + 0.8f);
    }
    HideConfetti();
}

void Celebration::HideConfetti() {
    for (const Ref<Image>& piece : confetti)
        if (Image* p = piece.Get()) {
            Tweens::Kill(p->gameObject());
            p->gameObject()->SetActive(false);
        }
}
