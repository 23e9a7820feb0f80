#include "ui/ScreenSlide.h"

#include <utility>

#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace {

// One id for every slide: a new one ends those under way, which keeps a single move at a time.
constexpr const char* kSlideId = "ScreenSlide";

}  // namespace

namespace ScreenSlide {

void In(GameObject* go, Vec3 offset) {
    if (!go) return;
    Tweens::KillById(kSlideId, true);
    // The offset is first applied by the tween's first step, later in this frame: what the
    // screen's behaviours note of their places when it is shown (their Start, their OnEnable)
    // is where they rest, not where the slide begins.
    const Vec3 rest = go->localPosition();
    Tweens::Float(
        go, [] { return 1.f; },
        [go, rest, offset](float away) { go->SetLocalPosition(rest + offset * away); }, 0.f,
        kSeconds)
        .SetEase(Ease::OutCubic)
        .SetUnscaled()
        .SetId(kSlideId);
}

void Linger(GameObject* backdrop, std::function<bool()> hideWhenDone) {
    if (!backdrop) return;
    backdrop->SetActive(true);
    Tweens::Float(
        backdrop, [] { return 0.f; }, [](float) {}, 1.f, kSeconds)
        .SetUnscaled()
        .OnComplete([backdrop, hide = std::move(hideWhenDone)] {
            if (hide()) backdrop->SetActive(false);
        });
}

}  // namespace ScreenSlide
