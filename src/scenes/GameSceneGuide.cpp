// The guided first order over the lobby and the work area, in canvas units: the pointing hand,
// the ring round where its finger goes, and a small bar with the hint and the skip button in the
// upper right, clear of the moves and the serve button.
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneKit.h"
#include "ui/FirstOrderGuide.h"

namespace {

using K = GameSceneKit;

// The hand's picture is 120 × 160 with its fingertip 41 in and 8 down; drawn at this scale, the
// picture's centre sits this far from the tip, so the hand hangs below and right of the place.
constexpr float kHandScale = 0.9f;
constexpr Vec2 kHandSize{120 * kHandScale, 160 * kHandScale};
constexpr Vec2 kHandFromTip{(60 - 41) * kHandScale, -(80 - 8) * kHandScale};
constexpr Vec2 kRingSize{84, 84};
// A drag's way: caramel dots between the thing and where it goes.
constexpr int kTrailDots = 7;
constexpr float kTrailDot = 24.f;
constexpr Color kTrailColor{K::kCaramel.r, K::kCaramel.g, K::kCaramel.b, 0.8f};

constexpr Vec2 kBarAt{745, 372};
constexpr Vec2 kBarSize{390, 96};
constexpr Vec2 kHintAt{-70, 2}, kHintSize{220, 76};
constexpr Vec2 kSkipAt{112, 0}, kSkipSize{140, 64};

constexpr int kKeySkip = 740;
constexpr int kKeyHint = 741;

}  // namespace

void BuildFirstOrderGuide(GameObject* canvas) {
    GameObject* root = K::Node("Guide", canvas);
    auto* guide = root->AddComponent<FirstOrderGuide>();

    // The trail and the ring first, so the hand is drawn over them.
    GameObject* trail = K::Node("Trail", root);
    for (int i = 0; i < kTrailDots; ++i)
        K::Flat(K::Node("Dot_" + std::to_string(i), trail), {kTrailDot, kTrailDot}, kTrailColor,
                kTrailDot / 2);
    trail->SetActive(false);
    guide->o_Trail = trail;
    GameObject* ring = K::Node("Ring", root);
    K::Art("Picture", ring, "guide_ring", kRingSize);
    guide->o_Ring = ring;
    GameObject* hand = K::Node("Hand", root);
    K::Art("Picture", hand, "guide_hand", kHandSize, kHandFromTip);
    guide->o_Hand = hand;
    ring->SetActive(false);
    hand->SetActive(false);

    GameObject* bar = K::Node("Bar", root, kBarAt);
    K::Card(bar, kBarSize, kBarSize.y / 2, K::kPaper, K::kDark);
    // A larger text size shrinks back into the bar rather than running out of it.
    K::KeyLabel(K::Node("Hint", bar, kHintAt), kKeyHint, 26.f, kHintSize, K::kCoffee, true)
        ->bestFit = true;
    Button* skip = K::PillButton("Btn_GuideSkip", bar, kSkipAt, kSkipSize, K::kCaramel, kKeySkip);
    skip->onClick = [owner = Ref<FirstOrderGuide>(guide)] {
        if (FirstOrderGuide* g = owner.Get()) g->Skip();
    };
    guide->o_Bar = bar;
}
