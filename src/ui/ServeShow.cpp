#include "ui/ServeShow.h"

#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "ui/Celebration.h"
#include "ui/SoundMngr.h"

namespace {

// How far above its place the lid starts before it drops on.
constexpr float kLidDrop = 90.f;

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
    Image* lid = served.iced ? o_Dome.Get() : o_Lid.Get();
    Image* other = served.iced ? o_Lid.Get() : o_Dome.Get();
    const float rise = served.iced ? domeRise : lidRise;

    // 1. The cup is set down on the counter as the player made it, its lid held above it.
    Tweens::Kill(cup);
    cup->SetLocalPosition({setDownAt.x, setDownAt.y, 0});
    cup->SetActive(true);
    if (drink) {
        if (drawDrink) drink->sprite = drawDrink(served.units, served.iced);
        SetAlpha(drink, 1);
    }
    if (other) other->gameObject()->SetActive(false);
    if (lid) {
        lid->gameObject()->SetActive(true);
        lid->gameObject()->SetLocalPosition({0, rise + kLidDrop, 0});
        SetAlpha(lid, 0);
    }
    SoundMngr::Play(Sound::SERVE);

    // 2. The lid drops on.
    if (lid) {
        Tweens::MoveLocalY(lid->gameObject(), rise, kLidSeconds).SetEase(Ease::OutBack);
        Tweens::ImageColor(lid, {1, 1, 1, 1}, kLidSeconds * 0.5f);
    }
    co_await Wait(kLidSeconds);

    // 3. It slides along the counter to the customer.
    Tweens::MoveLocalX(cup, handOverAt.x, kSlideSeconds).SetEase(Ease::InOutQuad);
    co_await Wait(kSlideSeconds);

    // 4. The customer takes it: up into their hands and out of sight.
    Tweens::MoveLocal(cup, {takenAt.x, takenAt.y, 0}, kTakeSeconds).SetEase(Ease::InQuad);
    FadeOut(drink, kTakeSeconds);
    FadeOut(lid, kTakeSeconds);
    co_await Wait(kTakeSeconds);
    cup->SetActive(false);

    // 5. With the reaction, a perfect drink sparkles.
    constexpr float kTaken = kLidSeconds + kSlideSeconds + kTakeSeconds;
    co_await Wait(kReactionAt - kTaken);
    Celebration* party = celebration.Get();
    if (party && served.grade == Grade::S) party->Sparkle();

    // 6. After the stamp, the medal the serve reached.
    co_await Wait(kStampAt - kReactionAt);
    if (party && served.medal >= 0) party->MedalReached(served.medal, served.drink);
}
