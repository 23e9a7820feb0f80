#include "ui/TurnAwayShow.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "ui/CustomerIdle.h"

Image* TurnAwayShow::Face() const {
    const CustomerIdle* rest = idle.Get();
    return rest ? rest->face.Get() : nullptr;
}

std::shared_ptr<Sprite> TurnAwayShow::UnhappyFace() const {
    const CustomerIdle* rest = idle.Get();
    const Image* picture = Face();
    if (!rest || !picture) return nullptr;
    for (std::size_t i = 0; i < unhappy.size(); ++i) {
        const bool shown = (i < rest->usual.size() && picture->sprite == rest->usual[i]) ||
                           (i < rest->blinking.size() && picture->sprite == rest->blinking[i]);
        if (shown) return unhappy[i];
    }
    return nullptr;
}

void TurnAwayShow::Play() {
    StopRoutine("TurnAway");
    StartRoutine("TurnAway", PlayCo());
}

Routine TurnAwayShow::PlayCo() {
    // The show lives on the customer, so the routine ends with them.
    const float standX = go().localPosition().x;
    GameObject* puff = o_Puff.Get();
    const Vec3 puffAt = puff ? puff->localPosition() : Vec3{};

    // 1. The face falls and a puff pops beside the head.
    if (std::shared_ptr<Sprite> put = UnhappyFace()) Face()->sprite = put;
    if (puff) {
        puff->SetActive(true);
        puff->SetLocalScale({0.2f, 0.2f, 1});
        Tweens::Scale(puff, 1.f, kPopSeconds).SetEase(Ease::OutBack);
        if (auto* cloud = puff->GetComponent<Image>()) {
            cloud->color.a = 1;
            Tweens::ImageColor(cloud, {1, 1, 1, 0}, 0.5f).SetDelay(kWalkAt + 0.2f);
        }
        Tweens::MoveLocalY(puff, kPuffRise, 0.7f).SetRelative().SetDelay(kPopSeconds);
    }
    co_await Wait(kWalkAt);

    // 2. Off to the side, while the departure takes the customer down behind the counter.
    Tweens::MoveLocalX(&go(), standX - kWalk, kWalkSeconds).SetEase(Ease::InQuad);
    co_await Wait(kWalkSeconds + kRestSeconds);

    // 3. Out of sight: the puff put away and the place at the counter kept for the next one.
    if ((puff = o_Puff.Get())) {
        puff->SetActive(false);
        puff->SetLocalPosition(puffAt);
    }
    Vec3 at = go().localPosition();
    at.x = standX;
    go().SetLocalPosition(at);
}
