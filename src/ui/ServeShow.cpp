#include "ui/ServeShow.h"

#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "ui/Celebration.h"
#include "ui/SoundMngr.h"

namespace {

// How far above the counter the cup is set down from.
constexpr float kSetDownDrop = 24.f;

void SetAlpha(Image* image, float alpha) {
    if (image) image->color = {1, 1, 1, alpha};
}

void FadeOut(Image* image, float seconds) {
    if (image && image->gameObject()->activeSelf())
        Tweens::ImageColor(image, {1, 1, 1, 0}, seconds);
}

}  // namespace

void ServeShow::Play(Served served) {
    StopRoutine(kRoutine);
    StartRoutine(kRoutine, PlayCo(std::move(served)));
}

Routine ServeShow::PlayCo(Served served) {
    GameObject* cup = o_Cup.Get();
    if (!cup) co_return;
    Image* drink = o_Drink.Get();

    // 1. The cup as the player made it, closed, is set down on the counter.
    Tweens::Kill(cup);
    cup->SetLocalPosition({setDownAt.x, setDownAt.y + kSetDownDrop, 0});
    cup->SetActive(true);
    if (drink) {
        if (drawDrink) drink->sprite = drawDrink(served);
        SetAlpha(drink, 1);
    }
    Tweens::MoveLocalY(cup, setDownAt.y, kSetDownSeconds).SetEase(Ease::OutBack);
    SoundMngr::Play(Sound::SERVE);
    co_await Wait(kSetDownSeconds);

    // 2. It slides along the counter to the customer.
    Tweens::MoveLocalX(cup, handOverAt.x, kSlideSeconds).SetEase(Ease::InOutQuad);
    co_await Wait(kSlideSeconds);

    // 3. The customer takes it: up into their hands and out of sight.
    Tweens::MoveLocal(cup, {takenAt.x, takenAt.y, 0}, kTakeSeconds).SetEase(Ease::InQuad);
    FadeOut(drink, kTakeSeconds);
    co_await Wait(kTakeSeconds);
    cup->SetActive(false);

    // 4. With the reaction, a perfect drink sparkles.
    constexpr float kTaken = kSetDownSeconds + kSlideSeconds + kTakeSeconds;
    co_await Wait(kReactionAt - kTaken);
    Celebration* party = celebration.Get();
    if (party && served.grade == Grade::S) party->Sparkle();

    // 5. After the stamp, the medal the serve reached.
    co_await Wait(kStampAt - kReactionAt);
    if (party && served.medal >= 0) party->MedalReached(served.medal, served.drink);
}
