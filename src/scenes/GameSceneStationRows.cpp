// The templates the rows of "Syrups" and "Powders" are built from every day: a syrup pump (its
// bottle takes the syrup's picture) and a powder jar with its spoon, each with the tag that
// names it, and the jars' title tags.
// World units.
#include <string>

#include "data/Ingredients.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "scenes/GameSceneArt.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneKit.h"
#include "scenes/StationTag.h"
#include "stations/PowderController.h"
#include "stations/SpoonController.h"

namespace {

using K = GameSceneKit;

// The pump: the pump's origin is its nozzle's x, where the serving cup slides to. The bottle
// stands on the shelf over the cup's path, left of the nozzle, so the cup under the nozzle
// leaves it in sight; the head sits on it behind it (its stem goes into the neck as it is
// pressed) and reaches out over the cup with its spout; the drop waits under the nozzle and
// falls into the cup's opening, behind its front.
constexpr Vec2 kPumpPress{1.6f, 2.6f};
constexpr Vec2 kPumpPressAt{-0.4f, 1.15f};
constexpr Vec3 kBottleAt{-0.76f, 0.85f, 0};
constexpr Vec2 kBottleSize{0.8f, 1.4f};
constexpr Vec3 kHeadAt{-0.28f, 1.78f, 0};
constexpr Vec2 kHeadSize{2.f, 1.2f};
constexpr Vec3 kDropAt{0, 1.7f, 0};
constexpr Vec2 kDropSize{0.3f, 0.42f};
constexpr int kHeadOrder = 1, kBottleOrder = 2, kDropOrder = 19;
// The pump's name tag hangs on the shelf's front edge under its bottle, between the bottle and
// the nozzle, and as wide as the pumps' spacing leaves room for.
constexpr Vec3 kPumpTagAt{-0.45f, -0.12f, 0};
constexpr Vec2 kPumpTagSize{1.64f, 0.62f};
constexpr int kPumpTagOrder = kBottleOrder + 1;

// The jar: glass with its powder and title tag in front, the spoon standing in it behind the
// glass (PowderController lifts it while it is carried).
constexpr Vec2 kJarSize{1.6f, 1.5f};
constexpr Vec3 kFillAt{0, -0.3f, 0};
constexpr Vec2 kFillSize{1.2f, 0.75f};
// The title tag across the glass carries the powder's name.
constexpr Vec3 kTitleAt{0, -0.02f, 0};
constexpr Vec2 kTitleSize{1.42f, 0.7f};
constexpr Vec3 kSpoonAt{0.35f, 0.5f, 0};
constexpr Vec2 kSpoonSize{0.45f, 1.3f};
constexpr float kSpoonLean = 15.f, kSpoonTipped = 115.f;
constexpr Vec3 kHeapAt{0, -0.36f, 0};
constexpr Vec2 kHeapSize{0.42f, 0.24f};
// Off the tipped spoon the heap falls straight down into the cup under it: half a unit down the
// screen, in the turned spoon's own axes.
constexpr Vec3 kHeapFalls{-0.45f, 0.21f, 0};
constexpr Vec2 kBowl{0.5f, 0.5f};
constexpr Vec2 kBowlAt{0, -0.4f};
constexpr int kJarOrder = 2, kFillOrder = 3, kTitleOrder = 4;

GameObject* BuildSyrup(GameObject* parent) {
    GameObject* root = GameObject::Create("Syrup", parent);
    root->AddComponent<Collider2D>()->SetBox(kPumpPress, kPumpPressAt);
    GameObject* bottle = GameObject::Create("Bottle", root);
    bottle->SetLocalPosition(kBottleAt);
    bottle->AddComponent<SpriteRenderer>(nullptr, kBottleOrder)->sizeOverride = kBottleSize;
    K::Sprite2D("Pump", root, "syrup_pump", kHeadSize, kHeadAt, kHeadOrder);
    GameObject* drop = K::Sprite2D("Drop", root, "syrup_drop", kDropSize, kDropAt, kDropOrder);
    auto* falls = drop->AddComponent<Animator>();
    AnimationClip rest;
    rest.name = "Rest";
    rest.Alpha("", {{0.f, 0.f}});
    AnimationClip click;
    click.name = "Click";
    click.Alpha("", {{0.f, 0.f}, {0.08f, 1.f}, {0.5f, 1.f}, {0.6f, 0.f}});
    falls->AddClip(std::move(rest));
    falls->AddClip(std::move(click));
    falls->SetDefaultClip("Rest");
    falls->BindTrigger("Click", "Click");
    StationTag::Attach(root, kPumpTagAt, kPumpTagSize, kPumpTagOrder);
    return root;
}

GameObject* BuildPowder(GameObject* parent) {
    GameObject* root = K::Sprite2D("Powder", parent, "powder_jar", kJarSize, {}, kJarOrder);
    root->AddComponent<Collider2D>()->SetBox(kJarSize);
    K::Sprite2D("Particle", root, "powder_fill", kFillSize, kFillAt, kFillOrder);
    GameObject* title = GameObject::Create("Title", root);
    title->SetLocalPosition(kTitleAt);
    title->AddComponent<SpriteRenderer>(nullptr, kTitleOrder)->sizeOverride = kTitleSize;
    StationTag::Name(title, kTitleSize, kTitleOrder);

    GameObject* spoon = K::Sprite2D("Spoon", root, "powder_spoon", kSpoonSize, kSpoonAt, 0);
    spoon->SetLocalEulerAngles({0, 0, kSpoonLean});
    GameObject* heap = K::Sprite2D("Inner", spoon, "powder_heap", kHeapSize, kHeapAt, 1);
    auto* bowl = spoon->AddComponent<Collider2D>();
    bowl->SetBox(kBowl, kBowlAt);
    bowl->SetTrigger(true);
    spoon->AddComponent<SpoonController>();

    // The spoon tips, holds while the powder slides off, and rights itself on the way home.
    auto* tip = spoon->AddComponent<Animator>();
    AnimationClip lean;
    lean.name = "Rest";
    lean.RotationZ("", {{0.f, kSpoonLean}});
    AnimationClip pour;
    pour.name = "Pour";
    pour.RotationZ(
        "", {{0.f, kSpoonLean}, {0.3f, kSpoonTipped}, {1.1f, kSpoonTipped}, {1.7f, kSpoonLean}});
    tip->AddClip(std::move(lean));
    tip->AddClip(std::move(pour));
    tip->SetDefaultClip("Rest");
    tip->BindTrigger("Pour", "Pour");

    // The heap slides off the tipped spoon; it is hidden before it would spring back.
    auto* slide = heap->AddComponent<Animator>();
    AnimationClip full;
    full.name = "Rest";
    full.Position("", {{0.f, kHeapAt}});
    full.Alpha("", {{0.f, 1.f}});
    AnimationClip off;
    off.name = "Pour";
    off.Position("", {{0.f, kHeapAt}, {0.25f, kHeapAt}, {0.6f, kHeapAt + kHeapFalls}});
    off.Alpha("", {{0.f, 1.f}, {0.3f, 1.f}, {0.6f, 0.f}, {0.75f, 0.f}});
    slide->AddClip(std::move(full));
    slide->AddClip(std::move(off));
    slide->SetDefaultClip("Rest");
    slide->BindTrigger("Pour", "Pour");

    // A puff of powder falls from the bowl as it tips.
    GameObject* dust = GameObject::Create("Dust", spoon);
    dust->SetLocalPosition({0, -0.4f, 0});
    auto* puff = dust->AddComponent<ParticleEmitter>();
    puff->rate = 40;
    puff->duration = 0.45f;
    puff->lifetime = 0.6f;
    puff->speedMin = 0.6f;
    puff->speedMax = 1.4f;
    puff->direction = 270;
    puff->spread = 35;
    puff->gravity = {0, -2.f};
    puff->startSize = 0.12f;
    puff->endSize = 0.04f;
    puff->sortingOrder = kTitleOrder;
    return root;
}

}  // namespace

std::vector<std::shared_ptr<Sprite>> PowderTitles() {
    // The paper tags the jars' names are written on, edged in each powder's colour.
    std::vector<std::shared_ptr<Sprite>> titles;
    titles.reserve(PowderController::kColors.size());
    for (const Color color : PowderController::kColors)
        titles.push_back(StationTag::Paper(kTitleSize, color));
    return titles;
}

void RegisterStationRowTemplates(World& world) {
    world.RegisterTemplate("Prefabs/Syrup", BuildSyrup);
    world.RegisterTemplate("Prefabs/Powder", BuildPowder);
}
