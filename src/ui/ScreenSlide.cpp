#include "ui/ScreenSlide.h"

#include <utility>

#include "engine/Component.h"
#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "ui/PlayerChoices.h"

namespace {

// One id for every slide: a new one ends those under way, which keeps a single move at a time.
constexpr const char* kSlideId = "ScreenSlide";

// Carried by a screen for the length of its slide: the local position it comes to rest at.
class SlideRest final : public Component {
public:
    Vec3 rest{};
};

void EndRest(GameObject* go) {
    if (auto* mark = go->GetComponent<SlideRest>()) Destroy(mark);
}

}  // namespace

namespace ScreenSlide {

void In(GameObject* go, Vec3 offset) {
    if (!go) return;
    Tweens::KillById(kSlideId, true);
    // Calm motion cuts: the screen is already where it rests.
    if (PlayerChoices::CalmMotion()) return;
    // The offset is first applied by the tween's first step, later in this frame. A move made
    // by a press comes before the Start of what the screen shows, so that Start sees the screen
    // at rest; a move made later in the frame (by a key) does not, and the Start of the next
    // frame sees it already under way: hence the mark that AtRest reads.
    const Vec3 rest = go->localPosition();
    auto* mark = go->GetComponent<SlideRest>();
    if (!mark) mark = go->AddComponent<SlideRest>();
    mark->rest = rest;
    Tweens::Float(
        go, [] { return 1.f; },
        [go, rest, offset](float away) { go->SetLocalPosition(rest + offset * away); }, 0.f,
        kSeconds)
        .SetEase(Ease::OutCubic)
        .SetUnscaled()
        .SetId(kSlideId)
        .OnComplete([go] { EndRest(go); });
}

Vec3 AtRest(const GameObject& go) {
    Vec3 at = go.position();
    for (const GameObject* up = &go; up; up = up->parent()) {
        const auto* mark = up->GetComponent<SlideRest>();
        if (!mark) continue;
        const Vec3 left = mark->rest - up->localPosition();
        const GameObject* frame = up->parent();
        const Vec2 across = frame ? frame->LocalToWorld().ApplyVector(left.xy()) : left.xy();
        at += Vec3{across.x, across.y, left.z};
    }
    return at;
}

void Linger(GameObject* backdrop, std::function<bool()> hideWhenDone) {
    // A cut has nothing to linger behind.
    if (!backdrop || PlayerChoices::CalmMotion()) return;
    backdrop->SetActive(true);
    Tweens::Float(
        backdrop, [] { return 0.f; }, [](float) {}, 1.f, kSeconds)
        .SetUnscaled()
        .OnComplete([backdrop, hide = std::move(hideWhenDone)] {
            if (hide()) backdrop->SetActive(false);
        });
}

}  // namespace ScreenSlide
